#include "custom/code_insertion.h"

#include <cstdio>

#include "core/settings.h"

namespace vantor {

const char kUserCodeFile[] = "Res\\UserCode.wrd";
const char kUserCodeSection[] = "UserCode";
const char kSeparateWindowQuestion[] = "Would you like this code placed\r\n       in a separate Window?";
const char kRootToken[] = "PATHR";
const char kVantorToken[] = "\\VantorDir\\";
const char kPackageToken[] = "\\PellDir\\";

namespace {

constexpr int kUserCodeFirstId = 8501;
constexpr char kCommonTemplates[] = "Templates\\Common\\";
constexpr char kMdiTemplates[] = "Templates\\MDI\\";

struct Entry {
    int id;
    CodeActionKind kind;
    const char *folder;
    const char *file;
    bool fromProgramFolder;
    bool fillPathTokens;
};

const Entry kActions[] = {
    {6185, CodeActionKind::StartProgram, "Programs\\ButtonMaker\\", "ButtonMaker.exe", true, false},
    {6186, CodeActionKind::StartProgram, "Programs\\TabMaker\\", "TabMaker.exe", true, false},
    {6187, CodeActionKind::StartProgram, "Programs\\ToolbarMaker\\", "ToolbarMaker.exe", true, false},
    {6194, CodeActionKind::StartProgram, "Programs\\Calculator\\", "BrenkCalc.exe", true, false},
    {6188, CodeActionKind::InsertTemplate, kMdiTemplates, "MDIEdit.gen", false, true},
    {6189, CodeActionKind::StartProgram, kMdiTemplates, "MdiEditSample.exe", false, false},
    {6190, CodeActionKind::InsertTemplate, kMdiTemplates, "MDINoEdit.gen", false, true},
    {6191, CodeActionKind::StartProgram, kMdiTemplates, "MdiPlainSample.exe", false, false},
    {7501, CodeActionKind::IncludesDialog, "", "", false, false},
    {7502, CodeActionKind::InsertTemplate, kCommonTemplates, "RegClass.gen", false, false},
    {7503, CodeActionKind::InsertTemplate, kCommonTemplates, "OpenFile.gen", false, false},
    {7504, CodeActionKind::InsertTemplate, kCommonTemplates, "SaveFile.gen", false, false},
    {7505, CodeActionKind::InsertTemplate, kCommonTemplates, "CreateFileR.gen", false, false},
    {7506, CodeActionKind::InsertTemplate, kCommonTemplates, "CreateFileW.gen", false, false},
    {7507, CodeActionKind::InsertTemplate, kCommonTemplates, "ChooseFont.gen", false, false},
    {7508, CodeActionKind::InsertTemplate, kCommonTemplates, "ChooseColor.gen", false, false},
    {7509, CodeActionKind::InsertTemplate, kCommonTemplates, "FindReplace.gen", false, false},
    {7510, CodeActionKind::InsertTemplate, kCommonTemplates, "PageSetupDlg.gen", false, false},
    {7511, CodeActionKind::InsertTemplate, kCommonTemplates, "PrintDlg.gen", false, false},
    {7512, CodeActionKind::InsertTemplate, kCommonTemplates, "Working example of all the above.gen", false, false},
    {7513, CodeActionKind::StartProgram, kCommonTemplates, "DlgSamples.exe", false, false},
};

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(const std::string &text, std::size_t at, const std::string &token) {
    for (std::size_t i = 0; i < token.size(); ++i)
        if (Fold(text[at + i]) != Fold(token[i]))
            return false;
    return true;
}

} // namespace

CodeAction CodeActionFor(int id) {
    CodeAction action;
    if (id >= kUserCodeFirstId && id < kUserCodeFirstId + kUserCodeEntries) {
        action.kind = CodeActionKind::UserCode;
        action.relativePath = kUserCodeFile;
        action.userCodeNumber = id - kUserCodeFirstId + 1;
        return action;
    }
    for (const Entry &e : kActions) {
        if (e.id != id)
            continue;
        action.kind = e.kind;
        action.relativePath = std::string(e.folder) + e.file;
        action.fromProgramFolder = e.fromProgramFolder;
        action.fillPathTokens = e.fillPathTokens;
        break;
    }
    return action;
}

std::string UserCodeKey(int number) {
    char key[16];
    std::snprintf(key, sizeof key, "1u%02d", number);
    return key;
}

std::string UserCodeInsertion(const std::string &value) {
    return value.substr(0, kUserCodeMaxLength) + "\r";
}

std::string TemplateText(const std::string &bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

std::string PackageFolderFor(const std::string &binFolder, const std::string &programFolder) {
    return FolderIsSet(binFolder) ? binFolder : programFolder;
}

std::vector<PathToken> MdiPathTokens(const std::string &rootFolder, const std::string &packageFolder) {
    return {{kRootToken, rootFolder}, {kVantorToken, rootFolder}, {kPackageToken, packageFolder}};
}

std::vector<std::size_t> PlanTokenReplacements(const std::string &text, const std::string &token,
                                               std::size_t replacementLength) {
    std::vector<std::size_t> plan;
    if (token.empty())
        return plan;
    // Walk the original text; each earlier replacement shifts later positions by the same amount.
    const long long shift = static_cast<long long>(replacementLength) - static_cast<long long>(token.size());
    std::size_t at = 0;
    while (at + token.size() <= text.size()) {
        if (!MatchesAt(text, at, token)) {
            ++at;
            continue;
        }
        plan.push_back(static_cast<std::size_t>(static_cast<long long>(at) +
                                                shift * static_cast<long long>(plan.size())));
        at += token.size();
    }
    return plan;
}

std::string ReplaceTokenInText(std::string text, const std::string &token, const std::string &replacement) {
    for (std::size_t at : PlanTokenReplacements(text, token, replacement.size()))
        text.replace(at, token.size(), replacement);
    return text;
}

} // namespace vantor
