#include "building/building_feature.h"

#include "building/build_jumps_win.h"
#include "building/build_window.h"
#include "building/module_chooser.h"
#include "core/exception_barrier.h"
#include "host/command_table.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "resources/command_ids.h"
#include "search/find_in_files.h"

namespace vantor {

void RegisterBuildingFeature(CommandTable& t, FeatureHooks& hooks) {
    for (int id : {IDM_BUILD_RC, IDM_BUILD_ASSEMBLE, IDM_BUILD_LINK, IDM_BUILD_COMPLETE, IDM_BUILD_CLOSE_ON_SUCCESS,
                   IDM_BUILD_NEXT_ERROR, IDM_BUILD_PREVIOUS_ERROR})
        t.Bind(id, [](int id) {
            // While the find results have the focus, F4 walks them instead of the build's messages.
            if (!WalkFindResults(id == IDM_BUILD_PREVIOUS_ERROR))
                HandleBuildCommand(Editor().mainWindow, id);
        });
    t.Bind(IDM_BUILD_STOP, [](int id) { HandleBuildCommand(Editor().mainWindow, id); });
    hooks.tabSelecting.push_back(HideBuildWindow);
    hooks.snapshot.push_back([](CommandSnapshot& snap) {
        snap.buildRunning = BuildRunning();
        snap.buildHasMessages = HasBuildMessages();
    });
    // frame: creation, layout, messages, close
    hooks.windowClasses.push_back({kBuildClass, GuardedWindowProc<BuildFrameProc>, COLOR_WINDOWTEXT + 1});
    hooks.createBuildWindow = [](HWND main) { CreateBuildWindowAtLayout(main); };
    hooks.mayClose.push_back(MayCloseDuringBuild);
    hooks.destroyBuildWindow = DestroyBuildWindow;
    // The module chooser is modeless too: Tab, arrows and Enter must reach it.
    hooks.dialogMessage.push_back([](MSG& msg) {
        HWND chooser = ModuleChooserWindow();
        return chooser && IsWindowVisible(chooser) && IsDialogMessageA(chooser, &msg);
    });
}

} // namespace vantor
