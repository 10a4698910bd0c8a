/*
 * Turns plain values into what two add-ins need, without touching a window: a menu item's numbers
 * into a plan, letters into another case, a settings key into a full path and project facts into
 * report text. PlanSundry only names the job; the caller carries it out, using ChangeCase or
 * RegistryPath for jobs that are not editor commands. ProjectReport sorts the entries, measures
 * the name column, then builds rows and totals through the padding and digit helpers. No state is
 * kept between calls.
 */
#include "tools/addins/addin_text.h"

#include <algorithm>

namespace vantor::addins {
namespace {

constexpr const char kHive[] = "HKEY_CURRENT_USER\\";

// Works on ASCII letters alone and ignores the locale, so other bytes pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// A folder sorts before a file whatever their names. Names that differ only in case count as
// equal, and std::sort promises no order between such entries.
bool NameLess(const FolderEntry &a, const FolderEntry &b) {
    if (a.folder != b.folder)
        return a.folder;
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}
std::string PadLeft(const std::string &text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string Plural(std::uint64_t n, const char *one, const char *many) {
    return GroupDigits(n) + " " + (n == 1 ? one : many);
}

} // namespace

SundryPlan PlanSundry(unsigned wParam, long lParam) {
    switch (wParam) {
    case 1:
        return {SundryAction::Command, kCmdNewTab};
    case 2:
        // one number, two items: lParam 0 opens, 1 closes
        if (lParam == 0)
            return {SundryAction::Command, kCmdOpen};
        if (lParam == 1)
            return {SundryAction::Command, kCmdCloseTab};
        // Any other lParam yields the default plan, Nothing.
        return {};
    case 3:
        return {SundryAction::Command, kCmdSaveAs};
    case 4:
        return {SundryAction::Command, kCmdPrint};
    case 5:
        return {SundryAction::RegistryPath, 0};
    case 22:
        return {SundryAction::Command, kCmdNewProject};
    case 41:
        return {SundryAction::InvertCase, 0};
    case 42:
        return {SundryAction::LowerCase, 0};
    case 43:
        return {SundryAction::UpperCase, 0};
    default:
        return {};
    }
}

void ChangeCase(std::string &text, CaseChange how) {
    for (char &c : text) {
        switch (how) {
        case CaseChange::Lower:
            c = Lower(c);
            break;
        case CaseChange::Upper:
            c = Upper(c);
            break;
        case CaseChange::Invert:
            // Whatever is not a small letter goes to Lower, which changes capitals and returns
            // digits and other bytes as they are.
            c = c >= 'a' && c <= 'z' ? Upper(c) : Lower(c);
            break;
        }
    }
}

std::string RegistryPath(const std::string &key) {
    return kHive + key;
}

std::string GroupDigits(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    // A comma goes in when the digits still to come are a multiple of three: for 12345 that is at
    // i = 2 with three left, giving 12,345. The i > 0 test keeps 123 from becoming ,123.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string ProjectReport(ProjectFacts facts) {
    std::string out = "Project probe\r\n\r\n";
    out += "Project:       " + (facts.name.empty() ? std::string("(none)") : facts.name) + "\r\n";
    if (facts.folder.empty()) {
        out += "Folder:        (none)\r\n\r\nSelect the project in the project tree first.\r\n";
        return out;
    }
    out += "Folder:        " + facts.folder + "\r\n";
    if (!facts.currentFile.empty())
        out += "Current file:  " + facts.currentFile + "\r\n";
    out += "\r\n";
    if (!facts.folderRead) {
        out += "The folder cannot be read.\r\n";
        return out;
    }

    std::sort(facts.entries.begin(), facts.entries.end(), NameLess);
    // Starts at the length of the heading Name; a folder counts one more for its backslash. With
    // the folder src (4) and the file main.asm (8) the width is 8, and 10 after the two-space gap.
    std::size_t nameWidth = 4;
    for (const FolderEntry &e : facts.entries)
        nameWidth = std::max(nameWidth, e.name.size() + (e.folder ? 1 : 0));
    nameWidth += 2;
    constexpr std::size_t kSizeWidth = 14;

    std::uint64_t files = 0, folders = 0, bytes = 0;
    auto row = [nameWidth](const std::string &name, const std::string &size, const std::string &written) {
        std::string line = PadRight(name, nameWidth) + PadLeft(size, kSizeWidth);
        if (!written.empty())
            line += "  " + written;
        return line + "\r\n";
    };
    out += row("Name", "Size", "Written");
    for (const FolderEntry &e : facts.entries) {
        if (e.folder) {
            ++folders;
            out += row(e.name + "\\", "<folder>", e.written);
            continue;
        }
        ++files;
        bytes += e.size;
        out += row(e.name, GroupDigits(e.size), e.written);
    }
    out += "\r\n" + Plural(files, "file", "files") + ", " + Plural(bytes, "byte", "bytes") + ", " +
           Plural(folders, "folder", "folders") + "\r\n";
    return out;
}

} // namespace vantor::addins
