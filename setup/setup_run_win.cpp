#include "setup/setup_run_win.h"

#include "app/prompt.h"
#include "app/settings.h"
#include "app/settings_win.h"
#include "setup/setup_files_win.h"
#include "setup/setup_rules.h"
#include "setup/setup_texts.h"

namespace vantor {
namespace {

void WriteFolder(int index, const std::string &text) {
    WriteStringSetting(kFolderValueNames[index], text.c_str(), static_cast<DWORD>(text.size()));
}

bool Exists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int Tell(const char *text, UINT flags) {
    return Prompts().Message(nullptr, text, kSetupCaption, flags);
}

// Loads a file, rewrites it and saves it when the text changed.
template <typename Rewrite> bool RewriteFile(const std::string &path, Rewrite rewrite) {
    std::string text;
    if (!LoadTextFile(path, &text))
        return false;
    std::string changed = rewrite(text);
    return changed == text || SaveTextFile(path, changed);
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
        std::string bytes;
        if (!ReadFileBytes(source + e.name, &bytes) || !SaveTextFile(root + "include\\" + e.name, bytes))
            return false;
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

bool RewriteSources(const SetupFolders &folders, PathOption option, SetupProgress &progress, FolderNameList *names) {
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
            for (const FolderEntry &file : files) {
                SourceKind kind = file.folder ? SourceKind::None : SourceKindOf(file.name);
                if (kind == SourceKind::None)
                    continue;
                progress.Detail(sub + "\r\n" + file.name);
                bool ok = RewriteFile(sub + file.name, [&](const std::string &text) {
                    return RewriteSourceText(text, kind, option, folders);
                });
                if (!ok)
                    return false;
            }
        }
    }
    return true;
}

bool RewritePointerFiles(const SetupFolders &folders, const FolderNameList &names, SetupProgress &progress) {
    progress.Status(kStatusPointers);
    const std::string pointers = folders.root + "Pointers\\";
    std::vector<FolderEntry> entries;
    ListFolder(pointers, &entries);
    for (const FolderEntry &entry : entries) {
        if (entry.folder || entry.name[0] == '.')
            continue;
        progress.Detail(pointers + "\r\n" + entry.name);
        bool ok = RewriteFile(pointers + entry.name, [&](const std::string &text) {
            return RewritePointerText(text, entry.name, names, folders);
        });
        if (!ok)
            return false;
    }
    return true;
}

bool RewriteRebuildBatch(const SetupFolders &folders, const std::string &rootWithoutDrive) {
    return RewriteFile(folders.root + "Programs\\Vantor\\Vantor.bat",
                       [&](const std::string &) { return RebuildBatchText(rootWithoutDrive, folders.masm); });
}

SetupOutcome RunSetup(const SetupRequest &request, SetupProgress &progress) {
    if (IsSetupFolder(request.currentFolder)) {
        Prompts().Message(request.owner, kWrongFolderText, kSetupCaption, MB_ICONERROR | MB_SYSTEMMODAL);
        return SetupOutcome::WrongFolder;
    }
    progress.Status(kStatusChecking);
    SetupFolders folders;
    folders.root = RootFolderOf(request.currentFolder);
    const std::string rootWithoutDrive = RootWithoutDrive(request.currentFolder);
    const std::string &root = folders.root;
    WriteFolder(kRootDir, root);
    WriteFolder(kBackDir, root + "Backup\\");
    WriteFolder(kBinDir, root + "Bin\\");
    WriteFolder(kProjDir, root + "Projects\\");
    WriteFolder(kIncDir, root + "include\\");

    progress.Status(kStatusHelp);
    for (const std::string &drive : request.searchRoots) {
        progress.Detail(drive);
        std::string help = FindFileInTree(drive, "Win32.hlp");
        if (!help.empty()) {
            WriteFolder(kHelpFile, help);
            break;
        }
    }

    bool keepWindowsInc = false;
    if (Exists(root + "Include\\windows.inc"))
        keepWindowsInc = Tell(kReplaceWindowsIncText, MB_YESNO) == IDNO;

    progress.Status(kStatusMasm);
    std::string includeSource;
    MasmSearch found = MasmSearch::NotFound;
    for (const std::string &drive : request.searchRoots) {
        progress.Detail(drive);
        found = FindMasm32(drive, &folders.masm, &includeSource);
        if (found != MasmSearch::NotFound)
            break;
    }
    // Nothing later can work without the package: say so as for a failed copy.
    if (found != MasmSearch::Found) {
        Tell(kCopyFailedText, MB_OK);
        return SetupOutcome::CopyFailed;
    }

    CreateDirectoryA((root + "Backup\\").c_str(), nullptr); // an existing folder is fine
    CreateDirectoryA((root + "Registry\\").c_str(), nullptr);
    WriteFolder(kBinDir, folders.masm);

    if (!keepWindowsInc) {
        CreateDirectoryA((root + "include\\").c_str(), nullptr);
        CreateDirectoryA((root + "Projects\\").c_str(), nullptr);
        progress.Status(kStatusCopying);
        if (!CopyWindowsInc(includeSource, root)) {
            Tell(kCopyFailedText, MB_OK);
            return SetupOutcome::CopyFailed;
        }
    }

    progress.Status(kStatusUpdating);
    FolderNameList names;
    if (!RewriteSources(folders, request.option, progress, &names) || !RewritePointerFiles(folders, names, progress))
        return SetupOutcome::RewriteStopped;
    Tell(keepWindowsInc ? kDoneKeptText : kDoneCopiedText, MB_OK);
    RewriteRebuildBatch(folders, rootWithoutDrive); // after the message, as the editor's own build is optional
    return SetupOutcome::Done;
}

} // namespace vantor
