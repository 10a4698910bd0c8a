#include "setup/setup_run_win.h"

#include <cstdlib>

#include "core/prompt.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "core/safe_write.h"
#include "setup/setup_changes.h"
#include "setup/setup_files_win.h"
#include "setup/setup_texts.h"

namespace vantor {
namespace {

void WriteFolder(int index, const std::string &text) {
    WriteStringSetting(kFolderValueNames[index], text.c_str(), static_cast<DWORD>(text.size()));
}

bool IsFolder(const std::string &path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// No folder value may be left naming a folder that is not there.
void DropMissingFolderValues() {
    for (int index : {kBackDir, kBinDir, kProjDir, kIncDir}) {
        std::string folder = ReadFolderSetting(index);
        if (!folder.empty() && !IsFolder(folder))
            DeleteSetting(kFolderValueNames[index]);
    }
}

// The copies and the log of this run.
struct Journal {
    std::string root;
    std::string backupFolder; // full path; made when the first copy is kept
    SetupChangeLog log;
};
Journal gJournal;

void StartJournal(const std::string &root) {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    gJournal = Journal{};
    gJournal.root = root;
    gJournal.backupFolder = root + SetupBackupFolder(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    char stamp[32];
    wsprintfA(stamp, "%04u-%02u-%02u %02u.%02u.%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
    gJournal.log.started = stamp;
}

bool MakeFoldersFor(const std::string &file) {
    for (std::size_t slash = file.find('\\', 3); slash != std::string::npos; slash = file.find('\\', slash + 1)) {
        std::string folder = file.substr(0, slash);
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

// A copy of the file as it was, before Setup changes it; false (with the reason) when
// none could be kept, and then the file is left alone.
bool KeepCopy(const std::string &path, const std::string &bytes, std::string *error) {
    if (gJournal.root.empty())
        return true; // a pass run on its own, outside a Setup run
    std::string copy = SetupBackupPath(gJournal.root, gJournal.backupFolder, path);
    WriteOutcome kept = MakeFoldersFor(copy) ? SafeWriteFile(copy, bytes) : WriteOutcome{kPathNotFound, "its folder could not be made"};
    if (!kept.ok()) {
        *error = "no copy could be kept in " + gJournal.backupFolder + " (" + kept.reason + ")";
        return false;
    }
    gJournal.log.backupFolder = gJournal.backupFolder;
    return true;
}

// Appends the run to Setup.log under the root; a log that cannot be written is reported.
void WriteJournal(SetupReport &report) {
    if (gJournal.root.empty())
        return;
    gJournal.log.failures = report.failures;
    const std::string path = gJournal.root + kSetupLogName;
    std::string text;
    ReadFileBytes(path, &text); // a first run has none
    std::string error;
    if (!SaveTextFile(path, text + SetupLogEntry(gJournal.log), &error))
        report.failures.push_back(path + ": " + error);
    gJournal = Journal{};
}

int Tell(HWND owner, const std::string &text, UINT flags) {
    return Prompts().Message(owner, text, kSetupCaption, flags);
}

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The editor's folder: the current one when it holds Vantor.exe, else one the user picks.
// Empty when there is none, after telling the user.
std::string EditorFolder(const SetupRequest &request) {
    std::string folder = WithBackslash(request.currentFolder);
    if (FileExists(folder + kEditorProgram))
        return folder;
    if (Tell(request.owner, NoEditorQuestion(folder), MB_YESNO | MB_ICONQUESTION) == IDYES &&
        Prompts().ChooseFolder(request.owner, kChooseEditorTitle, &folder)) {
        folder = WithBackslash(folder);
        if (FileExists(folder + kEditorProgram))
            return folder;
        Tell(request.owner, NotEditorFolderText(folder), MB_OK | MB_ICONERROR);
        return {};
    }
    Tell(request.owner, kWrongFolderText, MB_ICONERROR | MB_SYSTEMMODAL);
    return {};
}

// The folders of the PATH that hold an ml.exe.
std::vector<std::string> ToolFoldersOnPath() {
    DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    std::string path(size, '\0');
    DWORD n = size ? GetEnvironmentVariableA("PATH", &path[0], size) : 0;
    path.resize(n < size ? n : 0);
    std::vector<std::string> folders;
    for (const std::string &folder : PathFolders(path))
        if (FileExists(folder + "ml.exe"))
            folders.push_back(folder);
    return folders;
}

// Finds the package: the user's choice, else the likely places, else a walk of the drives (which
// also looks for the help file, so the drives are walked once at most).
bool FindPackage(const SetupRequest &request, SetupProgress &progress, std::string *masm, std::string *include,
                 SetupReport *report) {
    progress.Status(kStatusMasm);
    if (!request.masmFolder.empty()) {
        std::string chosen = WithBackslash(request.masmFolder);
        report->searched.push_back(chosen);
        report->masmChosen = true;
        progress.Detail(chosen);
        std::string wow = IsMasmFolder(chosen, include) ? *include + "wow32.inc" : FindFileInTree(chosen, "wow32.inc");
        if (wow.empty())
            return false;
        *masm = chosen;
        *include = wow.substr(0, wow.rfind('\\') + 1);
        return true;
    }
    std::string stored = ReadFolderSetting(kBinDir);
    for (const std::string &candidate : MasmCandidates(stored, request.searchRoots, ToolFoldersOnPath())) {
        report->searched.push_back(candidate);
        progress.Detail(candidate);
        if (IsMasmFolder(candidate, include)) {
            *masm = candidate;
            return true;
        }
    }
    DriveWalk walk;
    walk.wantMasm = true;
    walk.wantHelp = true;
    walk.visit = [&](const std::string &folder) { return progress.Walking(folder); };
    for (const std::string &drive : request.searchRoots) {
        report->searched.push_back(drive + " (every folder)");
        WalkDrive(drive, &walk); // a drive that cannot be listed is passed over
        if (walk.cancelled || walk.Done())
            break;
    }
    report->searchCancelled = walk.cancelled;
    report->helpFile = walk.helpFile;
    if (walk.masmFolder.empty())
        return false;
    *masm = walk.masmFolder;
    *include = walk.includeSource;
    return true;
}

// Win32.hlp in the likely places: the package, the editor's folder and the system's help folder.
std::string FindHelpFile(const std::string &masm, const std::string &root, SetupProgress &progress) {
    progress.Status(kStatusHelp);
    for (const std::string &folder : {masm, root}) {
        progress.Detail(folder);
        std::string help = FindFileInTree(folder, "Win32.hlp");
        if (!help.empty())
            return help;
    }
    char windows[MAX_PATH] = {};
    UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    if (n && n < MAX_PATH) {
        std::string help = WithBackslash(windows) + "Help\\Win32.hlp";
        if (FileExists(help))
            return help;
    }
    return {};
}

// Loads a file, rewrites it and saves it when the text changed; a failure is reported by name.
template <typename Rewrite> void RewriteFile(const std::string &path, Rewrite rewrite, SetupReport *report) {
    std::string text, error;
    if (!LoadTextFile(path, &text, &error)) {
        report->failures.push_back(path + ": " + error);
        return;
    }
    std::string changed = rewrite(text);
    if (changed == text)
        return;
    if (!KeepCopy(path, text, &error)) {
        report->failures.push_back(path + ": " + error);
        return;
    }
    if (SaveTextFile(path, changed, &error)) {
        ++report->filesChanged;
        gJournal.log.changed.push_back(path);
    } else {
        report->failures.push_back(path + ": " + error);
    }
}

// Copies every windows.inc of the include source folder into the root's include\.
// False when the folder cannot be listed or nothing was copied.
bool CopyWindowsInc(const std::string &source, const std::string &root) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(source, &entries))
        return false;
    bool copied = false;
    for (const FolderEntry &e : entries) {
        if (e.folder || !IsWindowsIncName(e.name))
            continue;
        std::string bytes, old, error;
        const std::string target = root + "include\\" + e.name;
        if (!ReadFileBytes(source + e.name, &bytes))
            return false;
        // The copy it replaces is kept like every other file Setup changes.
        if (ReadFileBytes(target, &old) && old != bytes && !KeepCopy(target, old, &error))
            return false;
        if (!SaveTextFile(target, bytes))
            return false;
        if (old != bytes)
            gJournal.log.changed.push_back(target);
        copied = true;
    }
    return copied;
}

} // namespace

std::vector<std::string> FixedDriveRoots() {
    std::string letters = FixedDriveLetters(GetLogicalDrives(), [](char letter) {
        char root[] = {letter, ':', '\\', '\0'};
        return GetDriveTypeA(root) == DRIVE_FIXED;
    });
    std::vector<std::string> roots;
    for (char letter : letters)
        roots.push_back(std::string(1, letter) + ":\\");
    return roots;
}

void RewriteSources(const SetupFolders &folders, PathOption option, SetupProgress &progress, FolderNameList *names,
                    SetupReport *report) {
    struct Area {
        const char *folder;
        const char *status;
    };
    const Area areas[] = {
        {"Programs\\", kStatusPrograms}, {"Projects\\", kStatusProjects}, {"Addins\\", kStatusAddins}};
    for (const Area &area : areas) {
        progress.Status(area.status);
        std::vector<FolderEntry> entries;
        ListFolder(folders.root + area.folder, &entries); // a missing folder has nothing to rewrite
        for (const FolderEntry &entry : entries) {
            if (entry.name[0] == '.')
                continue;
            names->insert(entry.name);
            if (!entry.folder)
                continue;
            std::string sub = folders.root + area.folder + entry.name + "\\";
            std::vector<FolderEntry> files;
            ListFolder(sub, &files);
            FolderNameList own;
            for (const FolderEntry &file : files)
                if (!file.folder)
                    own.insert(file.name);
            OwnFileTest isOwn = [&own](const std::string &name) { return own.count(name) != 0; };
            for (const FolderEntry &file : files) {
                SourceKind kind = file.folder ? SourceKind::None : SourceKindOf(file.name);
                if (kind == SourceKind::None)
                    continue;
                progress.Detail(sub + "\r\n" + file.name);
                RewriteFile(
                    sub + file.name,
                    [&](const std::string &text) { return RewriteSourceText(text, kind, option, folders, isOwn); },
                    report);
            }
        }
    }
}

void RewritePointerFiles(const SetupFolders &folders, const FolderNameList &names, SetupProgress &progress,
                         SetupReport *report) {
    progress.Status(kStatusPointers);
    const std::string pointers = folders.root + "Pointers\\";
    std::vector<FolderEntry> entries;
    ListFolder(pointers, &entries);
    for (const FolderEntry &entry : entries) {
        if (entry.folder || entry.name[0] == '.')
            continue;
        progress.Detail(pointers + "\r\n" + entry.name);
        RewriteFile(
            pointers + entry.name,
            [&](const std::string &text) { return RewritePointerText(text, entry.name, names, folders); }, report);
    }
}

void RewriteRebuildBatch(const SetupFolders &folders, const std::string &rootWithoutDrive, SetupReport *report) {
    const std::string batch = folders.root + "Programs\\Vantor\\Vantor.bat";
    if (!FileExists(batch))
        return; // an install without the editor's own sources has no batch
    RewriteFile(
        batch, [&](const std::string &) { return RebuildBatchText(rootWithoutDrive, folders.masm); }, report);
}

SetupOutcome RunSetup(const SetupRequest &request, SetupProgress &progress, SetupReport *reportOut) {
    SetupReport localReport;
    SetupReport &report = reportOut ? *reportOut : localReport;
    report = SetupReport{};

    SetupFolders folders;
    folders.root = EditorFolder(request);
    if (folders.root.empty())
        return SetupOutcome::WrongFolder;
    const std::string &root = folders.root;
    const std::string rootWithoutDrive = RootWithoutDrive(root);
    StartJournal(root);

    progress.Status(kStatusChecking);
    CreateDirectoryA((root + "Backup\\").c_str(), nullptr); // an existing folder is fine
    CreateDirectoryA((root + "Registry\\").c_str(), nullptr);
    WriteFolder(kRootDir, root);
    WriteFolder(kBackDir, root + "Backup\\");
    if (IsFolder(root + "Bin\\"))
        WriteFolder(kBinDir, root + "Bin\\");
    WriteFolder(kProjDir, root + "Projects\\");
    WriteFolder(kIncDir, root + "include\\");

    std::string includeSource;
    if (!FindPackage(request, progress, &folders.masm, &includeSource, &report)) {
        DropMissingFolderValues();
        Tell(request.owner, MasmMissingText(report), MB_OK | MB_ICONWARNING);
        return SetupOutcome::MasmMissing;
    }
    report.masmFolder = folders.masm;
    WriteFolder(kBinDir, folders.masm);

    if (report.helpFile.empty())
        report.helpFile = FindHelpFile(folders.masm, root, progress);
    if (!report.helpFile.empty())
        WriteFolder(kHelpFile, report.helpFile);

    bool keepWindowsInc = false;
    if (FileExists(root + "Include\\windows.inc"))
        keepWindowsInc = Tell(nullptr, kReplaceWindowsIncText, MB_YESNO) == IDNO;
    report.windowsIncKept = keepWindowsInc;

    if (!keepWindowsInc) {
        CreateDirectoryA((root + "include\\").c_str(), nullptr);
        CreateDirectoryA((root + "Projects\\").c_str(), nullptr);
        progress.Status(kStatusCopying);
        if (!CopyWindowsInc(includeSource, root)) {
            DropMissingFolderValues();
            WriteJournal(report);
            Tell(nullptr, kCopyFailedText, MB_OK);
            return SetupOutcome::CopyFailed;
        }
        report.windowsIncCopied = true;
    }

    progress.Status(kStatusUpdating);
    FolderNameList names;
    RewriteSources(folders, request.option, progress, &names, &report);
    RewritePointerFiles(folders, names, progress, &report);
    // Before the message, so that a batch that could not be written is named in it.
    RewriteRebuildBatch(folders, rootWithoutDrive, &report);
    DropMissingFolderValues();
    WriteJournal(report);
    Tell(nullptr, SetupReportText(report, keepWindowsInc ? kDoneKeptText : kDoneCopiedText),
         report.failures.empty() ? MB_OK : MB_OK | MB_ICONWARNING);
    return report.failures.empty() ? SetupOutcome::Done : SetupOutcome::DoneWithFailures;
}

} // namespace vantor
