// User-facing texts quoted by more than one module live here, once.
#pragma once

namespace vantor {

inline constexpr const char kCaption[] = "Vantor V5.0 - ";
inline constexpr const char kMainClass[] = "Vantor V5.0";
inline constexpr const char kRegistryKey[] = "Software\\Brenk Software\\Vantor V5\\";
inline constexpr const char kModifiedQuestion[] = "The file has been modified.\r\nDo you wish to save it?";

inline constexpr const char kNoProjectNotice[] = "You must display a Project file first.";

} // namespace vantor
