// The texts that opening, saving, the hex view and the recent-file list show.
#pragma once

namespace vantor {

inline constexpr char kInUseQuestion[] = "This program is in use.\r\nWould you like to open it as read only ?";
inline constexpr char kCannotOpenFile[] = "Could not create or open requested file";
inline constexpr char kHexTooLarge[] = "This file is too large to be shown as hex (at most 1,000,000 bytes).";
inline constexpr char kNoTabLeft[] = "No more documents can be opened.\r\nPlease close a tab first.";

inline constexpr char kFileSizeText[] = "File size: = ";
inline constexpr char kHexOpenedText[] = "File opened size: = ";
inline constexpr char kHexSavedText[] = "File saved size: = ";

inline constexpr char kOpenDialogTitle[] = "Open File";
inline constexpr char kSaveDialogTitle[] = "Save File As";
// Common-dialog filter: pairs of zero-terminated texts, ended by a second zero.
inline constexpr char kAllFilesFilter[] = "All Files\0*.*\0";

} // namespace vantor
