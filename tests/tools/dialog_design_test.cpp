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

} // namespace
} // namespace vantor::ctrlforge
