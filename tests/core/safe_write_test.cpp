/*
 * Drives the safe-write routine through an in-memory FileSystem whose steps can be made to fail,
 * then in one test through the host's real one. A write is expected to fill a temporary file
 * beside the target, flush and close it, and then replace the target; after a failure the old
 * bytes must still be there and the temporary file gone. Each test that uses the fake builds its
 * own, so injected errors and recorded calls do not carry over. The last test covers only the
 * naming scheme by which leftover temporary files are recognised.
 */
#include "core/safe_write.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantor;

namespace {

// An in-memory folder whose calls can be made to fail one at a time.
class FakeFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;
    // Optional facts per path. A path found only in files is reported as existing, with the other
    // facts at their defaults.
    std::map<std::string, FileFacts> facts;
    std::map<Handle, std::string> open;
    std::size_t writeLimit = static_cast<std::size_t>(-1); // bytes one Write call takes at most
    std::size_t spaceLeft = static_cast<std::size_t>(-1);  // then Write takes nothing more
    // The methods test these as true or false, so they rely on kFileOk being zero.
    unsigned writeError = kFileOk, flushError = kFileOk, replaceError = kFileOk, createError = kFileOk;
    std::vector<std::string> removed;
    FileFacts keptOnClose;

    unsigned Inspect(const std::string &path, FileFacts &out) override {
        out = {};
        auto f = facts.find(path);
        if (f != facts.end())
            out = f->second;
        out.exists = out.exists || files.count(path) != 0;
        return kFileOk;
    }
    unsigned CreateTemporary(const std::string &folder, std::string &temp, Handle &handle) override {
        if (createError)
            return createError;
        // Entries are not erased from open on Close, so its size keeps growing and each temporary
        // file gets a fresh handle and a fresh name.
        temp = folder + TemporaryFileName(7, static_cast<unsigned>(open.size() + 1));
        files[temp];
        handle = static_cast<Handle>(open.size() + 1);
        open[handle] = temp;
        return kFileOk;
    }
    unsigned Write(Handle handle, const char *data, std::size_t size, std::size_t &written) override {
        written = 0;
        if (writeError)
            return writeError;
        // With spaceLeft at 10, a 5000-byte request stores 10 bytes and the next one stores 0,
        // both returning kFileOk. A full disk therefore shows up only as a call that makes no
        // progress, and the writer has to notice that itself instead of looping.
        written = std::min({size, writeLimit, spaceLeft});
        spaceLeft -= written;
        files[open[handle]].append(data, written);
        return kFileOk;
    }
    unsigned Flush(Handle) override { return flushError; }
    unsigned Close(Handle, const std::string &, const FileFacts *keep) override {
        // Records the facts the writer wants carried over to the new file, so a test can compare
        // them with those of the old one.
        if (keep)
            keptOnClose = *keep;
        return kFileOk;
    }
    unsigned Replace(const std::string &temp, const std::string &path) override {
        if (replaceError)
            return replaceError;
        files[path] = files[temp];
        files.erase(temp);
        return kFileOk;
    }
    void Remove(const std::string &temp) override {
        removed.push_back(temp);
        files.erase(temp);
    }
    std::string Describe(unsigned) override { return {}; }
};

const std::string kTarget = "C:\\P\\Demo\\Demo.ptr";
const std::string kOld = "Demo: C:\\P\\Demo\\\r\n[BookMarks]\r\nDemo.asm=1,2,3\r\n";

WriteOutcome Write(FakeFileSystem &fs, const std::string &bytes) {
    return SafeWriteFile(fs, kTarget, bytes.data(), bytes.size());
}

} // namespace

TEST(SafeWrite, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char *name;
        void (*arrange)(FakeFileSystem &);
        unsigned error;
        const char *reason;
    };
    // The first row expects kDiskFull although no call returned an error: it has to come from the
    // write that stored nothing. The last row shows that a code without a text of its own is
    // reported by number.
    const Case cases[] = {
        {"no space part-way", [](FakeFileSystem &fs) { fs.spaceLeft = 10; }, kDiskFull, "the disk is full"},
        {"write refused", [](FakeFileSystem &fs) { fs.writeError = kHandleDiskFull; }, kHandleDiskFull,
         "the disk is full"},
        {"flush refused", [](FakeFileSystem &fs) { fs.flushError = kWriteFault; }, kWriteFault,
         "the disk could not be written"},
        {"rename refused", [](FakeFileSystem &fs) { fs.replaceError = kSharingViolation; }, kSharingViolation,
         "another program is using it"},
        {"unknown error", [](FakeFileSystem &fs) { fs.replaceError = 1234; }, 1234u, "error 1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        fs.files[kTarget] = kOld;
        c.arrange(fs);
        WriteOutcome out = Write(fs, std::string(5000, 'x'));
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(c.error, out.error);
        EXPECT_EQ(c.reason, out.reason);
        EXPECT_EQ(kOld, fs.files[kTarget]);
        ASSERT_EQ(1u, fs.removed.size());
        // Only the target may remain in the folder, so a count of two would mean the partial copy
        // survived.
        EXPECT_EQ(1u, fs.files.size()) << "temporary file left";
        // The first 10 characters are exactly the target's folder with its final backslash.
        // Staying in that folder keeps the final rename on one volume.
        EXPECT_EQ("C:\\P\\Demo\\", fs.removed[0].substr(0, 10)) << "temporary file not beside the target";
    }
}

