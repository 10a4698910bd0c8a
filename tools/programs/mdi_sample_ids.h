// Captions and command ids of the two MDI samples (their Wine test drives them).
#pragma once

namespace vantor::programs {

inline constexpr const char kMdiEditCaption[] = "MDI with edit controls - Sample";
inline constexpr const char kMdiPlainCaption[] = "MDI without edit controls - Sample";

enum MdiCommand {
    kMdiNewChild = 1001,
    kMdiCloseChild,
    kMdiCascade,
    kMdiTileHorz,
    kMdiTileVert,
    kMdiArrange,
    kMdiExit,
    kMdiChildEdit = 100,
    kMdiFirstChild = 5000,
};

} // namespace vantor::programs
