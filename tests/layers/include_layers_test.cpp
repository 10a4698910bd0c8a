// The layer order of the source tree, checked on every quoted #include of every .cpp, .h and .rc file.
// The tables below are the order: each top-level folder has a layer, and a layer reaches only the layers
// listed for it. A new top-level folder with sources fails until it is given a layer here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vantor {
namespace {

namespace fs = std::filesystem;

enum class Layer { EditControl, Core, Resources, Host, Feature, Program, App };

struct FolderLayer {
    const char *folder;
    Layer layer;
};

constexpr FolderLayer kFolderLayers[] = {
    {"codeedit", Layer::EditControl},
    {"core", Layer::Core},
    {"resources", Layer::Resources},
    {"host", Layer::Host},
    {"documents", Layer::Feature},
    {"search", Layer::Feature},
    {"code_intelligence", Layer::Feature},
    {"printing", Layer::Feature},
    {"text_tools", Layer::Feature},
    {"project", Layer::Feature},
    {"building", Layer::Feature},
    {"custom", Layer::Feature},
    {"tool_libraries", Layer::Feature},
    {"sessions", Layer::Feature},
    {"setup", Layer::Program},
    {"tools", Layer::Program},
    {"app", Layer::App},
};

// Whole: any file of the other folder. EntryHeader: only <folder>/<folder>_feature.h, the file a feature
// registers itself through, so that app/ never grows into a feature's insides.
enum class Reach { Whole, EntryHeader };

struct AllowedInclude {
    Layer from;
    Layer to;
    Reach reach;
};

// Every folder may include its own files; every pair not listed here is refused. Another folder of the same
// layer is reached only when that layer is listed for itself (features use each other, programs do not).
constexpr AllowedInclude kAllowedIncludes[] = {
    {Layer::Core, Layer::EditControl, Reach::Whole},  {Layer::Core, Layer::Resources, Reach::Whole},

    {Layer::Host, Layer::Core, Reach::Whole},         {Layer::Host, Layer::EditControl, Reach::Whole},
    {Layer::Host, Layer::Resources, Reach::Whole},

    {Layer::Feature, Layer::Core, Reach::Whole},      {Layer::Feature, Layer::EditControl, Reach::Whole},
    {Layer::Feature, Layer::Resources, Reach::Whole}, {Layer::Feature, Layer::Host, Reach::Whole},
    {Layer::Feature, Layer::Feature, Reach::Whole},

    {Layer::Program, Layer::Core, Reach::Whole},      {Layer::Program, Layer::EditControl, Reach::Whole},
    {Layer::Program, Layer::Resources, Reach::Whole},

    {Layer::App, Layer::Host, Reach::Whole},          {Layer::App, Layer::Core, Reach::Whole},
    {Layer::App, Layer::EditControl, Reach::Whole},   {Layer::App, Layer::Resources, Reach::Whole},
    {Layer::App, Layer::Feature, Reach::EntryHeader},
};

// Not checked: build trees, and tests, benchmarks and the shipped data, which may include anything.
const std::set<std::string> kSkippedFolders = {"build", ".git", "tests", "bench", "data"};

constexpr const char *kSourceExtensions[] = {".cpp", ".h", ".rc"};

const char *LayerName(Layer layer) {
    switch (layer) {
    case Layer::EditControl:
        return "codeedit";
    case Layer::Core:
        return "core";
    case Layer::Resources:
        return "resources";
    case Layer::Host:
        return "host";
    case Layer::Feature:
        return "feature";
    case Layer::Program:
        return "program";
    case Layer::App:
        return "app";
    }
    return "?";
}

std::optional<Layer> LayerOfFolder(const std::string &folder) {
    for (const FolderLayer &entry : kFolderLayers)
        if (folder == entry.folder)
            return entry.layer;
    return std::nullopt;
}

// The first component of a root-relative path; "" for a file at the root.
std::string TopFolder(const std::string &path) {
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The file named by a quoted #include, or nothing for any other line (angle includes included).
std::optional<std::string> QuotedInclude(const std::string &line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"')
        return std::nullopt;
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos)
        return std::nullopt;
    return line.substr(at + 1, end - at - 1);
}

// The root-relative path an include names: with a folder it is written from the root, without one (or with
// ./ or ../) it is beside the including file.
std::string ResolveInclude(const std::string &fromFile, std::string written) {
    std::replace(written.begin(), written.end(), '\\', '/');
    const bool beside =
        written.find('/') == std::string::npos || written.rfind("./", 0) == 0 || written.rfind("../", 0) == 0;
    const fs::path target = beside ? fs::path(fromFile).parent_path() / written : fs::path(written);
    return target.lexically_normal().generic_string();
}

const AllowedInclude *FindAllowed(Layer from, Layer to) {
    for (const AllowedInclude &allowed : kAllowedIncludes)
        if (allowed.from == from && allowed.to == to)
            return &allowed;
    return nullptr;
}

// The rule an include from fromFile to target (both root-relative) breaks, or "" when it keeps the order.
std::string BrokenRule(const std::string &fromFile, const std::string &target,
                       const std::function<bool(const std::string &)> &exists) {
    if (!exists(target))
        return "include of a missing file";
    const std::string fromFolder = TopFolder(fromFile), toFolder = TopFolder(target);
    const std::optional<Layer> from = LayerOfFolder(fromFolder), to = LayerOfFolder(toFolder);
    if (!from)
        return ""; // the folder itself is reported once
    if (!to)
        return "include into a folder with no layer";
    if (fromFolder == toFolder)
        return "";
    const AllowedInclude *allowed = FindAllowed(*from, *to);
    if (!allowed)
        return std::string(LayerName(*from)) + (*from == *to ? " may not include another " : " may not include ") +
               LayerName(*to);
    if (allowed->reach == Reach::EntryHeader && target != toFolder + "/" + toFolder + "_feature.h")
        return std::string(LayerName(*from)) + " may include a " + LayerName(*to) +
               " only through <folder>/<folder>_feature.h";
    return "";
}

struct Violation {
    std::string where; // "file:line: #include ..." or "folder/"
    std::string rule;
};

struct TreeReport {
    std::vector<Violation> violations;
    int filesRead = 0;
    int includesChecked = 0;
};

bool IsSource(const fs::path &path) {
    const std::string extension = path.extension().string();
    return std::any_of(std::begin(kSourceExtensions), std::end(kSourceExtensions),
                       [&](const char *known) { return extension == known; });
}

bool IsSkippedTopFolder(const fs::path &folder) {
    // A build tree under any name holds generated sources of its own.
    return kSkippedFolders.count(folder.filename().string()) != 0 || fs::exists(folder / "CMakeCache.txt");
}

void CheckFile(const fs::path &root, const std::string &file, TreeReport &report) {
    std::ifstream in(root / file, std::ios::binary);
    const auto exists = [&](const std::string &target) {
        std::error_code error;
        return fs::is_regular_file(root / target, error);
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::optional<std::string> written = QuotedInclude(line);
        if (!written)
            continue;
        ++report.includesChecked;
        const std::string target = ResolveInclude(file, *written);
        const std::string rule = BrokenRule(file, target, exists);
        if (rule.empty())
            continue;
        std::string where = file + ":" + std::to_string(number) + ": #include \"" + *written + "\"";
        if (target != *written)
            where += " (" + target + ")";
        report.violations.push_back({where, rule});
    }
}

TreeReport CheckTree(const fs::path &root) {
    TreeReport report;
    std::vector<std::string> files;
    std::set<std::string> foldersWithoutLayer;
    for (const fs::directory_entry &top : fs::directory_iterator(root)) {
        if (top.is_directory() && IsSkippedTopFolder(top.path()))
            continue;
        std::vector<fs::path> found;
        if (top.is_directory()) {
            for (const fs::directory_entry &entry : fs::recursive_directory_iterator(top.path()))
                if (entry.is_regular_file() && IsSource(entry.path()))
                    found.push_back(entry.path());
        } else if (top.is_regular_file() && IsSource(top.path())) {
            found.push_back(top.path());
        }
        for (const fs::path &path : found) {
            const std::string file = path.lexically_relative(root).generic_string();
            files.push_back(file);
            if (!LayerOfFolder(TopFolder(file)))
                foldersWithoutLayer.insert(TopFolder(file));
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string &folder : foldersWithoutLayer)
        report.violations.push_back({folder.empty() ? "(root)" : folder + "/", "folder has no layer"});
    for (const std::string &file : files)
        CheckFile(root, file, report);
    report.filesRead = static_cast<int>(files.size());
    return report;
}

std::string Describe(const std::vector<Violation> &violations) {
    std::map<std::string, int> perRule;
    std::ostringstream text;
    for (const Violation &violation : violations) {
        text << violation.where << ": " << violation.rule << "\n";
        ++perRule[violation.rule];
    }
    text << "by rule:\n";
    for (const auto &[rule, count] : perRule)
        text << "  " << count << "  " << rule << "\n";
    return text.str();
}

TEST(IncludeLayerRule, ClassifiesIncludeLines) {
    const std::set<std::string> files = {
        "app/frame.h",
        "search/search_feature.h",
        "search/regex.h",
        "search/sub/search_feature.h",
        "printing/print_job.h",
        "core/safe_write.h",
        "host/editor_state.h",
        "codeedit/engine.h",
        "resources/command_ids.h",
        "tools/programs/stand_in_tool.h",
        "setup/setup_model.h",
        "editing/find.h",
    };
    const auto exists = [&](const std::string &path) { return files.count(path) != 0; };
    const struct {
        const char *from;
        const char *line;
        const char *rule; // "" when allowed or not an include at all
    } cases[] = {
        {"search/find.cpp", "#include \"app/frame.h\"", "feature may not include app"},
        {"search/find.cpp", "  #  include \"app/frame.h\"  // why not", "feature may not include app"},
        {"search/find.cpp", "// #include \"app/frame.h\"", ""},
        {"search/find.cpp", "#include \"printing/print_job.h\"", ""},
        {"search/find.cpp", "#include \"host/editor_state.h\"", ""},
        {"search/find.cpp", "#include \"../core/safe_write.h\"", ""},
        {"search/find.cpp", "#include \"editing/find.h\"", "include into a folder with no layer"},
        {"search/find.cpp", "#include \"search/gone.h\"", "include of a missing file"},
        // Beside the including file, not found by its name anywhere else.
        {"tools/programs/builder.cpp", "#include \"stand_in_tool.h\"", ""},
        {"search/find.cpp", "#include \"stand_in_tool.h\"", "include of a missing file"},
        {"printing/print_job.cpp", "#include \"print_job.h\"", ""},
        {"app/frame.cpp", "#include \"search/search_feature.h\"", ""},
        {"app/frame.cpp", "#include \"search/regex.h\"",
         "app may include a feature only through <folder>/<folder>_feature.h"},
        {"app/frame.cpp", "#include \"search/sub/search_feature.h\"",
         "app may include a feature only through <folder>/<folder>_feature.h"},
        {"app/frame.cpp", "#include \"frame.h\"", ""},
        {"app/frame.cpp", "#include <search/regex.h>", ""},
        {"host/editor_state.cpp", "#include \"app/frame.h\"", "host may not include app"},
        {"core/safe_write.cpp", "#include \"host/editor_state.h\"", "core may not include host"},
        {"core/safe_write.cpp", "#include \"resources/command_ids.h\"", ""},
        {"codeedit/engine.cpp", "#include \"core/safe_write.h\"", "codeedit may not include core"},
        {"resources/vantor.rc", "#include \"command_ids.h\"", ""},
        {"resources/vantor.rc", "#include \"core/safe_write.h\"", "resources may not include core"},
        {"setup/setup_model.cpp", "#include \"core/safe_write.h\"", ""},
        {"setup/setup_model.cpp", "#include \"search/regex.h\"", "program may not include feature"},
        {"setup/setup_model.cpp", "#include \"host/editor_state.h\"", "program may not include host"},
        {"setup/setup_model.cpp", "#include \"tools/programs/stand_in_tool.h\"",
         "program may not include another program"},
    };
    for (const auto &c : cases) {
        const std::optional<std::string> written = QuotedInclude(c.line);
        const std::string rule = written ? BrokenRule(c.from, ResolveInclude(c.from, *written), exists) : "";
        EXPECT_EQ(rule, c.rule) << c.from << ": " << c.line;
    }
}

class IncludeLayerWalk : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/vantorlayersXXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root = folder;
    }
    void TearDown() override { fs::remove_all(root); }

