// Settings: defaults, the stored bytes of every value, load rules and the save order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings.h"
#include "tests/support/memory_settings_store.h"

using namespace vantor;
using vantor::test::MemorySettingsStore;

namespace {

// Right edge 1280 is the limit that the window position cases further down are measured against.
const Rect32 kDesktop{0, 0, 1280, 1024};
// A normal window well inside the desktop, given by its edges. Saved as a position it becomes left
// 10, top 20, width 735 - 10 = 725 and height 557 - 20 = 537.
const Rect32 kOnScreen{10, 20, 735, 557};

// Reads a stored value back through its raw bytes, so type and size are checked together with the
// number. A name that was not saved makes at() throw, which fails the test instead of giving back
// a number.
std::uint32_t DwordAt(const MemorySettingsStore& store, const std::string& name) {
    const auto& v = store.values.at(name);
    EXPECT_EQ(v.type, kTypeDword) << name;
    EXPECT_EQ(v.bytes.size(), 4u) << name;
    std::uint32_t x = 0;
    std::memcpy(&x, v.bytes.data(), 4);
    return x;
}

// T must be a plain type that can be filled by copying bytes. The copy is limited to the shorter
// of the two sizes: a short value leaves the tail of x zero and a long one is cut, while the size
// check above has already reported the mismatch.
template <typename T> T BinaryAt(const MemorySettingsStore& store, const std::string& name) {
    const auto& v = store.values.at(name);
    EXPECT_EQ(v.type, kTypeBinary) << name;
    EXPECT_EQ(v.bytes.size(), sizeof(T)) << name;
    T x{};
    std::memcpy(&x, v.bytes.data(), std::min(sizeof(T), v.bytes.size()));
    return x;
}

// Saves untouched settings for a window that qualifies for storing, so "Pos Window" is among the
// values. No export callback is passed.
MemorySettingsStore SavedDefaults() {
    MemorySettingsStore store;
    Settings s;
    SaveSettings(s, store, kDesktop, kOnScreen, nullptr);
    return store;
}

TEST(Settings, DefaultsAreStoredWithTheirTypesAndSizes) {
    MemorySettingsStore store = SavedDefaults();
    // Names and numbers are written out here instead of being taken from the setting tables, so a
    // changed default or a misspelt name in a table fails the test.
    const std::pair<const char*, std::uint32_t> dwords[] = {
        {"Pref AutoSave On", 1}, {"Pref Close On", 1},    {"Pref Filter On", 1},     {"Pref FontZoom On", 0},
        {"Pref Italic On", 1},   {"Pref Leading On", 1},  {"Pref Indent On", 1},     {"Pref AutoRef On", 1},
        {"Pref Max Win on", 0},  {"Pref NoHiLiteBW On", 0}, {"Pref Project On", 1},  {"Pref QuickC On", 0},
        {"Pref Smooth On", 1},   {"Pref Syntax On", 1},   {"Pref UserC On", 1},      {"Set Tab Width", 3},
        {"Set Scroll Speed", 100}, {"Set Wheel Num", 10}, {"Set Line Width", 37},    {"Set Space Num", 3},
        {"Set Shift To", 10},
    };
    for (const auto& [name, value] : dwords)
        EXPECT_EQ(DwordAt(store, name), value) << name;

    struct RectCase {
        const char* name;
        std::int32_t a, b, c, d;
    };
    // "Pos Window" is stored as left, top, width, height, so its row holds 725 and 537 where the
    // two splitter rows hold right and bottom edges. Reading all three as Rect32 works because
    // each is four 32-bit numbers.
    const RectCase rects[] = {
        {"Pos Window", 10, 20, 725, 537}, {"Pos SplitH", 0, 183, 143, 185}, {"Pos SplitV", 142, 0, 144, 400}};
    for (const RectCase& r : rects) {
        Rect32 got = BinaryAt<Rect32>(store, r.name);
        EXPECT_EQ(got.left, r.a) << r.name;
        EXPECT_EQ(got.top, r.b) << r.name;
        EXPECT_EQ(got.right, r.c) << r.name;
        EXPECT_EQ(got.bottom, r.d) << r.name;
    }

    struct FontCase {
        const char* name;
        std::int32_t height;
        const char* face;
    };
    const FontCase fonts[] = {
        {"FontEdit", -12, "Courier New"}, {"FontLine", -11, "QuickType Condensed"}, {"FontTree", -11, "Tahoma"}};
    for (const FontCase& f : fonts) {
        FontImage got = BinaryAt<FontImage>(store, f.name);
        FontImage want;
        want.height = f.height;
        want.weight = 400;
        // The copy ends at the terminating zero, so the rest of the face name keeps its initial
        // bytes. Comparing whole structures then also covers that unused tail, where leftovers of
        // a longer name would show.
        std::strcpy(want.faceName, f.face);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << f.name; // every other byte zero
    }

    // The three colour lists are spelled out because the stored bytes are compared with the
    // default tables themselves. Without them, a wrong entry in a table would appear on both sides
    // and pass.
    const std::vector<std::uint32_t> misc = {
        0xFFFFF4, 0x5000,    0xEAFFEA, 0xEFFFFF, 0x0,      0xFFFFF4, 0xFFFFEB, 0x8000, 0xFFFFFF, 0x4080,
        0x808000, 0xFFFFCE,  0xC0F0C0, 0xC4FFFF, 0xEDC7F8, 0xFFFF,   0x20000FF, 0xFF8000, 0xFF0080, 0x0,
        0xFF0080, 0xFF00FF,  0xA0,     0x808000, 0x0,      0x80FF,   0xFF,     0xFFFFFF};
    const std::vector<std::uint32_t> syntax = {0x404080, 0x4000000, 0xFF8000, 0xA6,     0xFFD000, 0xC000C0, 0x400040,
                                               0x11D952, 0xFF0000,  0x2200,   0xAC5757, 0x45D5,   0xFFFFFF, 0xFFFFFF};
    const std::vector<std::uint32_t> cust = {0xFFFFF4, 0x5000, 0xEAFFEA, 0xFFFFCD, 0xC0F0C0, 0xC4FFFF,
                                             0xEDC7F8, 0xA0,   0xFFD000, 0xAC5757, 0xA6,     0xC000C0,
                                             0x11D952, 0x2200, 0x45D5,   0xFFFFEB};
    EXPECT_EQ(BinaryAt<MiscColors>(store, "Colors Misc"), MiscColors(kDefaultMiscColors));
    EXPECT_EQ(std::vector<std::uint32_t>(kDefaultMiscColors.begin(), kDefaultMiscColors.end()), misc);
    EXPECT_EQ(std::vector<std::uint32_t>(kDefaultSyntaxColors.begin(), kDefaultSyntaxColors.end()), syntax);
    EXPECT_EQ(std::vector<std::uint32_t>(kDefaultCustomColors.begin(), kDefaultCustomColors.end()), cust);
    EXPECT_EQ(BinaryAt<SyntaxColors>(store, "Colors Syntax"), SyntaxColors(kDefaultSyntaxColors));
    EXPECT_EQ(BinaryAt<CustomColors>(store, "Colors Cust"), CustomColors(kDefaultCustomColors));

    // Strings without their terminating zero.
    const auto& project = store.values.at("szProject Name");
    EXPECT_EQ(project.type, kTypeString);
    EXPECT_EQ(std::string(project.bytes.begin(), project.bytes.end()), "Pgm02");
    const auto& load = store.values.at("[Default load Dir]");
    // An empty folder is still written, as a string value with no bytes at all, so at() must find
    // it.
    EXPECT_EQ(load.type, kTypeString);
    EXPECT_TRUE(load.bytes.empty());
    // The folder values 0-7 belong to Preferences and Setup.
    for (int i = kRootDir; i < kLoadDir; ++i)
        EXPECT_EQ(store.values.count(kFolderValueNames[i]), 0u) << kFolderValueNames[i];
}

// The store notes the name of each write in order, and the expected list is put together from the
// same tables the settings use. A value that is added, dropped or moved in the save must be
// matched here.
TEST(Settings, SaveWritesInTheStoredOrder) {
    MemorySettingsStore store = SavedDefaults();
    std::vector<std::string> want = {"Pos Window"};
    for (const DwordSetting& d : kSwitchSettings)
        want.push_back(d.name);
    for (const DwordSetting& d : kNumberSettings)
        want.push_back(d.name);
    for (const char* n : {"Pos SplitH", "Pos SplitV", "FontEdit", "FontLine", "FontTree", "Colors Misc",
                          "Colors Syntax", "Colors Cust", "Colors Chrome", "Color Scheme", "Pref Restore On", "[Default load Dir]",
                          "szProject Name"})
        want.push_back(n);
    for (const DwordSetting& d : kCodeAssistSettings)
        want.push_back(d.name);
    for (const DwordSetting& d : kCaretMarkSettings)
        want.push_back(d.name);
    EXPECT_EQ(store.order, want);
    // The expected order comes from the tables, so a reordered table would shift both sides alike.
    // These three fixed positions catch that for the first and fifteenth switch and the sixth
    // number.
    EXPECT_EQ(kSwitchSettings[0].name, std::string("Pref AutoSave On"));
    EXPECT_EQ(kSwitchSettings[14].name, std::string("Pref UserC On"));
    EXPECT_EQ(kNumberSettings[5].name, std::string("Set Shift To"));
}

// Every stored value changed, saved, loaded into fresh defaults and saved again: same bytes.
TEST(Settings, RoundTripKeepsEveryValue) {
    Settings s;
    // Starting from an odd number gives the first switch 0, the second 7, the third 0 and so on.
    // Using 7 instead of 1 shows that a switch is not reduced to 0 or 1 on its way through the
    // store.
    std::uint32_t n = 5;
    for (const DwordSetting& d : kSwitchSettings)
        s.*d.member = (n++ % 2) ? 0 : 7; // any non-zero value is kept as read
    const std::uint32_t numbers[] = {7, 150, 20, 40, 12, 30}; // each within its range, none its default
    // Pairs numbers[i] with entry i of the table. If the table is reordered, a number may reach a
    // setting with another range, so both lists have to change together.
    for (std::size_t i = 0; i < 6; ++i)
        s.*kNumberSettings[i].member = numbers[i];
    // Set after the switch loop, so nothing assigned there can override it. The last check of the
    // test expects the stored "Pref Syntax On" to be 0.
    s.syntax = false;
    s.splitH = {1, 2, 3, 4};
    s.splitV = {5, 6, 7, 8};
    s.fontEdit.height = -20;
    s.fontEdit.italic = 1;
    s.fontEdit.charSet = 204;
    std::strcpy(s.fontEdit.faceName, "Lucida Console");
    s.fontLine.weight = 700;
    std::strcpy(s.fontTree.faceName, "Verdana");
    // Each colour gets its index in all three low bytes and a high byte running from 0 to 3; index
    // 5 gives 0x01050505. Colours in the wrong slot or a lost high byte would therefore show.
    for (int i = 0; i < kMiscColors; ++i)
        s.colorsMisc[i] = 0x01000000u * (i % 4) + 0x10101u * i; // high style byte kept
    for (int i = 0; i < kSyntaxColors; ++i)
        s.colorsSyntax[i] = 0x04000000u + i;
    // Counting from i + 1 keeps the first two colours non-zero (0x100 and 0x200). If both were
    // zero, the load would put the default custom colours in place of these.
    for (int i = 0; i < kCustomColors; ++i)
        s.colorsCust[i] = 0x100u * (i + 1);
    for (int i = 0; i < kChromeColors; ++i)
        s.colorsChrome[i] = 0x30201u * (i + 1);
    s.schemeName = "Night Shift";
    s.restoreOn = 0;
    s.projectName = "MyProject";
    s.projectFolder = "C:\\masm32\\Projects\\MyProject\\";

    MemorySettingsStore first;
    SaveSettings(s, first, kDesktop, kOnScreen, nullptr);
    // The save does not write the root folder, so it is added by hand. Without it the load would
    // ask for setup and take the program folder as root.
    first.PutString("[Default Root Dir]", "C:\\Vantor\\");

    // Loading into fresh defaults matters: a value that the load skips stays at its default and
    // then differs in the second save.
    Settings loaded;
    LoadSettings(loaded, first, "C:\\Program\\");
    EXPECT_FALSE(loaded.setupNeeded);
    EXPECT_EQ(loaded.rootFolder, "C:\\Vantor\\");
    EXPECT_FALSE(loaded.syntax);
    EXPECT_EQ(loaded.projectName, "MyProject");
    EXPECT_EQ(loaded.schemeName, "Night Shift");
    EXPECT_EQ(loaded.restoreOn, 0u);
    // Because the load leaves this field alone, it has to be copied over, or the second save would
    // write another folder than the first.
    loaded.projectFolder = s.projectFolder; // written at exit, never read back
    MemorySettingsStore second;
    SaveSettings(loaded, second, kDesktop, kOnScreen, nullptr);
    second.PutString("[Default Root Dir]", "C:\\Vantor\\");
    for (const auto& [name, value] : first.values) {
        ASSERT_EQ(second.values.count(name), 1u) << name;
        EXPECT_EQ(second.values.at(name).type, value.type) << name;
        EXPECT_EQ(second.values.at(name).bytes, value.bytes) << name;
    }
    // The loop only proves that the second store holds everything in the first. Equal sizes rule
    // out extra values in the second.
    EXPECT_EQ(second.values.size(), first.values.size());
    EXPECT_EQ(DwordAt(second, "Pref Syntax On"), 0u);
}

TEST(Settings, FreshStoreKeepsDefaultsAndNeedsSetup) {
    MemorySettingsStore store;
    Settings s;
    LoadSettings(s, store, "C:\\E\\");
    EXPECT_TRUE(s.setupNeeded);
    EXPECT_EQ(s.rootFolder, "C:\\E\\");
    EXPECT_EQ(s.projectName, "Pgm02");
    MemorySettingsStore fromLoaded, fromDefaults;
    Settings defaults;
    // The load has set this flag and a save acts on it, so it is cleared on both sides to leave
    // the stored values as the only possible difference.
    s.setupNeeded = defaults.setupNeeded = false;
    SaveSettings(s, fromLoaded, kDesktop, kOnScreen, nullptr);
    SaveSettings(defaults, fromDefaults, kDesktop, kOnScreen, nullptr);
    for (const auto& [name, value] : fromDefaults.values)
        EXPECT_EQ(fromLoaded.values.at(name).bytes, value.bytes) << name;
}

// A missing value, an empty one and one that starts with a blank all count as no root folder:
// setup is needed and the program folder passed to the load is used instead.
TEST(Settings, RootFolderDecidesWhetherSetupIsNeeded) {
    struct Case {
        const char* stored; // nullptr: missing
        bool setupNeeded;
        const char* root;
    };
    const Case cases[] = {
        {nullptr, true, "C:\\E\\"},
        {"", true, "C:\\E\\"},
        {" C:\\Vantor\\", true, "C:\\E\\"},
        {"C:\\Vantor\\", false, "C:\\Vantor\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        MemorySettingsStore store;
        if (c.stored)
            store.PutString("[Default Root Dir]", c.stored);
        Settings s;
        LoadSettings(s, store, "C:\\E\\");
        EXPECT_EQ(s.setupNeeded, c.setupNeeded);
        EXPECT_EQ(s.rootFolder, c.root);
    }
    // A 256-byte text without terminating zero still fits the reader's buffer.
    MemorySettingsStore store;
    // 255 letters and a backslash make 256 bytes, all of which must come back. A project name of
    // that length is refused, so the two texts follow different limits.
    std::string full(255, 'r');
    full.push_back('\\');
    store.PutString("[Default Root Dir]", full);
    Settings s;
    LoadSettings(s, store, "C:\\E\\");
    EXPECT_EQ(s.rootFolder, full);
}

TEST(Settings, CustomColoursFallBackWhenTheFirstTwoAreZero) {
    struct Case {
        std::uint32_t first, second;
        bool defaults;
    };
    const Case cases[] = {{0, 0, true}, {0, 0x123456, false}, {0x654321, 0, false}};
    for (const Case& c : cases) {
        CustomColors stored;
        // The other slots are non-zero in each case, so the first row shows that two leading zeros
        // are enough to discard a whole set. One zero alone, in either place, keeps it.
        for (int i = 0; i < kCustomColors; ++i)
            stored[i] = 0xABCD00u + i;
        stored[0] = c.first;
        stored[1] = c.second;
        MemorySettingsStore store;
        store.PutBinary("Colors Cust", stored);
        Settings s;
        LoadSettings(s, store, "C:\\E\\");
        EXPECT_EQ(s.colorsCust, c.defaults ? kDefaultCustomColors : stored) << c.first << " " << c.second;
    }
}

TEST(Settings, ProjectNameLimitsAndFallback) {
    struct Case {
        std::string stored;
        std::string loaded;
    };
    // 255 characters is the longest name that is kept. From 256 on, the default name stays, as it
    // does for an empty text.
    const Case cases[] = {
        {"", "Pgm02"},
        {"Demo", "Demo"},
        {std::string(64, 'p'), std::string(64, 'p')},
        {std::string(255, 'p'), std::string(255, 'p')},
        {std::string(256, 'p'), "Pgm02"}, // fills the buffer: never cut to a prefix, which could be another project
        {std::string(300, 'p'), "Pgm02"}, // does not fit: not read
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.PutString("szProject Name", c.stored);
        Settings s;
        LoadSettings(s, store, "C:\\E\\");
        EXPECT_EQ(s.projectName, c.loaded) << c.stored.size();
    }
}

TEST(Settings, ValuesOfTheWrongSizeLeaveDefaults) {
    MemorySettingsStore store;
    // Read as a number these bytes would give 9, so a tab width of 3 shows that the short value
    // was ignored.
    store.values["Set Tab Width"] = {kTypeDword, {9, 0}};          // two bytes
    // Rect32 takes 16 bytes. Cutting the 20 bytes to fit would set top to 0x01010101 instead of
    // leaving the default 183.
    store.values["Pos SplitH"] = {kTypeBinary, std::vector<unsigned char>(20, 1)}; // too large
    FontImage longFace;                                            // face name without terminator
    longFace.height = -12;
    std::memset(longFace.faceName, 'A', sizeof longFace.faceName);
    store.PutBinary("FontEdit", longFace);
    Settings s;
    LoadSettings(s, store, "C:\\E\\");
    EXPECT_EQ(s.tabWidth, 3u);
    EXPECT_EQ(s.splitH.top, 183);
    // The size of this value is right, so it is accepted, but the load must put a zero at index
    // 31. Without it strlen would run past the end of the name.
    EXPECT_EQ(std::strlen(s.fontEdit.faceName), 31u);
}

TEST(Settings, AutomaticExportRunsOnceBeforeTheFirstWrite) {
    MemorySettingsStore store;
    Settings s;
    LoadSettings(s, store, "C:\\E\\");
    ASSERT_TRUE(s.setupNeeded);
    int exports = 0;
    // Starts at a number the callback would not deliver here, so a final 0 proves that the
    // callback ran and found nothing written yet.
    std::size_t writesBeforeExport = 99;
    auto onExport = [&] {
        ++exports;
        writesBeforeExport = store.order.size();
    };
    SaveSettings(s, store, kDesktop, kOnScreen, onExport);
    // The first save clears setupNeeded after the export, which is why this second one must not
    // call the callback again.
    SaveSettings(s, store, kDesktop, kOnScreen, onExport);
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(writesBeforeExport, 0u);
    EXPECT_FALSE(s.setupNeeded);
}

TEST(Settings, WindowPositionIsStoredOnlyForANormalOnScreenWindow) {
    struct Case {
        const char* what;
        Rect32 window;
        bool stored;
    };
    // The right edge must lie left of 1280; reaching it is already too far. For top, -1 is
    // 0xFFFFFFFF and -32000 is 0xFFFF8300, both with high word 0xFFFF and not stored, while -70000
    // is 0xFFFEEE90 and is stored. A negative left alone does not prevent storing, as the last row
    // shows.
    const Case cases[] = {
        {"normal", {10, 20, 735, 557}, true},
        {"touching the right edge", {555, 0, 1280, 537}, false},
        {"past the right edge", {900, 0, 1625, 537}, false},
        {"maximised", {-4, -4, 1284, 1000}, false},
        {"minimised", {-32000, -32000, -31840, -31976}, false},
        {"top -1", {0, -1, 725, 536}, false},
        {"top below -65535 keeps a clear high word", {0, -70000, 725, -69463}, true},
        {"left of the desktop", {-300, 10, 425, 547}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShouldStoreWindowPos(kDesktop, c.window), c.stored);
        MemorySettingsStore store;
        Settings s;
        // A position unlike any window in the table, so the checks below can tell that the stored
        // numbers come from the window passed to the save and not from the settings.
        s.posWindow = {1, 2, 300, 400};
        SaveSettings(s, store, kDesktop, c.window, nullptr);
        EXPECT_EQ(store.values.count("Pos Window"), c.stored ? 1u : 0u);
        if (c.stored) {
            WindowPos p = BinaryAt<WindowPos>(store, "Pos Window");
            EXPECT_EQ(p.left, c.window.left);
            EXPECT_EQ(p.top, c.window.top);
            EXPECT_EQ(p.width, c.window.right - c.window.left);
            EXPECT_EQ(p.height, c.window.bottom - c.window.top);
        }
    }
}

TEST(Settings, InitialWindowPosCentresSmallOrMissingRectangles) {
    struct Case {
        bool stored;
        WindowPos pos;
        int screenW, screenH;
        WindowPos want;
    };
    // A missing position, or a width or height of 100 or less, gives a centred 725 by 537 window:
    // (1280 - 725) / 2 = 277 and (1024 - 537) / 2 = 243. On the small screen -85 / 2 and -57 / 2
    // round towards zero to -42 and -28; a right shift would give -43 and -29.
    const Case cases[] = {
        {false, {}, 1280, 1024, {277, 243, 725, 537}},
        {true, {5, 6, 100, 600}, 1280, 1024, {277, 243, 725, 537}},
        {true, {5, 6, 600, 100}, 1280, 1024, {277, 243, 725, 537}},
        {true, {5, 6, 101, 101}, 1280, 1024, {5, 6, 101, 101}},
        {true, {-20, 30, 800, 600}, 1280, 1024, {-20, 30, 800, 600}},
        {false, {}, 640, 480, {-42, -28, 725, 537}}, // signed offsets on a small screen
    };
    for (const Case& c : cases) {
        WindowPos got = InitialWindowPos(c.stored, c.pos, c.screenW, c.screenH);
        EXPECT_EQ(got.left, c.want.left);
        EXPECT_EQ(got.top, c.want.top);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
    }
}

TEST(Settings, ExportCommandLines) {
    EXPECT_EQ(ExportFilePath("C:\\Vantor\\"), "C:\\Vantor\\Registry\\RegVantor.reg");
    EXPECT_EQ(ExportCommandLine(ExportMode::Export, "C:\\Vantor\\"),
              "regedit.exe /e C:\\Vantor\\Registry\\RegVantor.reg \"HKEY_CURRENT_USER\\Software\\Brenk "
              "Software\\Vantor V5\"");
    // Both export modes build the same text, so the condition in the second mode cannot be read
    // from the command line.
    EXPECT_EQ(ExportCommandLine(ExportMode::ExportIfMissing, "C:\\Vantor\\"),
              ExportCommandLine(ExportMode::Export, "C:\\Vantor\\"));
    EXPECT_EQ(ExportCommandLine(ExportMode::Import, "C:\\Vantor\\"), "regedit.exe /s C:\\Vantor\\Registry\\RegVantor.reg");
    // A root folder with a blank is quoted so the registry editor sees one file name.
    EXPECT_EQ(ExportCommandLine(ExportMode::Import, "C:\\My Tools\\"),
              "regedit.exe /s \"C:\\My Tools\\Registry\\RegVantor.reg\"");
}

// All folder value names share one exact length, so a name added to the table has to be fitted to
// kFolderNameLength.
TEST(Settings, FolderNamesAndTheSetRule) {
    for (const char* name : kFolderValueNames)
        EXPECT_EQ(std::strlen(name), kFolderNameLength) << name;
    // The first character decides: nothing, a blank or a zero byte means not set. The text "x"
    // counts as set, so the rule does not check for a real path.
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {" C:\\", false}, {std::string(1, '\0'), false}, {"C:\\", true}, {"x", true}};
    for (const auto& [text, set] : cases)
        EXPECT_EQ(FolderIsSet(text), set) << '"' << text << '"';
}

} // namespace
