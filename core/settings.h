// The editor's preferences: every value of the settings key, its defaults, and
// how it is read and written. The Win32 registry sits behind SettingsStore so
// the load and save order is tested natively with an in-memory store.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vantor {

// Store status codes (the registry's own numbers).
constexpr long kStoreOk = 0;
constexpr long kStoreNotFound = 2;   // ERROR_FILE_NOT_FOUND
constexpr long kStoreMoreData = 234; // ERROR_MORE_DATA: the value is larger than the buffer

// Value types as the registry numbers them.
constexpr std::uint32_t kTypeString = 1; // REG_SZ
constexpr std::uint32_t kTypeBinary = 3; // REG_BINARY
constexpr std::uint32_t kTypeDword = 4;  // REG_DWORD

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Copies the value's bytes into buffer when they fit in size; *read gets the byte count.
    // Returns kStoreOk, kStoreNotFound or kStoreMoreData (buffer untouched then).
    virtual long Read(const char* name, void* buffer, std::uint32_t size, std::uint32_t* read) = 0;
    virtual long Write(const char* name, std::uint32_t type, const void* data, std::uint32_t size) = 0;
};

// LOGFONTA exactly as Windows lays it out: 60 bytes.
struct FontImage {
    std::int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0,
                 quality = 0, pitchAndFamily = 0;
    char faceName[32] = {};
};
static_assert(sizeof(FontImage) == 60, "stored fonts are 60-byte LOGFONTA images");

struct Rect32 {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
static_assert(sizeof(Rect32) == 16, "stored rectangles are four 32-bit integers");

struct WindowPos {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};
static_assert(sizeof(WindowPos) == 16, "stored rectangles are four 32-bit integers");

constexpr int kMiscColors = 28;
constexpr int kSyntaxColors = 14;
constexpr int kCustomColors = 16;
// Colours of the windows the edit control does not draw: dialogs, fields, the build window,
// tabs, the properties list and the status bar (stored as "Colors Chrome").
enum ChromeColour : int {
    kChromeDialogText = 0,
    kChromeFieldText,
    kChromeFieldBack,
    kChromeBuildText,
    kChromeBuildBack,
    kChromeBuildSelText,
    kChromeBuildSelBack,
    kChromeBuildSelBar,
    kChromeTabCurrent,
    kChromeTabOther,
    kChromeTabText,
    kChromeTabModified,
    kChromePropSelText,
    kChromePropSelBack,
    kChromePropSelector,
    kChromeStatusText,
    kChromeStatusBack,
    kChromePanelBack,
    kChromeHintText,
    kChromeHintBack,
    // The edit control's caret marks (CEM_SETMARKCOLORS), in its order.
    kChromeCurrentLine,
    kChromeWordMatch,
    kChromeBraceMatch,
    kChromeColors
};
using MiscColors = std::array<std::uint32_t, kMiscColors>;
using SyntaxColors = std::array<std::uint32_t, kSyntaxColors>;
using CustomColors = std::array<std::uint32_t, kCustomColors>;
using ChromeColors = std::array<std::uint32_t, kChromeColors>;

// The read-only defaults that the colour changer restores from.
extern const MiscColors kDefaultMiscColors;
extern const SyntaxColors kDefaultSyntaxColors;
extern const CustomColors kDefaultCustomColors;
extern const ChromeColors kDefaultChromeColors;

// Folder values: fixed 18-character names, addressable by index.
enum FolderIndex : int {
    kRootDir = 0,
    kBinDir,
    kProjDir,
    kIncDir,
    kBackDir,
    kUse1Dir,
    kUse2Dir,
    kHelpFile,
    kLoadDir,
    kFolderCount
};
constexpr std::size_t kFolderNameLength = 18;
extern const char* const kFolderValueNames[kFolderCount];

// A folder value is set only when it starts with something other than a blank or the end.
bool FolderIsSet(const std::string& folder);

struct Settings {
    // Switches: 0 off, anything else on; written back as read.
    std::uint32_t autoSaveOn = 1;
    std::uint32_t closeOn = 1;
    std::uint32_t filterOn = 1;
    std::uint32_t fontZoomOn = 0;
    std::uint32_t italicOn = 1;
    std::uint32_t leadingOn = 1;
    std::uint32_t indentOn = 1;
    std::uint32_t autoRefOn = 1;
    std::uint32_t maxWinOn = 0;
    std::uint32_t noHiliteBwOn = 0;
    std::uint32_t projectOn = 1;
    std::uint32_t quickCOn = 0;
    std::uint32_t smoothOn = 1;
    std::uint32_t syntaxOn = 1;
    std::uint32_t userCOn = 1;
    // Numbers.
    std::uint32_t tabWidth = 3;
    std::uint32_t scrollSpeed = 100;
    std::uint32_t wheelNum = 10;
    std::uint32_t lineWidth = 37;
    std::uint32_t spaceNum = 3;
    std::uint32_t shiftTo = 10;
    // Code assistance switches (Preferences).
    std::uint32_t outlineIndexOn = 1; // properties list, goto list and caret procedure from the symbol index
    std::uint32_t autoCompleteOn = 0; // the completion list opens after three typed characters
    // What the edit control marks around the caret (Preferences).
    std::uint32_t currentLineOn = 0;  // a faint background on the caret's line
    std::uint32_t wordHiliteOn = 1;   // every visible occurrence of the selected word
    // Geometry in screen pixels (main window) and main-window client coordinates (splitters).
    WindowPos posWindow{0, 0, 725, 537};
    Rect32 splitH{0, 183, 143, 185};
    Rect32 splitV{142, 0, 144, 400};
    FontImage fontEdit;
    FontImage fontLine;
    FontImage fontTree;
    MiscColors colorsMisc = kDefaultMiscColors;
    SyntaxColors colorsSyntax = kDefaultSyntaxColors;
    CustomColors colorsCust = kDefaultCustomColors;
    ChromeColors colorsChrome = kDefaultChromeColors;
    // The colour scheme last chosen or saved ("Color Scheme"), for the menu's check mark.
    std::string schemeName = "Classic";
    // Preferences "Restore open files" ("Pref Restore On"): the last session comes back at start.
    std::uint32_t restoreOn = 1;

