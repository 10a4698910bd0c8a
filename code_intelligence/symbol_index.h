// The symbol index of a document: its own declarations, those of its project's other
// modules and those of every file they include, nested includes followed once each. The
// document's layer is rebuilt on every change; the rest is kept while the document's
// includes stay the same, and each include file's scan is cached by its size and time.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "code_intelligence/asm_declarations.h"
#include "code_intelligence/include_paths.h"

namespace vantor {

// Reads files for the index; the Win32 half reads the disk, tests a map.
class FileSource {
public:
    virtual ~FileSource() = default;
    // False when the file is not there; size and time identify its contents.
    virtual bool Stat(const std::string &path, std::uint64_t *size, std::uint64_t *time) = 0;
    virtual bool Read(const std::string &path, std::string *text) = 0;
};

// Scans of include and module files by path, reused while size and time stay.
class DeclarationCache {
public:
    std::shared_ptr<const FileDeclarations> Get(FileSource &source, const std::string &path);
    int Scans() const { return scans_; } // files scanned so far (not served from the cache)

private:
    struct Entry {
        std::uint64_t size = 0, time = 0;
        std::shared_ptr<const FileDeclarations> decls;
    };
    std::map<std::string, Entry> entries_;
    int scans_ = 0;
};

enum class FileOrigin : std::uint8_t { Document = 0, Project = 1, Include = 2 };

struct IndexedFile {
    std::string path;
    FileOrigin origin = FileOrigin::Include;
    std::shared_ptr<const FileDeclarations> decls;
};

struct SymbolRef {
    std::uint32_t file = 0;
    std::uint32_t symbol = 0;
    bool operator==(const SymbolRef &o) const { return file == o.file && symbol == o.symbol; }
};

// A set of files with their names sorted case-insensitively.
class SymbolLayer {
public:
    void Add(IndexedFile file);
    void Finish(); // sorts the names; call once after the last Add
    const std::vector<IndexedFile> &Files() const { return files_; }
    // Every symbol named name (any case), in file order.
    std::vector<SymbolRef> Find(std::string_view name) const;
    // The symbols whose names start with prefix (any case): [first, last) of Sorted().
    std::pair<std::size_t, std::size_t> PrefixRange(std::string_view prefix) const;
    struct Name {
        std::string_view name;
        SymbolRef ref;
    };
    const std::vector<Name> &Sorted() const { return names_; }
    std::vector<std::string> missing; // includes found nowhere, as "file(line): written"

private:
    std::vector<IndexedFile> files_;
    std::vector<Name> names_;
};

struct IndexRequest {
    std::string documentPath;
    std::shared_ptr<const std::string> documentText;
    std::vector<std::string> projectModules; // other sources of the project (paths)
    IncludeFolders folders;
};

// The document's layer (file 0 its own, then nothing) and the layer of everything else.
struct SymbolIndex {
    std::shared_ptr<const SymbolLayer> document;
    std::shared_ptr<const SymbolLayer> rest;
    std::vector<std::string> includeKeys; // the document's include lines, to know when rest is stale

    const Symbol &Get(const SymbolLayer &layer, SymbolRef ref) const {
        return layer.Files()[ref.file].decls->symbols[ref.symbol];
    }
};

// Builds the index; reuses previous.rest when the document's includes and the modules did
// not change. The cache keeps the scans of unchanged files.
SymbolIndex BuildSymbolIndex(const IndexRequest &request, FileSource &source, DeclarationCache &cache,
                             const SymbolIndex *previous);

// A symbol found by a query, with where it comes from.
struct FoundSymbol {
    const Symbol *symbol = nullptr;
    const IndexedFile *file = nullptr;
    int rank = 0; // 0 caret procedure's own, 1 document, 2 project, 3 includes
};

// The procedure of the document that holds line, or null.
const Symbol *ProcedureAtLine(const FileDeclarations &decls, int line, int *index = nullptr);

// The declaration name stands for, nearest first: the caret procedure's locals, parameters
// and labels, the document, the project, the includes; a definition before a PROTO or
// EXTERNDEF of the same rank. Null when nothing declares it.
FoundSymbol FindDeclaration(const SymbolIndex &index, std::string_view name, int caretLine);

// Follows `Name equ <Other>` aliases (a few steps) to the PROC, PROTO or MACRO they name.
FoundSymbol FindCallable(const SymbolIndex &index, std::string_view name, int caretLine);

struct Completion {
    std::string name;
    std::string kind; // SymbolKindName, or "keyword"
    int rank = 0;
};
// The names that start with prefix (any case), nearest first (the caret procedure's own,
// document, project, includes, keywords), alphabetical within each; one entry per name.
std::vector<Completion> CompleteNames(const SymbolIndex &index, std::string_view prefix, int caretLine,
                                      const std::vector<std::string> &keywords, std::size_t limit = 2000);

// After "a.b." : the fields of the structure that the last name is declared with.
std::vector<Completion> CompleteFields(const SymbolIndex &index, std::string_view path, int caretLine);

// The call the caret stands in on a line: "invoke Name, a, b" or "Macro a, b".
struct CallAtCaret {
    std::string name;
    int parameter = -1; // 0-based; -1 when the caret is not past the name's comma
    bool invoke = false;
};
CallAtCaret FindCallAtCaret(std::string_view line, int caretColumn);

// A parameter tip: the declaration split around the current parameter.
struct ParameterTip {
    std::string before, current, after;
    std::string file;
    int line = 0; // 0-based
};
bool MakeParameterTip(const SymbolIndex &index, const CallAtCaret &call, int caretLine, ParameterTip *tip);

// The name around a column of a line ("" when the column is not on one).
std::string WordAt(std::string_view line, int column, int *start = nullptr);
// The dotted expression that ends just before column ("wc.hIcon" for "mov wc.hIcon." at its end).
std::string DottedPathBefore(std::string_view line, int column);

} // namespace vantor
