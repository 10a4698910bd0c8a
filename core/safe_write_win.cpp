#include "core/safe_write_win.h"

#include "core/prompt.h"
#include "core/strings.h"

namespace vantor {

namespace {

HANDLE AsHandle(FileSystem::Handle h) {
    return reinterpret_cast<HANDLE>(h);
}

class WindowsFileSystem final : public FileSystem {
public:
    unsigned Inspect(const std::string &path, FileFacts &facts) override {
        facts = {};
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
            DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND ? kFileOk : error;
        }
        facts.exists = true;
        facts.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        facts.attributes = data.dwFileAttributes;
        facts.created = (static_cast<std::uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
                        data.ftCreationTime.dwLowDateTime;
        return kFileOk;
    }
    unsigned CreateTemporary(const std::string &folder, std::string &temp, Handle &handle) override {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            unsigned n = static_cast<unsigned>(InterlockedIncrement(&sequence_));
            temp = folder + TemporaryFileName(GetCurrentProcessId(), n);
            HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                handle = reinterpret_cast<Handle>(h);
                return kFileOk;
            }
            DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return error;
        }
        return ERROR_FILE_EXISTS;
    }
    unsigned Write(Handle handle, const char *data, std::size_t size, std::size_t &written) override {
        DWORD chunk = static_cast<DWORD>(size > (1u << 24) ? (1u << 24) : size);
        DWORD wrote = 0;
        BOOL ok = WriteFile(AsHandle(handle), data, chunk, &wrote, nullptr);
        written = wrote;
        return ok ? kFileOk : GetLastError();
    }
    unsigned Flush(Handle handle) override { return FlushFileBuffers(AsHandle(handle)) ? kFileOk : GetLastError(); }
    unsigned Close(Handle handle, const std::string &temp, const FileFacts *keep) override {
        unsigned error = kFileOk;
        if (keep) {
            FILETIME created = {static_cast<DWORD>(keep->created), static_cast<DWORD>(keep->created >> 32)};
            SetFileTime(AsHandle(handle), &created, nullptr, nullptr); // a lost creation time is no reason to fail
        }
        if (!CloseHandle(AsHandle(handle)))
            error = GetLastError();
        if (error == kFileOk && keep && keep->attributes != FILE_ATTRIBUTE_NORMAL &&
            !SetFileAttributesA(temp.c_str(), keep->attributes & ~FILE_ATTRIBUTE_READONLY))
            error = GetLastError();
        return error;
    }
    unsigned Replace(const std::string &temp, const std::string &path) override {
        return MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? kFileOk
                   : GetLastError();
    }
    void Remove(const std::string &temp) override {
        SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(temp.c_str());
    }
    std::string Describe(unsigned error) override {
        char text[512] = {};
        DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                 sizeof text, nullptr);
        std::string s(text, n);
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '.'))
            s.pop_back();
        return s;
    }

private:
    LONG sequence_ = 0;
};

bool ProcessAlive(unsigned id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to look at
    bool alive = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return alive;
}

// Names of the older form ("vnt" and up to four hex digits) carry no process.
bool IsOlderTemporaryName(const std::string &name) {
    if (name.size() < 8 || name.size() > 11 || _strnicmp(name.c_str(), "vnt", 3) != 0 ||
        _stricmp(name.c_str() + name.size() - 4, ".tmp") != 0)
        return false;
    for (std::size_t i = 3; i < name.size() - 4; ++i)
        if (!isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

FileSystem &SystemFileSystem() {
    static WindowsFileSystem fs;
    return fs;
}

bool SafeWriteAndReport(HWND owner, const std::string &path, const std::string &bytes, const char *caption) {
    WriteOutcome outcome = SafeWriteFile(path, bytes);
    if (outcome.ok())
        return true;
    Prompts().Message(owner, WriteFailureMessage(path, outcome), caption ? caption : kCaption, MB_OK | MB_ICONERROR);
    return false;
}

int RemoveLeftoverTemporaryFiles(const std::string &folder) {
    std::string base = folder;
    if (!base.empty() && base.back() != '\\' && base.back() != '/')
        base += '\\';
    WIN32_FIND_DATAA found = {};
    HANDLE find = FindFirstFileA((base + "vnt*.tmp").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME &t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    const ULONGLONG hour = 36000000000ULL;
    int removed = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        unsigned process = 0;
        bool leftover = false;
        if (IsTemporaryFileName(found.cFileName, process))
            leftover = process != GetCurrentProcessId() && !ProcessAlive(process);
        else if (IsOlderTemporaryName(found.cFileName))
            leftover = ticks(now) > ticks(found.ftLastWriteTime) + hour; // a save in progress keeps writing
        if (leftover && DeleteFileA((base + found.cFileName).c_str()))
            ++removed;
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return removed;
}

} // namespace vantor