TEST(SafeWrite, RefusesTargetsItMustNotReplace) {
    struct Case {
        const char *name;
        FileFacts facts;
        unsigned error;
    };
    // Both refusals depend on what Inspect reports, so the fake needs no injected error here.
    FileFacts readOnly, folder;
    readOnly.exists = folder.exists = true;
    readOnly.readOnly = true;
    folder.folder = true;
    const Case cases[] = {{"read-only", readOnly, kIsReadOnly}, {"folder", folder, kIsFolder}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        fs.files[kTarget] = kOld;
        fs.facts[kTarget] = c.facts;
        WriteOutcome out = Write(fs, "new");
        EXPECT_EQ(c.error, out.error);
        EXPECT_EQ(kOld, fs.files[kTarget]);
        EXPECT_EQ(1u, fs.files.size());
    }
    FakeFileSystem fs;
    fs.createError = kPathNotFound;
    WriteOutcome out = Write(fs, "new");
    EXPECT_EQ(kPathNotFound, out.error);
    EXPECT_TRUE(fs.removed.empty()) << "nothing was created, nothing to remove";
}

TEST(SafeWrite, ShortWritesAreContinuedAndTheOldAttributesKept) {
    FakeFileSystem fs;
    fs.files[kTarget] = kOld;
    FileFacts hidden;
    hidden.exists = true;
    hidden.attributes = 0x22;
    hidden.created = 42;
    fs.facts[kTarget] = hidden;
    // At 7 bytes a call, 1000 bytes take 143 writes, the last one of 6 bytes. The 'z' at the very
    // end shows that the tail arrived and that each call continued where the one before stopped.
    fs.writeLimit = 7;
    std::string bytes(1000, 'a');
    bytes[999] = 'z';
    ASSERT_TRUE(Write(fs, bytes).ok());
    EXPECT_EQ(bytes, fs.files[kTarget]);
    EXPECT_EQ(0x22u, fs.keptOnClose.attributes);
    EXPECT_EQ(42u, fs.keptOnClose.created);
    EXPECT_EQ(1u, fs.files.size());
}

// With zero bytes to write, a write that makes no progress must not be mistaken for a full disk.
TEST(SafeWrite, EmptyContentReplacesTheFile) {
    FakeFileSystem fs;
    fs.files[kTarget] = kOld;
    ASSERT_TRUE(Write(fs, "").ok());
    EXPECT_EQ("", fs.files[kTarget]);
}

TEST(SafeWrite, MessageNamesTheFileAndTheReason) {
    FakeFileSystem fs;
    fs.spaceLeft = 0;
    std::string text = WriteFailureMessage(kTarget, Write(fs, "abc"));
    EXPECT_NE(std::string::npos, text.find(kTarget));
    EXPECT_NE(std::string::npos, text.find("the disk is full"));
}

TEST(SafeWrite, HostFileSystemReplacesAndKeepsTheMode) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char folder[] = "/tmp/safewriteXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    std::string path = std::string(folder) + "/a.txt";
    { std::ofstream(path) << "old"; }
    // The replacement is a new file with a mode of its own, so 0640 survives only if the writer
    // copies it across.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(SafeWriteFile(path, "new content").ok());
    std::stringstream back;
    back << std::ifstream(path).rdbuf();
    EXPECT_EQ("new content", back.str());
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 0777);
    WriteOutcome out = SafeWriteFile(std::string(folder) + "/missing/b.txt", "x");
    EXPECT_EQ(kPathNotFound, out.error);
    std::remove(path.c_str());
    // rmdir succeeds only on an empty folder, which makes it the check for stray files as well as
    // the clean-up.
    EXPECT_EQ(0, rmdir(folder)) << "a temporary file was left in the folder";
}

TEST(SafeWrite, TemporaryNamesAreRecognised) {
    unsigned process = 0;
    EXPECT_TRUE(IsTemporaryFileName(TemporaryFileName(0x1a4c, 3), process));
    EXPECT_EQ(0x1a4cu, process);
    // Upper case is accepted too, and the counter after the dash may be hexadecimal.
    EXPECT_TRUE(IsTemporaryFileName("VNT1A4C-FF.TMP", process));
    // Each name breaks one part of the pattern: no dash, no process id, no counter, letters that
    // are not hexadecimal, another extension, an id of nine digits where 32 bits need at most
    // eight, and an ordinary file name.
    for (const char *other : {"vnt1a4c.tmp", "vnt-3.tmp", "vnt1a4c-.tmp", "vntzz-1.tmp", "vnt1a4c-3.txt",
                              "vnt123456789-1.tmp", "Demo.asm"})
        EXPECT_FALSE(IsTemporaryFileName(other, process)) << other;
}