    // The editor's root folder (trailing backslash); the program folder until Setup has run.
    std::string rootFolder;
    // Current project: its name ("szProject Name") and folder (saved as "[Default load Dir]").
    std::string projectName = "Pgm02";
    std::string projectFolder;

    // The global syntax setting (command 6226); "Pref Syntax On" is saved from it.
    bool syntax = true;
    // The key held no root folder: Setup has not been run.
    bool setupNeeded = false;

    Settings();
};

// The editor's live settings.
Settings& AppSettings();

// One switch or number: its value name and its place in Settings, in stored order.
struct DwordSetting {
    const char* name;
    std::uint32_t Settings::*member;
};
extern const DwordSetting kSwitchSettings[15];
extern const DwordSetting kNumberSettings[6];
extern const DwordSetting kCodeAssistSettings[2];
extern const DwordSetting kCaretMarkSettings[2];

// Reads a string value into a zero-filled buffer of size bytes and returns the text up to the
// first zero or the returned length; empty when missing or larger than the buffer.
std::string ReadStoreString(SettingsStore& store, const char* name, std::uint32_t size);
// Reads exactly like ReadDwordSetting: a missing value leaves *value unchanged.
void ReadStoreDword(SettingsStore& store, const char* name, std::uint32_t* value);

// Fills s from the store. When no root folder is stored, programFolder stands in for it and
// setupNeeded is set (the caller creates "Registry\" below it).
void LoadSettings(Settings& s, SettingsStore& store, const std::string& programFolder);

// A window may store its position only when its right edge is left of the desktop's and its
// top is not a maximised or minimised window's negative coordinate.
bool ShouldStoreWindowPos(const Rect32& desktop, const Rect32& window);

// Writes s back in stored order. exportIfMissing runs first when setupNeeded was set.
void SaveSettings(Settings& s, SettingsStore& store, const Rect32& desktop, const Rect32& window,
                  const std::function<void()>& exportIfMissing);

// Where "Pos Window" puts the main window before it exists: the stored rectangle, or a
// centred 725 x 537 one when nothing was stored or the stored size is 100 or less.
WindowPos InitialWindowPos(bool stored, const WindowPos& posWindow, int screenWidth, int screenHeight);

// Registry export and import through the registry editor.
enum class ExportMode { ExportIfMissing, Export, Import };
std::string ExportFilePath(const std::string& rootFolder);
std::string ExportCommandLine(ExportMode mode, const std::string& rootFolder);

} // namespace vantor
