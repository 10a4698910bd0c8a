// The generated include files are real assembler input, and the index reads from them
// exactly what they declare.
#include "tests/code_intelligence/include_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "code_intelligence/symbol_index.h"

using namespace vantor;

namespace {

// Gives the index the real files on disk. Both methods pass the path through Native first and
// return false when the file can't be reached, leaving the outputs untouched.
class DiskSource : public FileSource {
public:
    bool Stat(const std::string &path, std::uint64_t *size, std::uint64_t *time) override {
        struct stat st;
        if (stat(Native(path).c_str(), &st) != 0)
            return false;
        *size = static_cast<std::uint64_t>(st.st_size);
        *time = static_cast<std::uint64_t>(st.st_mtime);
        return true;
    }
    bool Read(const std::string &path, std::string *text) override {
        std::ifstream in(Native(path), std::ios::binary);
        if (!in)
            return false;
        text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    // The index speaks Windows paths; here "C:" stands for nothing.
    static std::string Native(std::string p) {
        // The drive goes first, then the slashes turn: "C:\tmp\a.inc" becomes "/tmp/a.inc". A path
        // already in Unix form comes back unchanged.
        if (p.size() >= 2 && p[1] == ':')
            p.erase(0, 2);
        for (char &c : p)
            if (c == '\\')
                c = '/';
        return p;
    }
};

void Write(const std::string &path, const std::string &text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // assembler opens it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(IncludeFixture, AssemblerAcceptsItAndTheIndexCountsEveryDeclaration) {
    const std::string jwasm = std::string(VANTOR_SHARED_DIR) + "/tools/jwasm/jwasm";
    if (std::string(VANTOR_SHARED_DIR).empty() || access(jwasm.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no shared/tools/jwasm beside the clone";
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char folder[] = "/tmp/vantor_inc_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    fixture::IncludeSet set = fixture::MakeIncludeSet(3000, 200, 300);
    Write(dir + "/windows.inc", set.windowsInc);
    Write(dir + "/user32.inc", set.user32Inc);
    Write(dir + "/kernel32.inc", set.kernel32Inc);
    Write(dir + "/main.asm", set.program);
    // Running inside the folder lets the bare names in the include lines resolve there.
    const std::string command = "cd " + dir + " && " + jwasm + " -c -coff -nologo -Fo main.obj main.asm > out.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << dir << "/out.txt";

    DiskSource source;
    DeclarationCache cache;
    IndexRequest r;
    r.documentPath = dir + "/main.asm";
    // The program's text is handed over in memory; the three includes are looked up through the
    // source.
    r.documentText = std::make_shared<const std::string>(set.program);
    r.folders.document = dir + "/";
    SymbolIndex index = BuildSymbolIndex(r, source, cache, nullptr);
    ASSERT_EQ(index.rest->Files().size(), 3u);
    EXPECT_TRUE(index.rest->missing.empty());
    // Indexed by the kind's numeric value, so every SymbolKind must stay below 16.
    int counts[16] = {};
    for (const IndexedFile &f : index.rest->Files())
        for (const Symbol &s : f.decls->symbols)
            ++counts[static_cast<int>(s.kind)];
    // An alias is an EQU too and is indexed as a constant: 3005 constants and 303 aliases make
    // 3308.
    EXPECT_EQ(counts[static_cast<int>(SymbolKind::Constant)], set.constants + set.aliases);
    EXPECT_EQ(counts[static_cast<int>(SymbolKind::Structure)], set.structures);
    // 9 fixed fields, 200 structures of 8, and 2 more in each of the 50 with a union: 1709.
    EXPECT_EQ(counts[static_cast<int>(SymbolKind::Field)], set.fields);
    EXPECT_EQ(counts[static_cast<int>(SymbolKind::Prototype)], set.prototypes);
    // LPRECT in windows.inc.
    EXPECT_EQ(counts[static_cast<int>(SymbolKind::Typedef)], 1);
    std::system(("rm -rf " + dir).c_str());
}

} // namespace
