// The one way every part of the program writes a file: the bytes go into a
// temporary file in the target's folder, are flushed, and only then take the
// target's place in one rename, carrying its attributes. On any failure the old
// file stays as it was and the temporary file is removed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

// Error numbers use the Windows numbering on every platform, so messages and
// tests agree whatever file system is underneath.
inline constexpr unsigned kFileOk = 0;
inline constexpr unsigned kFileNotFound = 2;
inline constexpr unsigned kPathNotFound = 3;
inline constexpr unsigned kAccessDenied = 5;
inline constexpr unsigned kWriteProtected = 19;
inline constexpr unsigned kWriteFault = 29;
inline constexpr unsigned kSharingViolation = 32;
inline constexpr unsigned kLockViolation = 33;
inline constexpr unsigned kHandleDiskFull = 39;
inline constexpr unsigned kDiskFull = 112;
inline constexpr unsigned kNameInvalid = 123;
inline constexpr unsigned kFileTooLarge = 223;
inline constexpr unsigned kNameTooLong = 206;
inline constexpr unsigned kIsFolder = 0x20000001; // the target is a folder
inline constexpr unsigned kIsReadOnly = 0x20000002; // the target is marked read-only

// What is known about the target before it is replaced.
struct FileFacts {
    bool exists = false;
    bool folder = false;
    bool readOnly = false;
    std::uint32_t attributes = 0;
    std::uint64_t created = 0;
};

// The file-system calls the routine makes; tests put failures in between.
class FileSystem {
public:
    using Handle = std::intptr_t;
    virtual ~FileSystem() = default;
    virtual unsigned Inspect(const std::string &path, FileFacts &facts) = 0;
    // Creates a new, empty file in folder (which ends in a separator or is empty).
    virtual unsigned CreateTemporary(const std::string &folder, std::string &temp, Handle &handle) = 0;
    // May write less than asked; written tells how much.
    virtual unsigned Write(Handle handle, const char *data, std::size_t size, std::size_t &written) = 0;
    virtual unsigned Flush(Handle handle) = 0;
    // Closes the file; keep, when given, is the old file's attributes and creation time.
    virtual unsigned Close(Handle handle, const std::string &temp, const FileFacts *keep) = 0;
    // Puts temp in path's place in one step.
    virtual unsigned Replace(const std::string &temp, const std::string &path) = 0;
    virtual void Remove(const std::string &temp) = 0;
    // The system's own words for an error the routine has no text for.
    virtual std::string Describe(unsigned error) = 0;
};

// The file system of the platform the program runs on.
FileSystem &SystemFileSystem();

struct WriteOutcome {
    unsigned error = kFileOk;
    std::string reason; // empty on success
    bool ok() const { return error == kFileOk; }
};

WriteOutcome SafeWriteFile(FileSystem &fs, const std::string &path, const char *data, std::size_t size);
WriteOutcome SafeWriteFile(const std::string &path, const std::string &bytes);

// Why a write failed, in words for the user.
std::string WriteErrorReason(FileSystem &fs, unsigned error);
// The message that names the file and the reason.
std::string WriteFailureMessage(const std::string &path, const WriteOutcome &outcome);

// Temporary files are named "vnt<process>-<n>.tmp" so a later start can tell
// one left by a crashed run. True for such a name; process gets its number.
std::string TemporaryFileName(unsigned process, unsigned sequence);
bool IsTemporaryFileName(const std::string &name, unsigned &process);

} // namespace vantor
