#include "editing/document_format_win.h"

#include <map>

#include "app/text_helpers.h"

namespace vantor {

namespace {

std::map<HWND, DocumentFormat> &Formats() {
    static std::map<HWND, DocumentFormat> formats;
    return formats;
}

} // namespace

void RememberDocumentFormat(HWND edit, const std::string &path, const std::string &bytes, bool binaryText) {
    DocumentFormat &f = Formats()[edit];
    f.path = path;
    f.lineEnds = DetectLineEnds(bytes);
    f.binaryText = binaryText;
}

DocumentFormat DocumentFormatOf(HWND edit, const std::string &path) {
    auto it = Formats().find(edit);
    // An edit window of a closed tab may come back for another document.
    if (it == Formats().end() || !EqualsNoCase(it->second.path, path))
        return {};
    return it->second;
}

void DocumentSavedAs(HWND edit, const std::string &path, LineEnd end) {
    DocumentFormat &f = Formats()[edit];
    f.binaryText = false; // written as text on purpose: it is text from now on
    f.path = path;
    f.lineEnds = {end, false};
}

} // namespace vantor
