// The new-project wizard's decisions as plain data: which template the answers
// pick, how the answers push each other, whether a typed name may become a
// folder, what Create writes, and how template files are renamed and filled in.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vantor {

// How the project is made: the menu command's way, or one of the two buttons of dialog 7024.
enum class WizardWay { WithTemplates = 1, BlankFiles = 2, PointerOnly = 3, UserTemplate, StepByStep };

inline constexpr char kNeedProjectName[] = "You Must Enter A Project Name.";
inline constexpr char kPointerFileExists[] = "The Project Pointer File Already Exists.";
inline constexpr char kProjectFolderProblem[] = "There Was A Problem Creating The Projects Folder.";
inline constexpr char kTemplatesCorrupted[] = "The Contents Of The Templates Folder Is Corrupted.";
inline constexpr char kTemplatesCaption[] = "Templates\\";
// A name that would not stay one folder inside the chosen location.
inline constexpr char kInvalidProjectName[] =
    "The Project Name Can Not Be Used As A Folder Name.\r\n\r\nDo not use \\ / : * ? \" < > | or ..";

inline constexpr char kTemplatesFolder[] = "Templates\\";
inline constexpr char kUserTemplatesFolder[] = "Templates\\User\\";
inline constexpr char kDllCallerTemplate[] = "BrenkCallDLL";
inline constexpr char kDllCallerBatch[] = "BrenkCallDLL.bat";
inline constexpr char kAddinSkeletonPath[] = "Addins\\AddinSkeleton\\AddinSkeleton.asm";

// The answers of dialog 7024; each pair of radio buttons is one flag.
struct TemplateAnswers {
    bool dll = false;
    bool resource = false;
    bool dialog = false;
    bool edit = true;
    bool mdi = false;
};

// Radio buttons of dialog 7024: YES ids are odd, NO the next even one.
inline constexpr int kAnswerDllYes = 501, kAnswerDllNo = 502, kAnswerResourceYes = 503, kAnswerResourceNo = 504,
                     kAnswerDialogYes = 505, kAnswerDialogNo = 506, kAnswerEditYes = 507, kAnswerEditNo = 508,
                     kAnswerMdiYes = 509, kAnswerMdiNo = 510, kAnswerPointerYes = 511, kAnswerPointerNo = 512;

// Records the clicked answer and applies the rules that tie the answers together.
void ApplyAnswerClick(TemplateAnswers &answers, int buttonId);
// The template folder name under "Templates\" for the answers ("Pgm01" ... "Pgm11").
std::string TemplateFolderFor(const TemplateAnswers &answers);

// The check boxes of dialog 7023.
struct BlankChoice {
    bool asmFile = false, rcFile = false, incFile = false, defFile = false, library = false;
    bool Any() const { return asmFile || rcFile || incFile || defFile || library; }
};

enum class NameProblem { None, Empty, TooLong, InvalidCharacters, ReservedName };

// The typed name without blanks around it (blanks inside are kept).
std::string CleanProjectName(const std::string &typed);
// Whether the name can be a pointer file's name and one folder below the
// location: no separators, drive colons, "..", characters Windows refuses in
// names, trailing dots or blanks, or device names such as CON and NUL.
NameProblem CheckProjectName(const std::string &name);
// The location with its trailing backslash ("" stays "").
std::string LocationFolder(const std::string &typed);

// What Create was given.
struct CreateRequest {
    WizardWay way = WizardWay::WithTemplates;
    std::string typedName;        // edit 401
    std::string typedLocation;    // edit 402
    bool pointerOnlyChecked = false; // check box 706 (dialog 7023)
    bool folderOnly = false;      // "Or Just Create a Folder and Pointer File:" YES (dialog 7024)
    BlankChoice blanks;           // check boxes 701 to 705 (dialog 7023)
    // Whether the named project already has a pointer file (asked only for a usable name).
    std::function<bool(const std::string &name)> pointerFileExists;
};

enum class CreateRefusal {
    None,
    NoName,        // "You Must Enter A Project Name."
    InvalidName,   // kInvalidProjectName
    NoLocation,    // no folder to create the project in
    PointerExists, // "The Project Pointer File Already Exists."
    NothingChosen, // blank files without any box checked: nothing is written
};

// What Create does, decided before anything is written.
struct CreatePlan {
    CreateRefusal refusal = CreateRefusal::None;
    std::string name;          // the project name
    std::string location;      // with backslash
    std::string projectFolder; // location + name + "\"
    std::string pointerText;   // the header line, written first
    bool pointerOnly = false;  // 706 checked: write the pointer file and close
    bool folderOnly = false;   // the pointer file and an empty project folder, no template files
    bool templateRoute = false;
    std::vector<std::string> emptyFiles; // file names to create empty (blank-files route)
    bool library = false;      // rewrite the pointer file with the library's saved build
    bool libraryResource = false; // the saved build gets an R1 entry
};
CreatePlan PlanCreate(const CreateRequest &request);

// Fills in a template's text: "xxxx" becomes the project name, "\VantorDir\"
// the root folder, "\PellDir\" the MASM32 folder. The search ignores case and
// goes on after each inserted text, so a name holding "xxxx" is put in once.
std::string ExpandPlaceholders(const std::string &text, const std::string &projectName, const std::string &rootFolder,
                               const std::string &masmFolder);
// Only the two folder tokens, for texts that are not a project's (the add-in skeleton).
std::string ExpandFolderPlaceholders(const std::string &text, const std::string &rootFolder,
                                     const std::string &masmFolder);
// The name a template file gets in the project: project name + extension for
// extensions beginning "a", "r", "i" or "d" (.asm, .rc, .inc, .def), else its own.
std::string TemplateCopyName(const std::string &templateFile, const std::string &projectName);

// What a user template folder holds, from the names in it.
struct TemplateContents {
    bool mainModule = false; // an .asm-like file
    bool definition = false; // extension beginning "d"
    bool resource = false;   // extension beginning "r"
};
// Listed by the user-templates dialog: a file whose third-last character is "a".
bool HoldsAsmFile(const std::vector<std::string> &names);
// The first letter of each file's extension ("Demo.asm" a, "x.rc" r).
TemplateContents InspectTemplate(const std::vector<std::string> &names);

} // namespace vantor
