// What each code-insertion command does, the user code keys, and the path tokens filled
// into inserted templates. Plain data only; the edit control and the shell are
// code_insertion_win.cpp.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace vantor {

enum class CodeActionKind {
    None,           // an id of the range with no action (the accelerators 8001, 8006, ...)
    StartProgram,   // a builder tool, the calculator or a sample program
    InsertTemplate, // a template file inserted at the selection
    IncludesDialog, // the includes and libraries dialog
    UserCode,       // one line of "Res\UserCode.wrd"
};

struct CodeAction {
    CodeActionKind kind = CodeActionKind::None;
    std::string relativePath;     // under the root folder
    bool fromProgramFolder = false; // start with the editor's folder as current directory
    bool fillPathTokens = false;    // the MDI templates
    int userCodeNumber = 0;         // 1-40 for UserCode
};

CodeAction CodeActionFor(int id);

constexpr int kUserCodeEntries = 40;
constexpr std::size_t kUserCodeMaxLength = 255;
extern const char kUserCodeFile[];    // "Res\UserCode.wrd"
extern const char kUserCodeSection[]; // "UserCode"
// "1u" and the number as two digits with a leading zero.
std::string UserCodeKey(int number);
// What a user code line puts in place of the selection: the value, cut to its limit, and a CR.
std::string UserCodeInsertion(const std::string &value);

// A template file's bytes as inserted: the text stops at a zero byte, as a C string would.
std::string TemplateText(const std::string &bytes);

extern const char kSeparateWindowQuestion[];

// The path tokens of templates and what replaces them.
struct PathToken {
    const char *token;
    std::string replacement;
};
extern const char kRootToken[];    // "PATHR"
extern const char kVantorToken[];  // "\VantorDir\"  (root folder)
extern const char kPackageToken[]; // "\PellDir\"    (assembler package folder)
// The package folder as the tokens use it: the stored "[Default Bin Dir.]", or the editor's
// own folder while that is not set.
std::string PackageFolderFor(const std::string &binFolder, const std::string &programFolder);
// The three replacements in the order they are made.
std::vector<PathToken> MdiPathTokens(const std::string &rootFolder, const std::string &packageFolder);

// Where each replacement of token goes, in the text as it stands at that step: the search
// ignores letter case and goes on after the text just put in, so a replacement that itself
// holds the token is not replaced again. Empty for an empty token.
std::vector<std::size_t> PlanTokenReplacements(const std::string &text, const std::string &token,
                                               std::size_t replacementLength);
// The same replacement made on a plain text.
std::string ReplaceTokenInText(std::string text, const std::string &token, const std::string &replacement);

} // namespace vantor
