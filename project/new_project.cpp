#include "project/new_project.h"

#include <cctype>

#include "project/pointer_file.h"

namespace vantor {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool MatchesAt(const std::string &text, std::size_t at, const char *token) {
    for (std::size_t i = 0; token[i]; ++i) {
        if (at + i >= text.size() || Lower(text[at + i]) != Lower(token[i]))
            return false;
    }
    return true;
}

std::string Upper(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Device names open a device instead of a file, with or without an extension.
bool IsDeviceName(const std::string &name) {
    std::string base = Upper(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    static const char *const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char *device : kDevices)
        if (base == device)
            return true;
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '0' &&
        base[3] <= '9')
        return true;
    return false;
}

} // namespace

void ApplyAnswerClick(TemplateAnswers &a, int id) {
    switch (id) {
    case kAnswerDllYes:
        a.dll = true;
        break;
    case kAnswerDllNo:
        a.dll = false;
        break;
    case kAnswerResourceYes:
        a.resource = true;
        break;
    case kAnswerResourceNo:
        // A dialog or a program without the edit window needs its script.
        a.resource = a.dialog || !a.edit;
        break;
    case kAnswerDialogYes:
        a.dialog = true;
        a.resource = true;
        break;
    case kAnswerDialogNo:
        a.dialog = false;
        break;
    case kAnswerEditYes:
        a.edit = true;
        break;
    case kAnswerEditNo:
        a.edit = false;
        a.resource = true;
        break;
    case kAnswerMdiYes:
        a.mdi = true;
        a.resource = true;
        a.dll = false;
        break;
    case kAnswerMdiNo:
        a.mdi = false;
        a.resource = false;
        break;
    default:
        break;
    }
}

std::string TemplateFolderFor(const TemplateAnswers &a) {
    // Later rows override earlier ones.
    std::string folder = "Pgm01";
    if (a.dll)
        folder = "Pgm05";
    if (a.dll && a.resource)
        folder = "Pgm06";
    if (a.dll && a.resource && !a.edit)
        folder = "Pgm08";
    if (!a.dll && a.resource)
        folder = "Pgm02";
    if (!a.dll && a.resource && !a.edit)
        folder = "Pgm07";
    if (!a.dll && a.dialog)
        folder = "Pgm04";
    if (!a.dll && a.dialog && !a.edit)
        folder = "Pgm03";
    if (!a.dll && a.mdi)
        folder = "Pgm11";
    if (!a.dll && a.mdi && !a.edit)
        folder = "Pgm10";
    return folder;
}

std::string CleanProjectName(const std::string &typed) {
    std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::size_t last = typed.find_last_not_of(" \t");
    return typed.substr(first, last - first + 1);
}

NameProblem CheckProjectName(const std::string &name) {
    if (name.empty())
        return NameProblem::Empty;
    if (name.size() > kMaxProjectName)
        return NameProblem::TooLong;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || std::string("\\/:*?\"<>|").find(c) != std::string::npos)
            return NameProblem::InvalidCharacters;
    }
    // Windows drops trailing dots and blanks, so the folder would not carry the name.
    if (name.find("..") != std::string::npos || name.back() == '.' || name.back() == ' ')
        return NameProblem::InvalidCharacters;
    if (IsDeviceName(name))
        return NameProblem::ReservedName;
    return NameProblem::None;
}

std::string LocationFolder(const std::string &typed) {
    if (typed.empty() || typed.back() == '\\')
        return typed;
    return typed + "\\";
}

