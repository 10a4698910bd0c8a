#include "core/edit_stream_win.h"

#include <richedit.h>

#include <cstring>

namespace vantor {

namespace {

struct InSource {
    const std::string *bytes;
    std::size_t pos;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG *got) {
    auto *src = reinterpret_cast<InSource *>(cookie);
    std::size_t left = src->bytes->size() - src->pos;
    std::size_t n = left < static_cast<std::size_t>(wanted) ? left : static_cast<std::size_t>(wanted);
    if (n)
        std::memcpy(buffer, src->bytes->data() + src->pos, n);
    src->pos += n;
    *got = static_cast<LONG>(n);
    return 0;
}

DWORD CALLBACK WriteChunk(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG *done) {
    auto *out = reinterpret_cast<std::string *>(cookie);
    out->append(reinterpret_cast<const char *>(buffer), static_cast<std::size_t>(count));
    *done = count;
    return 0;
}

} // namespace

long TextLength(HWND edit) {
    if (!edit)
        return 0;
    GETTEXTLENGTHEX query = {GTL_DEFAULT, CP_ACP};
    LRESULT length = SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0);
    if (length <= 0)
        length = GetWindowTextLengthA(edit);
    return static_cast<long>(length);
}

long StreamTextIn(HWND edit, const std::string &bytes) {
    InSource src{&bytes, 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    stream.pfnCallback = ReadChunk;
    SendMessageA(edit, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    return TextLength(edit);
}

std::string StreamTextOut(HWND edit) {
    std::string out;
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    stream.pfnCallback = WriteChunk;
    SendMessageA(edit, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    return out;
}

bool ReadHandleWhole(HANDLE file, std::string &bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > 0x7FFFFFF0)
        return false;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(bytes.size() - done > (1u << 24) ? (1u << 24) : bytes.size() - done);
        DWORD got = 0;
        if (!ReadFile(file, &bytes[done], chunk, &got, nullptr))
            return false;
        if (got == 0)
            break; // the file shrank while we read it
        done += got;
    }
    bytes.resize(done);
    return true;
}

} // namespace vantor