    void Put(const std::string &file, const std::string &text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(IncludeLayerWalk, ListsEveryViolationWithItsLineAndSkipsTheFreeFolders) {
    Put("search/find.h", "#pragma once\n");
    Put("search/find.cpp", "#include \"search/find.h\"\r\n#include <string>\r\n#include \"app/frame.h\"\r\n");
    Put("app/frame.h", "#pragma once\n#include \"search/search_feature.h\"\n");
    Put("project/build/runner.cpp", "\n#include \"app/frame.h\"\n#include \"runner.h\"\n");
    Put("newlayer/thing.h", "#pragma once\n");
    Put("notes/readme.txt", "#include \"app/nothing.h\"\n");
    Put("tests/app/frame_test.cpp", "#include \"app/nothing.h\"\n");
    Put("data/Templates/Pgm01/x.rc", "#include \"nothing.h\"\n");
    Put("build/native/x.cpp", "#include \"nothing.h\"\n");
    Put("cross/CMakeCache.txt", "");
    Put("cross/CMakeFiles/id.cpp", "#include \"nothing.h\"\n");

    const TreeReport report = CheckTree(root);

    std::vector<std::string> lines;
    for (const Violation &violation : report.violations)
        lines.push_back(violation.where + ": " + violation.rule);
    const std::vector<std::string> expected = {
        "newlayer/: folder has no layer",
        "app/frame.h:2: #include \"search/search_feature.h\": include of a missing file",
        "project/build/runner.cpp:2: #include \"app/frame.h\": feature may not include app",
        "project/build/runner.cpp:3: #include \"runner.h\" (project/build/runner.h): include of a missing file",
        "search/find.cpp:3: #include \"app/frame.h\": feature may not include app",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(report.filesRead, 5);
}

TEST(IncludeLayers, SourceTreeKeepsTheLayerOrder) {
    const TreeReport report = CheckTree(VANTOR_SOURCE_DIR);
    ASSERT_GT(report.includesChecked, 0) << "no includes found under " << VANTOR_SOURCE_DIR;
    EXPECT_TRUE(report.violations.empty())
        << report.violations.size() << " against the layer order in " << report.filesRead << " files:\n"
        << Describe(report.violations);
}

} // namespace
} // namespace vantor
