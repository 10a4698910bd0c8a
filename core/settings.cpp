/*
 * Moves the editor's preferences between a Settings object and a SettingsStore. Loading writes
 * over whatever the object already holds, so a value that is missing or does not fit leaves the
 * default in place; range checks follow once the reads are done. Tables pair each value name with
 * a member pointer, and the load and save loops walk the same tables, while rectangles, fonts and
 * colours travel as raw memory blocks. The remaining functions decide where the main window opens
 * and build the registry editor's command line.
 */
#include "core/settings.h"

#include "core/setting_ranges.h"

#include <cstring>
#include <vector>

namespace vantor {

// Colour arrays are stored as raw blocks, so an entry's position is its only identity. Inserting
// one in the middle would shift the colours users have already stored.
const MiscColors kDefaultMiscColors = {
    0xFFFFF4, 0x5000,   0xEAFFEA, 0xEFFFFF,  0x0,      0xFFFFF4, 0xFFFFEB, 0x8000, 0xFFFFFF, 0x4080,
    0x808000, 0xFFFFCE, 0xC0F0C0, 0xC4FFFF,  0xEDC7F8, 0xFFFF,   0x20000FF, 0xFF8000, 0xFF0080, 0x0,
    0xFF0080, 0xFF00FF, 0xA0,     0x808000,  0x0,      0x80FF,   0xFF,     0xFFFFFF,
};
const SyntaxColors kDefaultSyntaxColors = {
    0x404080, 0x4000000, 0xFF8000, 0xA6,   0xFFD000, 0xC000C0, 0x400040,
    0x11D952, 0xFF0000,  0x2200,   0xAC5757, 0x45D5, 0xFFFFFF, 0xFFFFFF,
};
const CustomColors kDefaultCustomColors = {
    0xFFFFF4, 0x5000,   0xEAFFEA, 0xFFFFCD, 0xC0F0C0, 0xC4FFFF, 0xEDC7F8, 0xA0,
    0xFFD000, 0xAC5757, 0xA6,     0xC000C0, 0x11D952, 0x2200,   0x45D5,   0xFFFFEB,
};

// The order is that of ChromeColour, with the three caret marks in the last row. New entries
// belong at the end of both, since a shorter stored block fills from the front.
const ChromeColors kDefaultChromeColors = {
    0x000000, 0xFFFF00, 0x000000, 0xFFFF00, 0x000000, 0xFFFFFF, 0x0000FF, 0xA0A0A0, 0xFFFFFF, 0xFFFF00,
    0x000000, 0x0000FF, 0xFFFFFF, 0x800000, 0x0000FF, 0x000000, 0xD8E9EC, 0xFFFFE0, 0x800000, 0xFFFFEA,
    0xEEF6F6, 0x90F0FF, 0x80E0A0,
};

// Indexed by FolderIndex, so the order must match the enum. The spelling is the lookup key: a
// changed character would make stored folders appear missing.
const char* const kFolderValueNames[kFolderCount] = {
    "[Default Root Dir]", "[Default Bin Dir.]", "[Default Proj Dir]", "[Default Inc Dir.]", "[Default Back Dir]",
    "[Default Use1 Dir]", "[Default Use2 Dir]", "[Win32 Help Dir..]", "[Default load Dir]",
};

// A row added to one of these tables is both loaded and saved without further code; the array size
// here and in the header must grow with it.
const DwordSetting kCodeAssistSettings[2] = {
    {"Pref OutlineIndex On", &Settings::outlineIndexOn},
    {"Pref AutoComplete On", &Settings::autoCompleteOn},
};
const DwordSetting kCaretMarkSettings[2] = {
    {"Pref CurLine On", &Settings::currentLineOn},
    {"Pref WordHiLite On", &Settings::wordHiliteOn},
};
const DwordSetting kSwitchSettings[15] = {
    {"Pref AutoSave On", &Settings::autoSaveOn},     {"Pref Close On", &Settings::closeOn},
    {"Pref Filter On", &Settings::filterOn},         {"Pref FontZoom On", &Settings::fontZoomOn},
    {"Pref Italic On", &Settings::italicOn},         {"Pref Leading On", &Settings::leadingOn},
    {"Pref Indent On", &Settings::indentOn},         {"Pref AutoRef On", &Settings::autoRefOn},
    {"Pref Max Win on", &Settings::maxWinOn},        {"Pref NoHiLiteBW On", &Settings::noHiliteBwOn},
    {"Pref Project On", &Settings::projectOn},       {"Pref QuickC On", &Settings::quickCOn},
    {"Pref Smooth On", &Settings::smoothOn},         {"Pref Syntax On", &Settings::syntaxOn},
    {"Pref UserC On", &Settings::userCOn},
};

const DwordSetting kNumberSettings[6] = {
    {"Set Tab Width", &Settings::tabWidth},   {"Set Scroll Speed", &Settings::scrollSpeed},
    {"Set Wheel Num", &Settings::wheelNum},   {"Set Line Width", &Settings::lineWidth},
    {"Set Space Num", &Settings::spaceNum},   {"Set Shift To", &Settings::shiftTo},
};

namespace {

constexpr const char kPosWindow[] = "Pos Window";
constexpr const char kPosSplitH[] = "Pos SplitH";
constexpr const char kPosSplitV[] = "Pos SplitV";
constexpr const char kFontEdit[] = "FontEdit";
constexpr const char kFontLine[] = "FontLine";
constexpr const char kFontTree[] = "FontTree";
constexpr const char kColorsMisc[] = "Colors Misc";
constexpr const char kColorsSyntax[] = "Colors Syntax";
constexpr const char kColorsCust[] = "Colors Cust";
constexpr const char kColorsChrome[] = "Colors Chrome";
constexpr const char kSchemeName[] = "Color Scheme";
constexpr std::uint32_t kSchemeNameSize = 64;
constexpr const char kRestoreOn[] = "Pref Restore On";
constexpr const char kProjectName[] = "szProject Name";
constexpr const char kDefaultProject[] = "Pgm02";
constexpr std::uint32_t kRootFolderSize = 256;
// Room for any name a pointer file can have (a file name is at most 255 characters).
constexpr std::uint32_t kProjectNameSize = 256;
constexpr int kDefaultWidth = 725;
constexpr int kDefaultHeight = 537;

// Fields not set here stay zero. The copy stops at 31 characters and faceName starts zero-filled,
// so the name always ends in a zero.
FontImage MakeFont(std::int32_t height, const char* face) {
    FontImage f;
    f.height = height;
    f.weight = 400;
    std::strncpy(f.faceName, face, sizeof f.faceName - 1);
    return f;
}

// A binary value of the expected size or smaller overwrites the start of the variable; a missing
// or larger value leaves it alone.
void ReadBinary(SettingsStore& store, const char* name, void* variable, std::uint32_t size) {
    // The bytes land in a scratch buffer first, so a failed read cannot leave the caller's
    // variable half overwritten.
    std::vector<unsigned char> buffer(size);
    std::uint32_t got = 0;
    if (store.Read(name, buffer.data(), size, &got) == kStoreOk && got <= size)
        std::memcpy(variable, buffer.data(), got);
}

void WriteBinary(SettingsStore& store, const char* name, const void* data, std::uint32_t size) {
    store.Write(name, kTypeBinary, data, size);
}

// The length leaves out the terminating zero; ReadStoreString copes by stopping at the returned
// byte count.
void WriteString(SettingsStore& store, const char* name, const std::string& text) {
    store.Write(name, kTypeString, text.data(), static_cast<std::uint32_t>(text.size()));
}

} // namespace

// Only the fonts need code here; the other members take the initial values given in the class.
Settings::Settings()
    : fontEdit(MakeFont(-12, "Courier New")), fontLine(MakeFont(-11, "QuickType Condensed")),
      fontTree(MakeFont(-11, "Tahoma")) {}

// Built on the first call and shared by every caller afterwards. Load and save take a Settings
// reference instead, so they also work on a separate object.
Settings& AppSettings() {
    static Settings settings;
    return settings;
}

bool FolderIsSet(const std::string& folder) { return !folder.empty() && folder[0] != ' ' && folder[0] != '\0'; }

std::string ReadStoreString(SettingsStore& store, const char* name, std::uint32_t size) {
    std::vector<char> buffer(size, '\0');
    std::uint32_t got = 0;
    if (store.Read(name, buffer.data(), size, &got) != kStoreOk)
        return {};
    // Stored text may or may not include its terminating zero, and strnlen handles both within n.
    // A six-character folder stored without a zero gives got = 6, with one got = 7, and both
    // return six characters.
    std::size_t n = got < size ? got : size;
    return std::string(buffer.data(), strnlen(buffer.data(), n));
}

void ReadStoreDword(SettingsStore& store, const char* name, std::uint32_t* value) {
    std::uint32_t v = 0, got = 0;
    // A value of another length is ignored like a missing one, so a one-byte value cannot change
    // just part of the number.
    if (store.Read(name, &v, sizeof v, &got) == kStoreOk && got == sizeof v)
        *value = v;
}

void LoadSettings(Settings& s, SettingsStore& store, const std::string& programFolder) {
    s.rootFolder = ReadStoreString(store, kFolderValueNames[kRootDir], kRootFolderSize);
    // A root folder that is missing, starts with a blank or is too long for the buffer counts as
    // unset. The flag raised here stays up until SaveSettings clears it.
    if (!FolderIsSet(s.rootFolder)) {
        s.setupNeeded = true;
        s.rootFolder = programFolder;
    }
    for (const DwordSetting& d : kSwitchSettings)
        ReadStoreDword(store, d.name, &(s.*d.member));
    for (const DwordSetting& d : kNumberSettings)
        ReadStoreDword(store, d.name, &(s.*d.member));
    for (const DwordSetting& d : kCodeAssistSettings)
        ReadStoreDword(store, d.name, &(s.*d.member));
    for (const DwordSetting& d : kCaretMarkSettings)
        ReadStoreDword(store, d.name, &(s.*d.member));

    // The sizes come from the structures themselves, whose layout is therefore the stored format;
    // the static_asserts in the header pin it.
    ReadBinary(store, kPosSplitH, &s.splitH, sizeof s.splitH);
    ReadBinary(store, kPosSplitV, &s.splitV, sizeof s.splitV);
    ReadBinary(store, kFontEdit, &s.fontEdit, sizeof s.fontEdit);
    ReadBinary(store, kFontLine, &s.fontLine, sizeof s.fontLine);
    ReadBinary(store, kFontTree, &s.fontTree, sizeof s.fontTree);
    // A face name filling all 32 bytes would run into the next field when used as text.
    for (FontImage* f : {&s.fontEdit, &s.fontLine, &s.fontTree})
        f->faceName[sizeof f->faceName - 1] = '\0';
    ReadBinary(store, kColorsMisc, s.colorsMisc.data(), sizeof s.colorsMisc);
    ReadBinary(store, kColorsSyntax, s.colorsSyntax.data(), sizeof s.colorsSyntax);
    ReadBinary(store, kColorsCust, s.colorsCust.data(), sizeof s.colorsCust);
    // Two leading zeros are taken as a block that was never filled in, and all sixteen colours
    // return to their defaults, not just those two.
    if (s.colorsCust[0] == 0 && s.colorsCust[1] == 0)
        s.colorsCust = kDefaultCustomColors;
    // A shorter block from an older run fills the first entries; the rest keep their defaults.
    ReadBinary(store, kColorsChrome, s.colorsChrome.data(), sizeof s.colorsChrome);
    // A name longer than 64 bytes also comes back empty, so the scheme name already in s is kept.
    std::string scheme = ReadStoreString(store, kSchemeName, kSchemeNameSize);
    if (!scheme.empty())
        s.schemeName = scheme;
    ReadStoreDword(store, kRestoreOn, &s.restoreOn);

    s.projectName = ReadStoreString(store, kProjectName, kProjectNameSize);
    // Empty covers a missing name and one over 256 bytes, as ReadStoreString returns nothing for
    // either. A name of exactly 256 characters is read in full and is left to the next test.
    if (s.projectName.empty())
        s.projectName = kDefaultProject;
    // A name cut short could name another project: one that does not fit is not taken.
    if (s.projectName.size() > kProjectNameSize - 1)
        s.projectName = kDefaultProject;

    // Must follow the reads above, or values loaded later would escape the bounds. Colours,
    // switches and names are not checked by it.
    CheckLoadedSettings(s);
    // Editing code uses the bool; SaveSettings turns it back into syntaxOn, so a change made to
    // syntaxOn alone is lost on saving.
    s.syntax = s.syntaxOn != 0;
}

bool ShouldStoreWindowPos(const Rect32& desktop, const Rect32& window) {
    // The upper half is 0xFFFF for tops from -65536 to -1. A maximised window at -8 is 0xFFFFFFF8
    // and a minimised one at -32000 is 0xFFFF8300, so neither is stored. The cast keeps the shift
    // free of sign extension.
    std::uint32_t topHigh = static_cast<std::uint32_t>(window.top) >> 16;
    return window.right < desktop.right && topHigh != 0xFFFFu;
}

void SaveSettings(Settings& s, SettingsStore& store, const Rect32& desktop, const Rect32& window,
                  const std::function<void()>& exportIfMissing) {
    if (s.setupNeeded) {
        // Cleared before the callback runs, so the export happens once even if the callback leads
        // to another save. An empty callback is allowed.
        s.setupNeeded = false;
        if (exportIfMissing)
            exportIfMissing();
    }
    // When the position is refused, both s.posWindow and the stored value keep the last accepted
    // one, which the next start can use.
    if (ShouldStoreWindowPos(desktop, window)) {
        // Turns edges into sizes: left 100 and right 825 give a width of 725.
        s.posWindow = {window.left, window.top, window.right - window.left, window.bottom - window.top};
        WriteBinary(store, kPosWindow, &s.posWindow, sizeof s.posWindow);
    }
    // Has to come before the switch loop, which writes syntaxOn. The other switches go back with
    // the number they were read with, but this one becomes 0 or 1.
    s.syntaxOn = s.syntax ? 1 : 0;
    for (const DwordSetting& d : kSwitchSettings)
        store.Write(d.name, kTypeDword, &(s.*d.member), 4);
    for (const DwordSetting& d : kNumberSettings)
        store.Write(d.name, kTypeDword, &(s.*d.member), 4);

    WriteBinary(store, kPosSplitH, &s.splitH, sizeof s.splitH);
    WriteBinary(store, kPosSplitV, &s.splitV, sizeof s.splitV);
    WriteBinary(store, kFontEdit, &s.fontEdit, sizeof s.fontEdit);
    WriteBinary(store, kFontLine, &s.fontLine, sizeof s.fontLine);
    WriteBinary(store, kFontTree, &s.fontTree, sizeof s.fontTree);
    // sizeof gives bytes, not entries: 28 colours of four bytes make a 112-byte block.
    WriteBinary(store, kColorsMisc, s.colorsMisc.data(), sizeof s.colorsMisc);
    WriteBinary(store, kColorsSyntax, s.colorsSyntax.data(), sizeof s.colorsSyntax);
    WriteBinary(store, kColorsCust, s.colorsCust.data(), sizeof s.colorsCust);
    WriteBinary(store, kColorsChrome, s.colorsChrome.data(), sizeof s.colorsChrome);
    WriteString(store, kSchemeName, s.schemeName);
    store.Write(kRestoreOn, kTypeDword, &s.restoreOn, 4);

    WriteString(store, kFolderValueNames[kLoadDir], s.projectFolder);
    WriteString(store, kProjectName, s.projectName);
    // Later additions after the original values, which keep their order.
    for (const DwordSetting& d : kCodeAssistSettings)
        store.Write(d.name, kTypeDword, &(s.*d.member), 4);
    for (const DwordSetting& d : kCaretMarkSettings)
        store.Write(d.name, kTypeDword, &(s.*d.member), 4);
}

WindowPos InitialWindowPos(bool stored, const WindowPos& posWindow, int screenWidth, int screenHeight) {
    const std::int32_t most = 32767; // beyond what any screen or window can be
    // Repeats the bounds because the position arrives as an argument and may not have passed
    // CheckLoadedSettings, which also accepts sizes down to 0. A window of 100 or less in either
    // direction is rejected as too small to use.
    if (stored && posWindow.width > 100 && posWindow.height > 100 && posWindow.width <= most &&
        posWindow.height <= most && posWindow.left >= -most && posWindow.left <= most && posWindow.top >= -most &&
        posWindow.top <= most)
        return posWindow;
    // Integer division drops the half pixel: a 1920 x 1080 screen gives left 597 and top 271. A
    // screen narrower than 725 gives a negative left, so the window overhangs both sides equally.
    return {(screenWidth - kDefaultWidth) / 2, (screenHeight - kDefaultHeight) / 2, kDefaultWidth, kDefaultHeight};
}

// The folder is joined as it stands, so it must already end in a backslash.
std::string ExportFilePath(const std::string& rootFolder) { return rootFolder + "Registry\\RegVantor.reg"; }

std::string ExportCommandLine(ExportMode mode, const std::string& rootFolder) {
    std::string file = ExportFilePath(rootFolder);
    // An unquoted path with a blank in it would reach the registry editor as two arguments.
    if (file.find(' ') != std::string::npos)
        file = "\"" + file + "\"";
    // The /s switch suppresses the registry editor's prompts. The other two modes share the /e
    // command; whether an export is needed at all is for the caller to decide.
    if (mode == ExportMode::Import)
        return "regedit.exe /s " + file;
    return "regedit.exe /e " + file + " \"HKEY_CURRENT_USER\\Software\\Brenk Software\\Vantor V5\"";
}

} // namespace vantor
