/*
 * Lists one folder level and reads whole files through Win32, returning false with a reason on
 * failure. Small owner types hold the handles, so early returns close them too. List marks
 * subfolders but does not descend into them.
 */
#include "documents/disk_source_win.h"

namespace vantor {

namespace {

// Search handles need FindClose rather than CloseHandle, hence a type apart from FileHandle.
// Copying is barred because two owners would close the same handle twice.
struct FindHandle {
    HANDLE h;
    explicit FindHandle(HANDLE handle) : h(handle) {}
    ~FindHandle() {
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
    }
    FindHandle(const FindHandle &) = delete;
    FindHandle &operator=(const FindHandle &) = delete;
};

struct FileHandle {
    HANDLE h;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
};

constexpr LONGLONG kLargestFile = 0x7FFFFFF0;

} // namespace

std::string SystemErrorText(DWORD error) {
    char text[512] = {};
    // Without IGNORE_INSERTS, messages holding placeholders such as %1 would look for arguments
    // that are not passed. n is 0 when no text is found, which leads to the "error N" form below.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                             sizeof text, nullptr);
    std::string out(text, n);
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n' || out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    if (out.empty())
        out = "error " + std::to_string(error);
    return out;
}

bool DiskFileSource::List(const std::string &folder, std::vector<FolderEntry> &entries, std::string &reason) {
    WIN32_FIND_DATAA data = {};
    FindHandle find(FindFirstFileA((folder + "*").c_str(), &data));
    if (find.h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return true; // an empty folder
        reason = SystemErrorText(error);
        return false;
    }
    do {
        // Links and junctions are not followed: they can lead round in a circle.
        bool folderEntry = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (folderEntry && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        entries.push_back({data.cFileName, folderEntry});
    } while (FindNextFileA(find.h, &data));
    return true;
}

bool DiskFileSource::Read(const std::string &path, std::string &bytes, std::string &reason) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.h, &size)) {
        reason = SystemErrorText(GetLastError());
        return false;
    }
    // Checked before the cast below, so the size is not cut short even where size_t has 32 bits.
    if (size.QuadPart > kLargestFile) {
        reason = "the file is larger than 2 GB";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    // Reads at most 16 MB per call, so 40 MB takes 16, 16 and 8; done counts the bytes that
    // arrived, so a short read just continues.
    while (done < bytes.size()) {
        DWORD want = static_cast<DWORD>(bytes.size() - done > (1u << 24) ? (1u << 24) : bytes.size() - done);
        DWORD got = 0;
        if (!ReadFile(file.h, &bytes[done], want, &got, nullptr)) {
            reason = SystemErrorText(GetLastError());
            return false;
        }
        if (got == 0)
            break; // the file shrank while it was read
        done += got;
    }
    // Drops the zero bytes resize put in for a tail that never came.
    bytes.resize(done);
    return true;
}

} // namespace vantor
