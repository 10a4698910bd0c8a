#include <gtest/gtest.h>

#include "tools/ctrlforge/dialog_design.h"

namespace vantor::ctrlforge {
namespace {

TEST(DialogDesign, AddGivesFreshNamesAndIdsAndStaysInside) {
    DialogDesign d;
    int a = AddControl(d, ControlKind::Button, 10, 10);
    int b = AddControl(d, ControlKind::Button, 500, 500); // pushed back inside
    int c = AddControl(d, ControlKind::Edit, -5, 20);
    EXPECT_EQ(d.controls[a].name, "IDC_BUTTON1");
    EXPECT_EQ(d.controls[b].name, "IDC_BUTTON2");
    EXPECT_EQ(d.controls[c].name, "IDC_EDIT1");
    EXPECT_EQ(d.controls[a].text, "Button1");
    EXPECT_EQ(d.controls[c].text, "");
    EXPECT_EQ(d.controls[a].id, 1001);
    EXPECT_EQ(d.controls[c].id, 1003);
    EXPECT_EQ(d.controls[b].x + d.controls[b].width, d.width);
    EXPECT_EQ(d.controls[b].y + d.controls[b].height, d.height);
    EXPECT_EQ(d.controls[c].x, 0);
    // A removed control's name is free again, its id is not reused while a higher one exists.
    RemoveControl(d, a);
    int e = AddControl(d, ControlKind::Button, 0, 0);
    EXPECT_EQ(d.controls[e].name, "IDC_BUTTON1");
    EXPECT_EQ(d.controls[e].id, 1004);
}

TEST(DialogDesign, HitTestFindsTheTopmostAndMoveKeepsInside) {
    DialogDesign d;
    AddControl(d, ControlKind::GroupBox, 0, 0); // 100 x 60
    AddControl(d, ControlKind::Button, 20, 20);
    EXPECT_EQ(HitTest(d, 25, 25), 1);
    EXPECT_EQ(HitTest(d, 5, 5), 0);
    EXPECT_EQ(HitTest(d, 150, 100), -1);
    MoveControl(d, 1, 190, -3);
    EXPECT_EQ(d.controls[1].x, d.width - d.controls[1].width);
    EXPECT_EQ(d.controls[1].y, 0);
    MoveControl(d, 7, 1, 1); // no such control: nothing happens
    RemoveControl(d, 7);
    EXPECT_EQ(d.controls.size(), 2u);
}

TEST(DialogDesign, EmitsTheTemplateAndTheCode) {
    DialogDesign d;
    AddControl(d, ControlKind::Button, 10, 12);
    AddControl(d, ControlKind::ListBox, 70, 12);
    AddControl(d, ControlKind::Static, 10, 80);
    d.controls[2].text = "Say \"hi\"";
    std::string rc = EmitRcTemplate(d);
    EXPECT_NE(rc.find("#define IDD_DIALOG1 1000\r\n#define IDC_BUTTON1 1001\r\n"), std::string::npos) << rc;
    EXPECT_NE(rc.find("IDD_DIALOG1 DIALOGEX 0, 0, 200, 120\r\n"), std::string::npos);
    EXPECT_NE(rc.find("    PUSHBUTTON \"Button1\", IDC_BUTTON1, 10, 12, 50, 14\r\n"), std::string::npos);
    EXPECT_NE(rc.find("    LISTBOX IDC_LIST1, 70, 12, 80, 60, LBS_NOTIFY"), std::string::npos);
    EXPECT_NE(rc.find("    LTEXT \"Say \"\"hi\"\"\", IDC_STATIC1, 10, 80, 60, 10\r\n"), std::string::npos);
    EXPECT_EQ(rc.substr(rc.size() - 5), "END\r\n");
    std::string code = EmitAsmCode(d);
    EXPECT_NE(code.find("IDC_LIST1 equ 1002\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("        .if eax == IDC_BUTTON1\r\n        .endif\r\n"), std::string::npos) << code;
    EXPECT_EQ(code.find("eax == IDC_LIST1"), std::string::npos); // a list box has no command to answer
    EXPECT_EQ(EmitAsmCode(DialogDesign()).find(".if eax"), std::string::npos);
}

TEST(DialogDesign, TextsReachTheScriptEscapedAndTheListsTheirItems) {
    DialogDesign d;
    d.caption = "C:\\temp\\new";
    int edit = AddControl(d, ControlKind::Edit, 0, 0);
    int list = AddControl(d, ControlKind::ListBox, 0, 20);
    int combo = AddControl(d, ControlKind::ComboBox, 100, 20);
    AddControl(d, ControlKind::Edit, 0, 100); // no text: a plain EDITTEXT
    d.controls[edit].text = "a\\b \"c\"";
    d.controls[list].text = " One | Two||\"3\" ";
    d.controls[combo].text = "Red";
    std::string rc = EmitRcTemplate(d);
    EXPECT_NE(rc.find("CAPTION \"C:\\\\temp\\\\new\"\r\n"), std::string::npos) << rc;
    EXPECT_NE(rc.find("    CONTROL \"a\\\\b \"\"c\"\"\", IDC_EDIT1, \"Edit\", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "
                      "0, 0, 80, 12\r\n"),
              std::string::npos)
        << rc;
    EXPECT_NE(rc.find("    EDITTEXT IDC_EDIT2, 0, 100, 80, 12, ES_AUTOHSCROLL\r\n"), std::string::npos) << rc;
    std::string code = EmitAsmCode(d);
    EXPECT_NE(code.find(".data\r\nszIDC_LIST1_1 db \"One\", 0\r\nszIDC_LIST1_2 db \"Two\", 0\r\n"
                        "szIDC_LIST1_3 db \"\"\"3\"\"\", 0\r\nszIDC_COMBO1_1 db \"Red\", 0\r\n.code\r\n"),
              std::string::npos)
        << code;
    EXPECT_NE(code.find("    .if uMsg == WM_INITDIALOG\r\n"
                        "        invoke SendDlgItemMessage, hWin, IDC_LIST1, LB_ADDSTRING, 0, addr szIDC_LIST1_1\r\n"),
              std::string::npos)
        << code;
    EXPECT_NE(code.find("CB_ADDSTRING, 0, addr szIDC_COMBO1_1\r\n"
                        "        invoke SendDlgItemMessage, hWin, IDC_COMBO1, CB_SETCURSEL, 0, 0\r\n"),
              std::string::npos)
        << code;
    EXPECT_EQ(ListItems(""), std::vector<std::string>());
}

TEST(DialogDesign, RenameAndIdRefuseWhatWouldClash) {
    DialogDesign d;
    AddControl(d, ControlKind::Button, 0, 0);
    AddControl(d, ControlKind::Button, 0, 20);
    const struct {
        const char* name;
        const char* refusal; // start of the reason, "" when accepted
    } names[] = {
        {"IDC_OK", ""},
        {"_ok2", ""},
        {"IDC_BUTTON2", "Another control"},
        {"IDD_DIALOG1", "The dialog"},
        {"2ND", "A name starts"},
        {"IDC OK", "A name starts"},
        {"", "A name starts"},
    };
    for (const auto& n : names) {
        std::string before = d.controls[0].name;
        std::string reason = RenameControl(d, 0, n.name);
        EXPECT_EQ(reason.substr(0, std::string(n.refusal).size()), n.refusal) << n.name;
        EXPECT_EQ(d.controls[0].name, *n.refusal ? before : n.name) << n.name;
    }
    const struct {
        const char* id;
        bool accepted;
    } ids[] = {{"2000", true},   {"65535", true}, {"1002", false}, {"0", false},
               {"65536", false}, {"12a", false},  {"-4", false}};
    for (const auto& i : ids) {
        int before = d.controls[0].id;
        EXPECT_EQ(SetControlId(d, 0, i.id).empty(), i.accepted) << i.id;
        EXPECT_EQ(d.controls[0].id, i.accepted ? std::stoi(i.id) : before) << i.id;
    }
    EXPECT_NE(RenameControl(d, 5, "X"), "");
    EXPECT_NE(SetControlId(d, -1, "5"), "");
}

TEST(DialogDesign, ResizeMovesOnlyTheDraggedEdgesAndKeepsInside) {
    DialogDesign d;                                     // 200 x 120
    int i = AddControl(d, ControlKind::Button, 20, 20); // 50 x 14
    const DesignControl start = d.controls[i];
    const struct {
        Handle handle;
        int dx, dy;
        int x, y, width, height;
    } cases[] = {
        {Handle::Right, 10, 99, 20, 20, 60, 14},
        {Handle::Bottom, 99, 6, 20, 20, 50, 20},
        {Handle::Left, -5, 0, 15, 20, 55, 14},
        {Handle::TopLeft, 4, 4, 24, 24, 46, 10},
        {Handle::BottomRight, 500, 500, 20, 20, 180, 100}, // to the dialog's edges
        {Handle::TopLeft, -50, -50, 0, 0, 70, 34},
        {Handle::Left, 100, 0, 66, 20, kMinControlSize, 14}, // never narrower than the minimum
        {Handle::TopRight, -60, 30, 20, 30, kMinControlSize, kMinControlSize},
        {Handle::None, 5, 5, 20, 20, 50, 14},
    };
    for (const auto& c : cases) {
        ResizeControl(d, i, start, c.handle, c.dx, c.dy);
        const DesignControl& r = d.controls[i];
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}), std::vector<int>({c.x, c.y, c.width, c.height}))
            << static_cast<int>(c.handle) << " by " << c.dx << "," << c.dy;
        d.controls[i] = start;
    }
}

TEST(DialogDesign, SavedDesignLoadsBackAndBadFilesAreRefused) {
    DialogDesign d;
    d.caption = "Find, \"this\" C:\\x";
    d.width = 300;
    AddControl(d, ControlKind::ComboBox, 5, 6);
    AddControl(d, ControlKind::Static, 250, 110);
    d.controls[0].text = "a, b|c";
    RenameControl(d, 1, "IDC_NOTE");
    SetControlId(d, 1, "4000");
    DialogDesign back;
    EXPECT_EQ(LoadDesign(SaveDesign(d), back), "");
    EXPECT_EQ(SaveDesign(back), SaveDesign(d));
    EXPECT_EQ(EmitRcTemplate(back), EmitRcTemplate(d));
    ASSERT_EQ(back.controls.size(), 2u);
    EXPECT_EQ(back.controls[1].name, "IDC_NOTE");
    EXPECT_EQ(back.controls[1].id, 4000);
    EXPECT_EQ(back.controls[0].text, "a, b|c");

    const std::string header = "[CtrlForge design]\n";
    const std::string bad[] = {
        "",
        "[Something else]\nDialog=IDD_X,1,100,100\n",
        "Dialog=IDD_X,1,100,100\n", // no header
        header + "Dialog=IDD_X,1,100\n",
        header + "Dialog=IDD X,1,100,100\n",
        header + "Control=Knob,IDC_A,1,0,0,10,10,\n",
        header + "Control=Button,IDC_A,1,0,0,10\n",
        header + "Control=Button,IDC_A,0,0,0,10,10,x\n",
        header + "Control=Button,IDC_A,1,0,0,10,10,x\nControl=Edit,IDC_A,2,0,0,10,10,\n", // a name twice
        header + "Width=5\n",
    };
    for (const std::string& text : bad) {
        DialogDesign kept = d;
        EXPECT_NE(LoadDesign(text, kept), "") << text;
        EXPECT_EQ(SaveDesign(kept), SaveDesign(d)) << "a refused file changes nothing";
    }
    // Controls outside the dialog are pulled back in.
    DialogDesign loaded;
    ASSERT_EQ(LoadDesign(header + "Dialog=IDD_X,7,100,50\r\nControl=Button,IDC_A,1,90,45,30,10,Go\r\n", loaded), "");
    EXPECT_EQ(loaded.name, "IDD_X");
    EXPECT_EQ(loaded.controls[0].x, 70);
    EXPECT_EQ(loaded.controls[0].y, 40);
}

} // namespace
} // namespace vantor::ctrlforge
