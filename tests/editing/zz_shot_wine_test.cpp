/*
 * Writes two small sources, one in a subfolder, searches them through find in files, opens a
 * result and keeps the editor window on view for about six seconds.
 */
#include "tests/editing/editor_fixture.h"
#include "app/editctl.h"
#include "editing/documents.h"
#include "editing/find_in_files.h"
#include "tests/support/project_fixture.h"
using namespace vantor;
using namespace vantor::test;
namespace {
class Shot : public EditorFixture {};
TEST_F(Shot, Show) {
    Write("main.asm", "start:\r\n    call ShowMain\r\n    invoke ExitProcess, 0\r\nShowMain proc\r\n    ret\r\nShowMain endp\r\n");
    CreateDirectoryA((folder + "sub").c_str(), nullptr);
    Write("sub\\util.inc", "ShowMain PROTO\r\n; ShowMain shows the main window\r\n");
    ShowWindow(hwnd, SW_SHOW);
    MoveWindow(hwnd, 0, 0, 1000, 700, TRUE);
    ASSERT_TRUE(OpenNamedDocument(folder + "main.asm"));
    FindInFilesRequest r; r.spec.text = "showmain"; r.folder = folder; r.masks = "*.asm;*.inc";
    ASSERT_TRUE(StartFindInFiles(r));
    DWORD t = GetTickCount();
    // The wait pumps messages so that the window stays responsive; the unsigned subtraction stays
    // right when the tick count wraps.
    while (GetTickCount() - t < 2500) { PumpMessages(); Sleep(10); }
    // Rows count from zero, so this selects the third result, the one opened next.
    ListView_SetItemState(FindResultsList(), 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    OpenFindResult(2, true);
    t = GetTickCount();
    while (GetTickCount() - t < 6000) { PumpMessages(); Sleep(10); }
}
}
