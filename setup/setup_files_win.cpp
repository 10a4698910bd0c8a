#include "setup/setup_files_win.h"

#include "core/safe_write.h"

#include <windows.h>

namespace vantor {
namespace {

constexpr int kMasmDepth = 32;
// Deep enough for any real tree; only a guard against runaway recursion.
constexpr int kTreeDepth = 64;

class FindHandle {
public:
    explicit FindHandle(HANDLE h) : h_(h) {}
    ~FindHandle() {
        if (h_ != INVALID_HANDLE_VALUE)
            FindClose(h_);
    }
    FindHandle(const FindHandle &) = delete;
    FindHandle &operator=(const FindHandle &) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

bool SameNoCase(const std::string &a, const std::string &b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Calls visit for each entry; visit returns false to stop. False when the folder cannot be listed.
template <typename Visit> bool EachEntry(const std::string &folder, Visit visit) {
    WIN32_FIND_DATAA data;
    FindHandle find(FindFirstFileA((folder + "*").c_str(), &data));
    if (find.get() == INVALID_HANDLE_VALUE)
        return false;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        if (!visit(name, data.dwFileAttributes))
            break;
    } while (FindNextFileA(find.get(), &data));
    return true;
}

bool IsWalkableFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string FindInTree(const std::string &folder, const std::string &name, int depth) {
    std::string found;
    EachEntry(folder, [&](const std::string &entry, DWORD attributes) {
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            if (SameNoCase(entry, name))
                found = folder + entry;
        } else if (IsWalkableFolder(attributes) && depth < kTreeDepth) {
            found = FindInTree(folder + entry + "\\", name, depth + 1);
        }
        return found.empty();
    });
    return found;
}


// Returns false when the walk is to stop (cancelled or everything found).
bool WalkFolder(const std::string &folder, int depth, DriveWalk *walk) {
    if (walk->visit && !walk->visit(folder)) {
        walk->cancelled = true;
        return false;
    }
    bool goOn = true;
    EachEntry(folder, [&](const std::string &entry, DWORD attributes) {
        if (entry[0] == '.')
            return true;
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            if (walk->wantHelp && walk->helpFile.empty() && SameNoCase(entry, "Win32.hlp"))
                walk->helpFile = folder + entry;
        } else if (IsWalkableFolder(attributes)) {
            std::string sub = folder + entry + "\\";
            if (walk->wantMasm && walk->masmFolder.empty() && SameNoCase(entry, "Masm32")) {
                std::string wow = FindInTree(sub, "wow32.inc", 0);
                if (!wow.empty()) {
                    walk->masmFolder = sub;
                    walk->includeSource = wow.substr(0, wow.rfind('\\') + 1);
                }
            }
            if (!walk->Done() && depth + 1 < kMasmDepth)
                goOn = WalkFolder(sub, depth + 1, walk);
        }
        goOn = goOn && !walk->Done();
        return goOn;
    });
    return goOn;
}

} // namespace

bool WalkDrive(const std::string &root, DriveWalk *walk) {
    WIN32_FIND_DATAA data;
    {
        FindHandle probe(FindFirstFileA((root + "*").c_str(), &data));
        if (probe.get() == INVALID_HANDLE_VALUE)
            return false;
    }
    WalkFolder(root, 0, walk);
    return true;
}

bool IsMasmFolder(const std::string &folder, std::string *includeSource) {
    if (!FileExists(folder + "include\\wow32.inc"))
        return false;
    *includeSource = folder + "include\\";
    return true;
}

bool FileExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string LastErrorText() {
    DWORD code = GetLastError();
    char *buffer = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<char *>(&buffer), 0, nullptr);
    std::string text = n && buffer ? std::string(buffer, n) : "error " + std::to_string(code);
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

bool ListFolder(const std::string &folder, std::vector<FolderEntry> *entries) {
    entries->clear();
    return EachEntry(folder, [&](const std::string &name, DWORD attributes) {
        entries->push_back({name, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        return true;
    });
}

std::string FindFileInTree(const std::string &folder, const std::string &name) {
    return FindInTree(folder, name, 0);
}


namespace {

bool LoadFile(const std::string &path, DWORD access, std::string *text, std::string *error) {
    FileHandle file(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        if (error)
            *error = LastErrorText();
        return false;
    }
    DWORD high = 0;
    DWORD size = GetFileSize(file.get(), &high);
    if ((size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || high != 0)
        return false;
    text->assign(size, '\0');
    DWORD got = 0;
    if (size && (!ReadFile(file.get(), &(*text)[0], size, &got, nullptr) || got != size)) {
        if (error)
            *error = LastErrorText();
        return false;
    }
    return true;
}

} // namespace

bool LoadTextFile(const std::string &path, std::string *text, std::string *error) {
    return LoadFile(path, GENERIC_READ | GENERIC_WRITE, text, error);
}

bool ReadFileBytes(const std::string &path, std::string *bytes) {
    return LoadFile(path, GENERIC_READ, bytes, nullptr);
}

bool SaveTextFile(const std::string &path, const std::string &text, std::string *error) {
    WriteOutcome outcome = SafeWriteFile(path, text);
    if (!outcome.ok() && error)
        *error = outcome.reason;
    return outcome.ok();
}

} // namespace vantor
