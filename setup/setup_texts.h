// Setup's own texts, each once.
#pragma once
#include <string>

namespace vantor {

// Holds the wording of Setup's questions, results and status line as inline constants, so every
// source that includes the header shares one copy of each. Three small functions build the
// messages that name a folder, returning a new string the caller must keep alive while its c_str()
// is in use.
inline constexpr const char kSetupCaption[] = "Setup";
inline constexpr const char kRichEditMissingText[] = "The RICHED20.DLL was not found!";
inline constexpr const char kWrongFolderText[] =
    "You Must Run The Setup Program\r\n\r\nFrom The Vantor Root Directory.";
// Answering No skips only the copy; the text promises that the path rewriting still runs, so the
// two steps must stay independent.
inline constexpr const char kReplaceWindowsIncText[] =
    "Windows.inc Is Already Present !\r\n\r\nDo You Wish To Replace It ?\r\n\r\nIf you select No the paths "
    "will\r\nstill be updated.";
inline constexpr const char kCopyFailedText[] =
    "The Copy Was NOT Successfull !\r\n\r\nYou Will Have To Copy The File Manually";
// The leading blanks centre the lines by eye, so a change of wording needs new padding.
inline constexpr const char kDoneKeptText[] =
    "                         No File Was Copied\r\nAnd The Paths For Vantor Have Been Updated !\r\n\r\n"
    "                        HAVE A NICE DAY !";
inline constexpr const char kDoneCopiedText[] =
    "      The File Has Been Copied Successfully\r\nAnd The Paths For Vantor Have Been Updated !\r\n\r\n"
    "                        HAVE A NICE DAY !";

// The name is also spelled out in the title and the questions below; a rename must reach them all.
inline constexpr const char kEditorProgram[] = "Vantor.exe";
inline constexpr const char kChooseEditorTitle[] = "Choose the folder that holds Vantor.exe";
inline constexpr const char kChooseMasmTitle[] = "Choose the MASM32 folder (the one that holds bin and include)";
// The folder goes in as given, on its own line: "C:\Tools" yields "...this folder:", then
// "C:\Tools", then a blank line.
inline std::string NoEditorQuestion(const std::string &folder) {
    return "Vantor.exe is not in this folder:\r\n" + folder +
           "\r\n\r\nSetup sets up the editor in the folder that holds Vantor.exe.\r\nChoose that folder now?";
}
// It tells the user nothing has changed, so it fits only before the first write.
inline std::string NotEditorFolderText(const std::string &folder) {
    return "Vantor.exe is not in\r\n" + folder + "\r\neither. Setup has changed nothing.";
}
inline std::string NotMasmFolderText(const std::string &folder) {
    return "No MASM32 package was found in\r\n" + folder + "\r\n(it holds no wow32.inc).";
}

// Status line texts.
inline constexpr const char kStatusChecking[] = "Checking if file has been copied";
inline constexpr const char kStatusHelp[] = "Searching for Win32 Help";
inline constexpr const char kStatusMasm[] = "Searching for MASM32";
inline constexpr const char kStatusCopying[] = "Copying the Include files";
inline constexpr const char kStatusUpdating[] = "Updating the path names";
inline constexpr const char kStatusPrograms[] = "Updating The Program Paths";
inline constexpr const char kStatusProjects[] = "Updating The Project Paths";
inline constexpr const char kStatusAddins[] = "Updating The Addin Paths";
inline constexpr const char kStatusPointers[] = "Updating The Pointer Paths";

// The log of what each run changed, under the root folder.
inline constexpr char kSetupLogName[] = "Setup.log";

} // namespace vantor
