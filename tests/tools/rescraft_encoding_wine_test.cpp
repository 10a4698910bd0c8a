// The resource editor reads a script in the encoding it has and writes it back in the
// same one, with its own line ends; an unedited script is never rewritten, and one it
// cannot show whole is never saved.
#include "tests/app/editor_fixture.h"

#include <string>

#include "tool_libraries/tool_libraries.h"
#include "resources/command_ids.h"
#include "tests/support/test_files.h"

using namespace vantor;
using namespace vantor::test;

namespace {

std::string Utf16(const std::u16string &text, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : text) {
        char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    }
    return out;
}

std::string Text(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(hwnd, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void Press(HWND parent, const char *text) {
    HWND button = FindWindowExA(parent, nullptr, "BUTTON", text);
    ASSERT_NE(button, nullptr) << text;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Answers the resource editor's message box from inside its modal loop.
std::string gMessage;
void CALLBACK AnswerMessage(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = FindWindowA("#32770", "ResCraft");
    if (!box)
        return;
    KillTimer(nullptr, id);
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    gMessage = text;
    SendMessageA(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK AnswerNo(HWND, UINT, UINT_PTR id, DWORD) {
    if (HWND box = FindWindowA("#32770", "ResCraft")) {
        KillTimer(nullptr, id);
        SendMessageA(box, WM_COMMAND, IDNO, 0);
    }
}

class ResCraftEncodings : public EditorWindowTest {
protected:
    void SetUp() override {
        ToolLibraryFiles() = ToolLibraryNames();
        EditorWindowTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        folder_ = std::string(temp) + "vantor_rc_encodings\\";
        CreateDirectoryA(folder_.c_str(), nullptr);
        AppSettings().projectName = "Demo";
        AppSettings().projectFolder = folder_;
    }
    void TearDown() override {
        EditorWindowTest::TearDown();
        FreeToolLibraries();
        DeleteFileA((folder_ + "Demo.rc").c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    HWND OpenEditor() {
        Command(IDM_TOOLS_OPEN_RES_EDITOR);
        HWND main = ToolMainWindow('R');
        return main ? FindWindowExA(main, nullptr, "EDIT", nullptr) : nullptr;
    }
    // Types a character at the end and takes it away again: the text is as read, but edited.
    void TouchAndSave(HWND text) {
        int end = GetWindowTextLengthA(text);
        SendMessageA(text, EM_SETSEL, end, end);
        SendMessageA(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
        SendMessageA(text, EM_SETSEL, end, end + 1);
        SendMessageA(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
        ASSERT_NE(SendMessageA(text, EM_GETMODIFY, 0, 0), 0);
        Press(ToolCompanionWindow('R'), "&Save");
    }
    std::string folder_;
};

} // namespace

TEST_F(ResCraftEncodings, ScriptsGoBackInTheEncodingAndLineEndsTheyHad) {
    const std::u16string script = u"#include \"resource.h\"\r\nMainMenu MENU\r\nBEGIN\r\n    MENUITEM \"&Gr\u00FC\u00DFe\", 1001\r\nEND\r\n";
    std::string utf8 = "#include \"resource.h\"\r\nMainMenu MENU\r\nBEGIN\r\n    MENUITEM \"&Gr\xC3\xBC\xC3\x9F" "e\", 1001\r\nEND\r\n";
    std::string lf = "MainMenu MENU\nBEGIN\n    MENUITEM \"E&xit\", 1001\nEND\n";
    struct Case {
        const char *name;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-16 LE with BOM", Utf16(script, true)},
        {"UTF-16 BE with BOM", Utf16(script, false)},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 without BOM", utf8},
        {"ANSI", "MENUITEM \"Gr\xFC\xDF" "e\", 1\r\n"},
        {"ANSI with LF line ends", lf},
    };
    // Were a refusal to come up after all, it is answered and shows in gMessage.
    UINT_PTR guard = SetTimer(nullptr, 0, 200, AnswerMessage);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gMessage.clear();
        PutFile(folder_ + "Demo.rc", c.bytes);
        HWND text = OpenEditor();
        ASSERT_NE(text, nullptr);
        EXPECT_NE(Text(text).find("MENUITEM"), std::string::npos) << "read whole, not cut at a NUL";
        EXPECT_NE(Text(text).find("\r\n"), std::string::npos);
        Press(ToolCompanionWindow('R'), "&Save");
        EXPECT_EQ(GetFile(folder_ + "Demo.rc"), c.bytes) << "unedited";
        TouchAndSave(text);
        EXPECT_EQ(GetFile(folder_ + "Demo.rc"), c.bytes) << "edited back to the same text";
        EXPECT_EQ(gMessage, "");
        Command(IDM_TOOLS_CLOSE_RES_EDITOR);
    }
    KillTimer(nullptr, guard);
}

TEST_F(ResCraftEncodings, AScriptItCannotShowWholeIsNotSaved) {
    // A CJK letter has no place in the ANSI code page of the edit control.
    const std::string bytes = Utf16(u"STRINGTABLE\r\nBEGIN\r\n    1, \"\u6F22\"\r\nEND\r\n", true);
    PutFile(folder_ + "Demo.rc", bytes);
    HWND text = OpenEditor();
    ASSERT_NE(text, nullptr);
    gMessage.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerMessage);
    TouchAndSave(text);
    KillTimer(nullptr, timer);
    EXPECT_NE(gMessage.find(folder_ + "Demo.rc is not saved"), std::string::npos) << gMessage;
    EXPECT_EQ(GetFile(folder_ + "Demo.rc"), bytes);
    // Closing still asks about the changes; the answer is No.
    timer = SetTimer(nullptr, 0, 50, AnswerNo);
    Command(IDM_TOOLS_CLOSE_RES_EDITOR);
    KillTimer(nullptr, timer);
    EXPECT_EQ(GetFile(folder_ + "Demo.rc"), bytes);
}
