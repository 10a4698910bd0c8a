/*
 * Remembers, for each edit window, the line ends and encoding its file had, and turns the window's
 * text back into file bytes accordingly. The functions that store or look up these facts share one
 * map keyed by window handle. A lookup gives the path as well as the handle, and gets the defaults
 * when they do not match. FileBytesOf works purely from the facts it is handed.
 */
#include "documents/document_format_win.h"

#include <map>

#include "core/text_helpers.h"

namespace vantor {

namespace {

std::map<HWND, DocumentFormat> &Formats() {
    static std::map<HWND, DocumentFormat> formats;
    return formats;
}

} // namespace

void RememberDocumentFormat(HWND edit, const std::string &path, const std::string &text, bool binaryText, bool utf16) {
    DocumentFormat &f = Formats()[edit];
    f.path = path;
    f.lineEnds = DetectLineEnds(text);
    f.binaryText = binaryText;
    f.utf16 = utf16;
}

std::string FileBytesOf(const DocumentFormat &format, const std::string &streamedText) {
    std::string text = WithLineEnds(streamedText, format.lineEnds.dominant);
    if (!format.utf16)
        return text;
    int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], units);
    std::string bytes = "\xFF\xFE";
    // Low byte first: the letter A, 0x0041, goes out as 41 00.
    for (wchar_t w : wide) {
        bytes += static_cast<char>(w & 0xFF);
        bytes += static_cast<char>((w >> 8) & 0xFF);
    }
    return bytes;
}

DocumentFormat DocumentFormatOf(HWND edit, const std::string &path) {
    auto it = Formats().find(edit);
    // An edit window of a closed tab may come back for another document.
    if (it == Formats().end() || !EqualsNoCase(it->second.path, path))
        return {};
    return it->second;
}

// The utf16 flag stays as it was, so the encoding carries over to later saves.
void DocumentSavedAs(HWND edit, const std::string &path, LineEnd end) {
    DocumentFormat &f = Formats()[edit];
    f.binaryText = false; // written as text on purpose: it is text from now on
    f.path = path;
    f.lineEnds = {end, false};
}

} // namespace vantor
