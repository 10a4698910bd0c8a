// The host file system, for the native build of the platform-neutral code.
#include "core/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

unsigned FromErrno(int e) {
    switch (e) {
    case ENOENT:
        return kPathNotFound;
    case EACCES:
    case EPERM:
        return kAccessDenied;
    case EROFS:
        return kWriteProtected;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case ENAMETOOLONG:
        return kNameTooLong;
    case EISDIR:
        return kIsFolder;
    case EFBIG:
        return kFileTooLarge;
    default:
        return 0x30000000u + static_cast<unsigned>(e);
    }
}

class HostFileSystem final : public FileSystem {
public:
    unsigned Inspect(const std::string &path, FileFacts &facts) override {
        struct stat info;
        facts = {};
        if (stat(path.c_str(), &info) != 0)
            return errno == ENOENT ? kFileOk : FromErrno(errno);
        facts.exists = true;
        facts.folder = S_ISDIR(info.st_mode);
        facts.readOnly = (info.st_mode & 0222) == 0;
        facts.attributes = info.st_mode & 07777;
        return kFileOk;
    }
    unsigned CreateTemporary(const std::string &folder, std::string &temp, Handle &handle) override {
        for (unsigned n = 0; n < 1000; ++n) {
            temp = folder + TemporaryFileName(static_cast<unsigned>(getpid()), sequence_++);
            int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                handle = fd;
                return kFileOk;
            }
            if (errno != EEXIST)
                return FromErrno(errno);
        }
        return kAccessDenied;
    }
    unsigned Write(Handle handle, const char *data, std::size_t size, std::size_t &written) override {
        ssize_t n = write(static_cast<int>(handle), data, size);
        written = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n < 0 ? FromErrno(errno) : kFileOk;
    }
    unsigned Flush(Handle handle) override { return fsync(static_cast<int>(handle)) == 0 ? kFileOk : FromErrno(errno); }
    unsigned Close(Handle handle, const std::string &temp, const FileFacts *keep) override {
        unsigned error = kFileOk;
        if (keep && fchmod(static_cast<int>(handle), keep->attributes) != 0)
            error = FromErrno(errno);
        if (close(static_cast<int>(handle)) != 0 && error == kFileOk)
            error = FromErrno(errno);
        return error;
    }
    unsigned Replace(const std::string &temp, const std::string &path) override {
        return std::rename(temp.c_str(), path.c_str()) == 0 ? kFileOk : FromErrno(errno);
    }
    void Remove(const std::string &temp) override { unlink(temp.c_str()); }
    std::string Describe(unsigned error) override {
        return error >= 0x30000000u ? std::strerror(static_cast<int>(error - 0x30000000u)) : std::string();
    }

private:
    unsigned sequence_ = 0;
};

} // namespace

FileSystem &SystemFileSystem() {
    static HostFileSystem fs;
    return fs;
}

} // namespace vantor
