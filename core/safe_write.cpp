#include "core/safe_write.h"

#include <cstdio>

namespace vantor {

namespace {

std::string FolderOf(const std::string &path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Reason {
    unsigned error;
    const char *text;
};

constexpr Reason kReasons[] = {
    {kFileNotFound, "the file was not found"},
    {kPathNotFound, "its folder does not exist"},
    {kAccessDenied, "access is denied"},
    {kWriteProtected, "the disk is write-protected"},
    {kWriteFault, "the disk could not be written"},
    {kSharingViolation, "another program is using it"},
    {kLockViolation, "another program has locked part of it"},
    {kHandleDiskFull, "the disk is full"},
    {kDiskFull, "the disk is full"},
    {kNameInvalid, "the name is not valid"},
    {kNameTooLong, "the path is too long"},
    {kFileTooLarge, "the file is too large"},
    {kIsFolder, "a folder has that name"},
    {kIsReadOnly, "the file is read-only"},
};

WriteOutcome Failed(FileSystem &fs, unsigned error) {
    return {error, WriteErrorReason(fs, error)};
}

} // namespace

std::string WriteErrorReason(FileSystem &fs, unsigned error) {
    for (const Reason &r : kReasons)
        if (r.error == error)
            return r.text;
    std::string said = fs.Describe(error);
    if (!said.empty())
        return said;
    return "error " + std::to_string(error);
}

std::string WriteFailureMessage(const std::string &path, const WriteOutcome &outcome) {
    return "Could not write " + path + ": " + outcome.reason + ".\r\nThe file on disk was left as it was.";
}

WriteOutcome SafeWriteFile(FileSystem &fs, const std::string &path, const char *data, std::size_t size) {
    FileFacts facts;
    unsigned error = fs.Inspect(path, facts);
    if (error != kFileOk)
        return Failed(fs, error);
    if (facts.folder)
        return Failed(fs, kIsFolder);
    // Replacing would go round the read-only mark the user set.
    if (facts.readOnly)
        return Failed(fs, kIsReadOnly);

    std::string temp;
    FileSystem::Handle handle = 0;
    error = fs.CreateTemporary(FolderOf(path), temp, handle);
    if (error != kFileOk)
        return Failed(fs, error);

    std::size_t done = 0;
    while (error == kFileOk && done < size) {
        std::size_t wrote = 0;
        error = fs.Write(handle, data + done, size - done, wrote);
        // A write that moves nothing would loop for ever; a full disk does that.
        if (error == kFileOk && wrote == 0)
            error = kDiskFull;
        done += wrote;
    }
    if (error == kFileOk)
        error = fs.Flush(handle);
    unsigned closed = fs.Close(handle, temp, facts.exists ? &facts : nullptr);
    if (error == kFileOk)
        error = closed;
    if (error == kFileOk)
        error = fs.Replace(temp, path);
    if (error != kFileOk) {
        fs.Remove(temp);
        return Failed(fs, error);
    }
    return {};
}

WriteOutcome SafeWriteFile(const std::string &path, const std::string &bytes) {
    return SafeWriteFile(SystemFileSystem(), path, bytes.data(), bytes.size());
}

std::string TemporaryFileName(unsigned process, unsigned sequence) {
    char name[40];
    std::snprintf(name, sizeof name, "vnt%x-%x.tmp", process, sequence);
    return name;
}

bool IsTemporaryFileName(const std::string &name, unsigned &process) {
    auto hex = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); };
    auto lower = [](std::string s) {
        for (char &c : s)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return s;
    };
    std::string n = lower(name);
    if (n.size() < 10 || n.compare(0, 3, "vnt") != 0 || n.compare(n.size() - 4, 4, ".tmp") != 0)
        return false;
    std::size_t dash = n.find('-', 3);
    if (dash == std::string::npos || dash == 3 || dash - 3 > 8 || dash + 1 == n.size() - 4)
        return false;
    for (std::size_t i = 3; i < n.size() - 4; ++i)
        if (i != dash && !hex(n[i]))
            return false;
    process = static_cast<unsigned>(std::stoul(n.substr(3, dash - 3), nullptr, 16));
    return true;
}

} // namespace vantor