CreatePlan PlanCreate(const CreateRequest &request) {
    CreatePlan plan;
    plan.name = CleanProjectName(request.typedName);
    if (plan.name.size() > kMaxProjectName)
        plan.name.resize(kMaxProjectName); // the edit holds no more; a longer text is cut as it is read
    switch (CheckProjectName(plan.name)) {
    case NameProblem::None:
        break;
    case NameProblem::Empty:
        plan.refusal = CreateRefusal::NoName;
        return plan;
    default:
        plan.refusal = CreateRefusal::InvalidName;
        return plan;
    }
    plan.location = LocationFolder(CleanProjectName(request.typedLocation));
    if (plan.location.empty()) {
        plan.refusal = CreateRefusal::NoLocation;
        return plan;
    }
    // An existing pointer file may hold a saved build and bookmarks: never written over.
    if (request.pointerFileExists && request.pointerFileExists(plan.name)) {
        plan.refusal = CreateRefusal::PointerExists;
        return plan;
    }
    plan.projectFolder = plan.location + plan.name + "\\";
    plan.pointerText = ComposeWizardPointerText(plan.name, plan.projectFolder);
    plan.pointerOnly = request.pointerOnlyChecked;
    if (plan.pointerOnly)
        return plan;
    switch (request.way) {
    case WizardWay::WithTemplates:
        // The user asked for the folder and the pointer file alone.
        plan.folderOnly = request.folderOnly;
        plan.templateRoute = !plan.folderOnly;
        return plan;
    case WizardWay::UserTemplate:
        plan.templateRoute = true;
        return plan;
    case WizardWay::StepByStep:
        plan.emptyFiles.push_back(plan.name + ".asm");
        return plan;
    case WizardWay::BlankFiles:
    case WizardWay::PointerOnly:
        break;
    }
    const BlankChoice &b = request.blanks;
    if (!b.Any()) {
        plan.refusal = CreateRefusal::NothingChosen;
        plan.pointerText.clear(); // nothing at all is written
        return plan;
    }
    const struct {
        bool chosen;
        const char *extension;
    } files[] = {{b.asmFile, ".asm"}, {b.rcFile, ".rc"}, {b.incFile, ".inc"}, {b.defFile, ".def"}};
    for (const auto &f : files)
        if (f.chosen)
            plan.emptyFiles.push_back(plan.name + f.extension);
    plan.library = b.library;
    plan.libraryResource = b.library && b.rcFile;
    return plan;
}

namespace {

struct Token {
    const char *text;
    std::size_t length;
    const std::string *value;
};

std::string Expand(const std::string &text, const Token *tokens, std::size_t count) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Token *hit = nullptr;
        for (std::size_t t = 0; t < count && !hit; ++t)
            if (tokens[t].value && MatchesAt(text, i, tokens[t].text))
                hit = &tokens[t];
        if (hit) {
            out += *hit->value;
            i += hit->length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

std::string ExpandPlaceholders(const std::string &text, const std::string &projectName, const std::string &rootFolder,
                               const std::string &masmFolder) {
    const Token tokens[] = {{"xxxx", 4, &projectName}, {"\\VantorDir\\", 11, &rootFolder}, {"\\PellDir\\", 9, &masmFolder}};
    return Expand(text, tokens, 3);
}

std::string ExpandFolderPlaceholders(const std::string &text, const std::string &rootFolder,
                                     const std::string &masmFolder) {
    const Token tokens[] = {{"\\VantorDir\\", 11, &rootFolder}, {"\\PellDir\\", 9, &masmFolder}};
    return Expand(text, tokens, 2);
}

std::string TemplateCopyName(const std::string &templateFile, const std::string &projectName) {
    std::size_t dot = templateFile.rfind('.');
    if (dot == std::string::npos || dot + 1 >= templateFile.size())
        return templateFile;
    std::string extension = templateFile.substr(dot);
    for (char &c : extension)
        c = Lower(c);
    char first = extension[1];
    if (first == 'a' || first == 'r' || first == 'i' || first == 'd')
        return projectName + extension;
    return templateFile;
}

bool HoldsAsmFile(const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        if (name.size() >= 3 && name[0] != '.' && Lower(name[name.size() - 3]) == 'a')
            return true;
    }
    return false;
}

TemplateContents InspectTemplate(const std::vector<std::string> &names) {
    TemplateContents contents;
    for (const std::string &name : names) {
        if (name.size() < 3 || name[0] == '.')
            continue;
        char letter = name[name.size() - 3];
        if (letter == '.')
            letter = name[name.size() - 2];
        switch (Lower(letter)) {
        case 'a':
            contents.mainModule = true;
            break;
        case 'd':
            contents.definition = true;
            break;
        case 'r':
            contents.resource = true;
            break;
        default:
            break;
        }
    }
    return contents;
}

} // namespace vantor
