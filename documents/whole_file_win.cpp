/*
 * Reads and writes files whole, either through strings of the caller or through one shared buffer.
 * The forms without parameters take path and bytes from RawFile, so the path must be set before
 * they are called. Reading also switches the current edit window between writable and read only,
 * while writing touches no window.
 */
#include "documents/whole_file.h"

#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/safe_write.h"
#include "core/strings.h"
#include "documents/documents_internal.h"
#include "documents/file_texts.h"
#include "host/tabs.h"

namespace vantor {

namespace {

struct FileHandle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    // Two owners would close the same handle twice.
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

} // namespace


RawFileBuffer &RawFile() {
    static RawFileBuffer buffer;
    return buffer;
}

void FreeRawFile() {
    // The swap gives the memory back, which clear() need not do. The path stays: SaveHexDump still
    // compares it after this call.
    std::string().swap(RawFile().bytes);
}

bool ReadWholeFile(const std::string &path, std::string &bytes) {
    HWND edit = CurrentEdit();
    if (edit)
        SendMessageA(edit, EM_SETREADONLY, 0, 0);
    // Write access is requested although the file is only read: a program that denies others
    // writing then causes a sharing violation, which leads to the question below.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    // A read-only file or folder cannot be opened for writing; reading it is all that is needed.
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    // GetLastError must still belong to the latest CreateFileA, so no other call may come between
    // them. The loop ends with an open file, a different error or an answer other than Yes.
    while (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_SHARING_VIOLATION) {
            Prompts().Message(nullptr, kCannotOpenFile, kCaption, MB_OK);
            return false;
        }
        if (Ask(Editor().mainWindow, kInUseQuestion, MB_YESNO) != IDYES)
            return false;
        if (edit)
            SendMessageA(edit, EM_SETREADONLY, 1, 0);
        // Writers are not shared here, so the question returns while another program has the file
        // open for writing.
        h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    }
    FileHandle file(h);
    if (!ReadHandleWhole(file.h, bytes)) {
        Prompts().Message(nullptr, kCannotOpenFile, kCaption, MB_OK);
        return false;
    }
    return true;
}

bool ReadWholeFile() {
    RawFileBuffer &raw = RawFile();
    // Drops the old bytes first, so a file that can't be opened leaves the buffer empty.
    FreeRawFile();
    return ReadWholeFile(raw.path, raw.bytes);
}

bool WriteWholeFile(const std::string &path, const std::string &bytes) {
    // Only success or failure is passed on; SaveText calls SafeWriteFile itself because it reports
    // the reason.
    return SafeWriteFile(path, bytes).ok();
}

bool WriteWholeFile() {
    return WriteWholeFile(RawFile().path, RawFile().bytes);
}

} // namespace vantor
