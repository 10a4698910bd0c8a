/*
 * Keeps declarations of assembly sources in two name-sorted layers, one for the open document and
 * one for the files around it, and answers name lookups, completions and parameter tips from them.
 * BuildSymbolIndex scans the document text, lets Builder walk the includes through
 * DeclarationCache, and finishes each layer before a query may read it. Queries rank a match by
 * its distance from the caret, and the lowest number wins. Layer names and found symbols point
 * into the scanned FileDeclarations, so an index must be kept alive while such results are in use.
 */
#include "code_intelligence/symbol_index.h"

#include <algorithm>
#include <functional>
#include <set>

namespace vantor {
namespace {

// Bounds the recursion between Includes and File, which the visited set does not do for a long
// chain of different files. The document starts at 0, so a file 65 levels down is still added, but
// its own includes are not read.
constexpr int kMaxIncludeDepth = 64;
// Ends alias loops such as A naming B and B naming A: after eight lookups the search gives up
// empty. A chain can thus hold seven aliases before its target.
constexpr int kMaxAliasSteps = 8;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Case-insensitive order of names; ties keep their file order.
int CompareNames(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    // When one name begins the other, the shorter sorts first: "Get" before "GetDC". PrefixRange
    // needs this, because names with a given prefix then follow its lower bound without a gap.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool StartsWith(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(name[i]) != Lower(prefix[i]))
            return false;
    return true;
}

bool IsDefinition(SymbolKind k) {
    return k != SymbolKind::Prototype && k != SymbolKind::Extern;
}

// The last word of a type ("PTR RECT" -> "RECT", "DWORD ?" -> "DWORD").
std::string_view TypeName(std::string_view type) {
    std::string_view best;
    std::size_t i = 0;
    while (i < type.size()) {
        if (!IsNameChar(type[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < type.size() && IsNameChar(type[i]))
            ++i;
        std::string_view w = type.substr(start, i - start);
        if (!SameName(w, "ptr") && !SameName(w, "near") && !SameName(w, "far"))
            best = w;
        if (i < type.size() && type[i] == '<')
            break;
    }
    return best;
}

// Fills one layer depth-first: File adds a file and calls Includes, which resolves the include
// lines and calls File again. The visited set spans all calls, so one Builder must serve the whole
// layer. It keeps references, so its arguments have to outlive it.
class Builder {
public:
    Builder(const IndexRequest &r, FileSource &s, DeclarationCache &c, SymbolLayer &layer)
        : request_(r), source_(s), cache_(c), layer_(layer) {}

    void Includes(const FileDeclarations &decls, const std::string &fromPath, int depth) {
        if (depth > kMaxIncludeDepth)
            return;
        const std::string folder = IncludeFolderOf(fromPath);
        for (const IncludeLine &inc : decls.includes) {
            std::string found;
            for (const std::string &candidate : IncludeCandidates(inc.path, folder, request_.folders)) {
                std::uint64_t size, time;
                // The first candidate that exists wins, so the order from IncludeCandidates
                // decides between files of the same name.
                if (source_.Stat(candidate, &size, &time)) {
                    found = candidate;
                    break;
                }
            }
            if (found.empty()) {
                // Lines are stored from 0 and shown from 1: line value 4 in a.asm naming x.inc
                // gives "a.asm(5): x.inc".
                layer_.missing.push_back(fromPath + "(" + std::to_string(inc.line + 1) + "): " + inc.path);
                continue;
            }
            File(found, FileOrigin::Include, depth + 1);
        }
    }

    void File(const std::string &path, FileOrigin origin, int depth) {
        if (!visited_.insert(PathKey(path)).second)
            return; // each file once: this also ends include cycles
        auto decls = cache_.Get(source_, path);
        if (!decls)
            return;
        // Added before its own includes are followed, so an including file precedes what it brings
        // in, and equal names keep that order in the sorted list.
        layer_.Add({path, origin, decls});
        Includes(*decls, path, depth);
    }

    // Marks a path without adding it: a later include that leads to it is then skipped by File.
    void Visit(const std::string &path) { visited_.insert(PathKey(path)); }

private:
    const IndexRequest &request_;
    FileSource &source_;
    DeclarationCache &cache_;
    SymbolLayer &layer_;
    std::set<std::string> visited_;
};

// Builds the fingerprint that decides whether an older rest layer may still fit. The letter in
// front keeps includes, modules and folders apart. Order counts too: swapping two include lines
// changes the fingerprint and forces a rebuild.
std::vector<std::string> RestKeys(const IndexRequest &r, const FileDeclarations &doc) {
    std::vector<std::string> keys;
    keys.push_back(PathKey(r.documentPath));
    for (const IncludeLine &inc : doc.includes)
        keys.push_back("i" + LowerName(inc.path));
    for (const std::string &m : r.projectModules)
        keys.push_back("m" + PathKey(m));
    for (const std::string *f : {&r.folders.project, &r.folders.defaultInc, &r.folders.masmInclude})
        keys.push_back("f" + PathKey(*f));
    return keys;
}

// True while every file of the layer still has the size and time it was scanned with.
bool Unchanged(const SymbolLayer &layer, FileSource &source, DeclarationCache &cache) {
    // Comparing pointers is enough: the cache returns the same object while size and time stay, a
    // new one after a rescan, and null for a file that is gone. A rescan made here is kept in the
    // cache for the rebuild that follows.
    for (const IndexedFile &f : layer.Files())
        if (cache.Get(source, f.path) != f.decls)
            return false;
    return true;
}

struct Candidate {
    FoundSymbol found;
    int score = 0;
};

// Visits every declaration of name with its rank; skips what the caret cannot see.
void ForEachDeclaration(const SymbolIndex &index, std::string_view name, int caretLine,
                        const std::function<void(const FoundSymbol &, int score)> &visit) {
    int procIndex = -1;
    // procIndex stays -1 when the caret is in no procedure, and then names that belong to one fail
    // the parent test below.
    if (index.document && !index.document->Files().empty())
        ProcedureAtLine(*index.document->Files()[0].decls, caretLine, &procIndex);
    for (const SymbolLayer *layer : {index.document.get(), index.rest.get()}) {
        if (!layer)
            continue;
        for (SymbolRef ref : layer->Find(name)) {
            const IndexedFile &file = layer->Files()[ref.file];
            const Symbol &s = file.decls->symbols[ref.symbol];
            int rank = file.origin == FileOrigin::Document ? 1 : file.origin == FileOrigin::Project ? 2 : 3;
            const bool scoped =
                s.kind == SymbolKind::Local || s.kind == SymbolKind::Parameter || (s.kind == SymbolKind::Label && s.parent >= 0);
            int sub = IsDefinition(s.kind) ? 0 : 1;
            if (s.kind == SymbolKind::Field) {
                sub = 3;
            } else if (scoped) {
                if (file.origin != FileOrigin::Document || s.parent != procIndex)
                    continue; // another procedure's own names are out of sight
                rank = 0;
            }
            // The factor 4 leaves room for sub values 0 to 3, so distance outweighs kind. A PROTO
            // in the document scores 1 * 4 + 1 = 5 and beats a PROC from an include at 3 * 4 + 0 =
            // 12.
            visit({&s, &file, rank}, rank * 4 + sub);
        }
    }
}

} // namespace

// Asks for size and time on each call, so a deleted file gives null even while its old entry
// remains. Nothing here is locked, so a cache must stay with one thread at a time.
std::shared_ptr<const FileDeclarations> DeclarationCache::Get(FileSource &source, const std::string &path) {
    std::uint64_t size = 0, time = 0;
    if (!source.Stat(path, &size, &time))
        return nullptr;
    std::string key = PathKey(path);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.size == size && it->second.time == time)
        return it->second.decls;
    std::string text;
    if (!source.Read(path, &text))
        return nullptr;
    ++scans_;
    // The stamp was taken before the read. If the file changes in between, the entry carries the
    // older stamp, the next Stat differs and the file is scanned again.
    Entry e{size, time, std::make_shared<const FileDeclarations>(ScanDeclarations(text))};
    auto decls = e.decls;
    entries_[key] = std::move(e);
    return decls;
}

void SymbolLayer::Add(IndexedFile file) {
    files_.push_back(std::move(file));
}

// Rebuilds the name list from nothing. Each entry is a view of a string inside the declarations,
// which the shared pointers in files_ keep in place, so the views hold as long as the layer does.
void SymbolLayer::Finish() {
    names_.clear();
    std::size_t total = 0;
    for (const IndexedFile &f : files_)
        total += f.decls->symbols.size();
    names_.reserve(total);
    for (std::uint32_t fi = 0; fi < files_.size(); ++fi) {
        const auto &symbols = files_[fi].decls->symbols;
        for (std::uint32_t si = 0; si < symbols.size(); ++si)
            names_.push_back({symbols[si].name, {fi, si}});
    }
    // Entries went in by file and then by position, and a stable sort keeps that order for equal
    // names. Queries that take the first of equal scores depend on it.
    std::stable_sort(names_.begin(), names_.end(),
                     [](const Name &a, const Name &b) { return CompareNames(a.name, b.name) < 0; });
}

std::vector<SymbolRef> SymbolLayer::Find(std::string_view name) const {
    auto lo = std::lower_bound(names_.begin(), names_.end(), name,
                               [](const Name &a, std::string_view n) { return CompareNames(a.name, n) < 0; });
    std::vector<SymbolRef> out;
    for (; lo != names_.end() && CompareNames(lo->name, name) == 0; ++lo)
        out.push_back(lo->ref);
    return out;
}

std::pair<std::size_t, std::size_t> SymbolLayer::PrefixRange(std::string_view prefix) const {
    auto lo = std::lower_bound(names_.begin(), names_.end(), prefix,
                               [](const Name &a, std::string_view n) { return CompareNames(a.name, n) < 0; });
    auto hi = lo;
    while (hi != names_.end() && StartsWith(hi->name, prefix))
        ++hi;
    return {static_cast<std::size_t>(lo - names_.begin()), static_cast<std::size_t>(hi - names_.begin())};
}

SymbolIndex BuildSymbolIndex(const IndexRequest &request, FileSource &source, DeclarationCache &cache,
                             const SymbolIndex *previous) {
    SymbolIndex index;
    static const std::string kEmpty;
    const std::string &text = request.documentText ? *request.documentText : kEmpty;
    // Scanned on each build and not through the cache, because the text comes with the request and
    // may differ from the file on disk.
    auto docDecls = std::make_shared<const FileDeclarations>(ScanDeclarations(text));
    auto doc = std::make_shared<SymbolLayer>();
    doc->Add({request.documentPath, FileOrigin::Document, docDecls});
    doc->Finish();
    index.document = doc;
    index.includeKeys = RestKeys(request, *docDecls);

    // The key comparison comes first because it is cheap, while Unchanged asks the source about
    // the layer's files. On success both indexes share one rest layer, which stays const.
    if (previous && previous->rest && previous->includeKeys == index.includeKeys &&
        Unchanged(*previous->rest, source, cache)) {
        index.rest = previous->rest;
        return index;
    }
    auto rest = std::make_shared<SymbolLayer>();
    Builder builder(request, source, cache, *rest);
    // Keeps an include that leads back to the document from putting its symbols into the rest
    // layer a second time.
    builder.Visit(request.documentPath);
    for (const std::string &m : request.projectModules)
        builder.Visit(m); // a module that another one includes still counts as the project's
    builder.Includes(*docDecls, request.documentPath, 0);
    for (const std::string &m : request.projectModules) {
        auto decls = cache.Get(source, m);
        if (!decls)
            continue;
        rest->Add({m, FileOrigin::Project, decls});
        builder.Includes(*decls, m, 0);
    }
    rest->Finish();
    index.rest = rest;
    return index;
}

const Symbol *ProcedureAtLine(const FileDeclarations &decls, int line, int *index) {
    const Symbol *best = nullptr;
    int bestIndex = -1;
    for (std::size_t i = 0; i < decls.symbols.size(); ++i) {
        const Symbol &s = decls.symbols[i];
        if (s.line > line)
            break;
        if (s.kind != SymbolKind::Procedure)
            continue;
        // A PROC without its ENDP reaches to the next PROC.
        if (s.endLine < 0 || s.endLine >= line) {
            best = &s;
            bestIndex = static_cast<int>(i);
        } else {
            // A closed procedure that ended earlier also cancels an unclosed one before it, so the
            // line after its ENDP belongs to none.
            best = nullptr;
            bestIndex = -1;
        }
    }
    if (index)
        *index = bestIndex;
    return best;
}

FoundSymbol FindDeclaration(const SymbolIndex &index, std::string_view name, int caretLine) {
    Candidate best;
    bool any = false;
    ForEachDeclaration(index, name, caretLine, [&](const FoundSymbol &f, int score) {
        // Strictly less, so of equal scores the first visited stays: the document before the rest,
        // then file order.
        if (!any || score < best.score) {
            best = {f, score};
            any = true;
        }
    });
    return best.found;
}

FoundSymbol FindCallable(const SymbolIndex &index, std::string_view name, int caretLine) {
    std::string current(name);
    for (int step = 0; step < kMaxAliasSteps; ++step) {
        FoundSymbol best;
        int bestScore = 0;
        std::string alias;
        // Other kinds are passed over and do not stop the search, so a nearer variable of the same
        // name does not hide a PROC or macro.
        ForEachDeclaration(index, current, caretLine, [&](const FoundSymbol &f, int score) {
            const Symbol &s = *f.symbol;
            const bool callable = s.kind == SymbolKind::Procedure || s.kind == SymbolKind::Prototype ||
                                  s.kind == SymbolKind::Macro;
            const bool isAlias = s.kind == SymbolKind::Constant && !s.type.empty();
            if (!callable && !isAlias)
                return;
            if (!best.symbol || score < bestScore) {
                best = f;
                bestScore = score;
            }
        });
        if (!best.symbol)
            return {};
        if (best.symbol->kind != SymbolKind::Constant)
            return best;
        // For MessageBox equ <MessageBoxA> the first pass finds the constant and the second looks
        // up MessageBoxA from the same caret line. Text that names nothing callable ends in an
        // empty result.
        current = best.symbol->type;
    }
    return {};
}

std::vector<Completion> CompleteNames(const SymbolIndex &index, std::string_view prefix, int caretLine,
                                      const std::vector<std::string> &keywords, std::size_t limit) {
    // Each layer's names come sorted, so one pass per layer keeps the alphabetical order and
    // finds duplicates as neighbours; a bucket per rank gives the nearest first.
    struct Hit {
        std::string_view name;
        const char *kind;
    };
    std::vector<Hit> buckets[5];
    int procIndex = -1;
    if (index.document && !index.document->Files().empty())
        ProcedureAtLine(*index.document->Files()[0].decls, caretLine, &procIndex);
    std::vector<std::string_view> docNames; // sorted: what the document already offers
    // The binary search needs docNames in CompareNames order. It is, because the document layer is
    // walked in sorted order, and complete, because that layer comes before the rest.
    auto seenInDocument = [&](std::string_view name) {
        return std::binary_search(docNames.begin(), docNames.end(), name,
                                  [](std::string_view a, std::string_view b) { return CompareNames(a, b) < 0; });
    };
    for (const SymbolLayer *layer : {index.document.get(), index.rest.get()}) {
        if (!layer)
            continue;
        const bool isDocument = layer == index.document.get();
        auto range = layer->PrefixRange(prefix);
        std::size_t i = range.first;
        while (i < range.second) {
            // A group of equal names: the nearest visible one stands for all.
            std::string_view name = layer->Sorted()[i].name;
            int best = 5;
            const char *kind = nullptr;
            // Moves i past the whole group even when nothing in it is visible, so the continue
            // after the loop cannot meet the same name again.
            for (; i < range.second && CompareNames(layer->Sorted()[i].name, name) == 0; ++i) {
                const SymbolLayer::Name &n = layer->Sorted()[i];
                const IndexedFile &file = layer->Files()[n.ref.file];
                const Symbol &s = file.decls->symbols[n.ref.symbol];
                if (s.kind == SymbolKind::Field)
                    continue;
                const bool scoped = s.kind == SymbolKind::Local || s.kind == SymbolKind::Parameter ||
                                    (s.kind == SymbolKind::Label && s.parent >= 0);
                int rank = file.origin == FileOrigin::Document ? 1 : file.origin == FileOrigin::Project ? 2 : 3;
                if (scoped) {
                    if (file.origin != FileOrigin::Document || s.parent != procIndex)
                        continue;
                    rank = 0;
                }
                if (rank < best) {
                    best = rank;
                    kind = SymbolKindName(s.kind);
                }
            }
            if (best == 5 || (!isDocument && seenInDocument(name)))
                continue;
            // Noted before the limit is checked: a document name that no longer fits its bucket
            // still keeps the same name from the rest out of the list.
            if (isDocument)
                docNames.push_back(name);
            if (buckets[best].size() < limit)
                buckets[best].push_back({name, kind});
        }
    }
    std::vector<const std::string *> sortedKeywords;
    for (const std::string &k : keywords)
        if (StartsWith(k, prefix))
            sortedKeywords.push_back(&k);
    std::sort(sortedKeywords.begin(), sortedKeywords.end(),
              [](const std::string *a, const std::string *b) { return CompareNames(*a, *b) < 0; });
    for (const std::string *k : sortedKeywords) {
        if (buckets[4].size() >= limit)
            break;
        if (!buckets[4].empty() && CompareNames(buckets[4].back().name, *k) == 0)
            continue;
        if (seenInDocument(*k) || (index.rest && !index.rest->Find(*k).empty()))
            continue;
        buckets[4].push_back({*k, "keyword"});
    }
    std::vector<Completion> out;
    for (int rank = 0; rank < 5; ++rank)
        for (const Hit &h : buckets[rank]) {
            // The limit applies across ranks: with limit 3, two locals and five document names,
            // the result is both locals and the first document name.
            if (out.size() >= limit)
                return out;
            out.push_back({std::string(h.name), h.kind, rank});
        }
    return out;
}

namespace {

// The structure or union a type names, following TYPEDEFs.
FoundSymbol StructureOfType(const SymbolIndex &index, std::string_view type, int caretLine) {
    std::string name(TypeName(type));
    for (int step = 0; step < kMaxAliasSteps && !name.empty(); ++step) {
        FoundSymbol best;
        int bestScore = 0;
        ForEachDeclaration(index, name, caretLine, [&](const FoundSymbol &f, int score) {
            SymbolKind k = f.symbol->kind;
            // Needed because names ignore case: in a declaration like rect RECT, the variable and
            // its type share one name, and only the type may match here.
            if (k != SymbolKind::Structure && k != SymbolKind::Union && k != SymbolKind::Typedef)
                return;
            if (!best.symbol || score < bestScore) {
                best = f;
                bestScore = score;
            }
        });
        if (!best.symbol)
            return {};
        if (best.symbol->kind != SymbolKind::Typedef)
            return best;
        name = std::string(TypeName(best.symbol->type));
    }
    return {};
}

// The fields of a structure: its children, in declaration order.
template <typename Visit> void ForEachField(const FoundSymbol &structure, Visit visit) {
    const auto &symbols = structure.file->decls->symbols;
    // The position in the symbol list is what children store as parent, so structure.symbol must
    // point into the list of structure.file.
    const auto at = static_cast<std::size_t>(structure.symbol - symbols.data());
    for (std::size_t i = at + 1; i < symbols.size(); ++i) {
        const Symbol &s = symbols[i];
        if (structure.symbol->endLine >= 0 && s.line > structure.symbol->endLine)
            break;
        if (s.parent == static_cast<int>(at))
            visit(s);
    }
}

} // namespace

// Resolves the path from left to right, replacing structure at each name. For wc.rc it finds wc,
// goes to the structure of its type, finds field rc there and lists the fields of rc's type.
std::vector<Completion> CompleteFields(const SymbolIndex &index, std::string_view path, int caretLine) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '.') {
            if (i > start)
                parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    if (parts.empty())
        return {};
    FoundSymbol first = FindDeclaration(index, parts[0], caretLine);
    if (!first.symbol)
        return {};
    FoundSymbol structure = (first.symbol->kind == SymbolKind::Structure || first.symbol->kind == SymbolKind::Union)
                                ? first
                                : StructureOfType(index, first.symbol->type, caretLine);
    for (std::size_t p = 1; p < parts.size() && structure.symbol; ++p) {
        FoundSymbol next;
        ForEachField(structure, [&](const Symbol &field) {
            if (!next.symbol && SameName(field.name, parts[p]))
                next = {&field, structure.file, structure.rank};
        });
        if (!next.symbol)
            return {};
        // A field leads to the structure of its type, while a nested structure or union is already
        // the one to search next.
        structure = next.symbol->kind == SymbolKind::Field ? StructureOfType(index, next.symbol->type, caretLine) : next;
    }
    std::vector<Completion> out;
    if (structure.symbol)
        ForEachField(structure, [&](const Symbol &field) { out.push_back({field.name, SymbolKindName(field.kind), 0}); });
    return out;
}

CallAtCaret FindCallAtCaret(std::string_view line, int caretColumn) {
    CallAtCaret call;
    if (caretColumn < 0 || static_cast<std::size_t>(caretColumn) > line.size())
        return call;
    std::string_view s = line.substr(0, static_cast<std::size_t>(caretColumn));
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    auto word = [&] {
        skipBlanks();
        std::size_t b = i;
        while (i < s.size() && IsNameChar(s[i]))
            ++i;
        return s.substr(b, i - b);
    };
    std::string_view first = word();
    if (i < s.size() && s[i] == ':') { // a label before the statement
        ++i;
        first = word();
    }
    if (first.empty())
        return call;
    std::string_view name = first;
    if (SameName(first, "invoke")) {
        name = word();
        call.invoke = true;
        if (name.empty())
            return call;
    }
    // Commas inside quotes or brackets belong to one argument: in M <a, b>, c only the last comma
    // counts, so c is parameter 1.
    int commas = 0, depth = 0;
    char quote = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return {}; // the caret is in a comment
        } else if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if ((c == '>' || c == ')' || c == ']') && depth > 0) {
            // A stray closing bracket leaves depth at 0; below 0 it would keep later commas from
            // being counted.
            --depth;
        } else if (c == ',' && depth == 0) {
            ++commas;
        }
    }
    call.name = std::string(name);
    // An invoke name is followed by a comma of its own, so invoke F gives -1, invoke F, a gives 0
    // and invoke F, a, b gives 1. Macro arguments follow the name directly: M gives -1, and M with
    // a blank after it gives 0.
    if (call.invoke)
        call.parameter = commas - 1;
    else
        call.parameter = i > static_cast<std::size_t>(name.data() + name.size() - s.data()) ? commas : -1;
    return call;
}

bool MakeParameterTip(const SymbolIndex &index, const CallAtCaret &call, int caretLine, ParameterTip *tip) {
    if (call.name.empty())
        return false;
    FoundSymbol f = FindCallable(index, call.name, caretLine);
    // Without invoke the first word may be an instruction or a procedure's name, so only a macro
    // gets a tip there.
    if (!f.symbol || (!call.invoke && f.symbol->kind != SymbolKind::Macro))
        return false;
    const Symbol &s = *f.symbol;
    const char *keyword = s.kind == SymbolKind::Procedure ? " PROC" : s.kind == SymbolKind::Prototype ? " PROTO" : " MACRO";
    ParameterTip t;
    t.before = s.name + keyword;
    std::size_t current = static_cast<std::size_t>(call.parameter);
    // A VARARG parameter takes all further arguments: with two parameters, the last one VARARG, a
    // call.parameter of 5 is shown as index 1.
    if (call.parameter >= 0 && !s.params.empty() && current >= s.params.size() &&
        LowerName(s.params.back()).find("vararg") != std::string::npos)
        current = s.params.size() - 1;
    // part switches from before to after once the current parameter has been taken. For F PROC
    // with a, b, c and parameter 1 this gives "F PROC a, ", "b" and ", c". With no current
    // parameter the whole text stays in before.
    std::string *part = &t.before;
    for (std::size_t p = 0; p < s.params.size(); ++p) {
        *part += p == 0 ? " " : ", ";
        if (call.parameter >= 0 && p == current) {
            t.current = s.params[p];
            part = &t.after;
        } else {
            *part += s.params[p];
        }
    }
    t.file = f.file->path;
    t.line = s.line;
    *tip = std::move(t);
    return true;
}

std::string WordAt(std::string_view line, int column, int *start) {
    if (column < 0 || static_cast<std::size_t>(column) > line.size())
        return {};
    std::size_t b = static_cast<std::size_t>(column), e = b;
    while (b > 0 && IsNameChar(line[b - 1]))
        --b;
    while (e < line.size() && IsNameChar(line[e]))
        ++e;
    // The empty word is tested first, since b may equal the line's length and line[b] would then
    // lie outside. A word that begins with a digit is a number, not a name.
    if (b == e || (line[b] >= '0' && line[b] <= '9'))
        return {};
    if (start)
        *start = static_cast<int>(b);
    return std::string(line.substr(b, e - b));
}

// Walks back over names and dots. At the end of "mov wc.hIcon." the last dot stays in the result,
// and CompleteFields drops the empty part after it.
std::string DottedPathBefore(std::string_view line, int column) {
    if (column <= 0 || static_cast<std::size_t>(column) > line.size())
        return {};
    std::size_t e = static_cast<std::size_t>(column);
    std::size_t b = e;
    while (b > 0 && (IsNameChar(line[b - 1]) || line[b - 1] == '.'))
        --b;
    std::string_view path = line.substr(b, e - b);
    while (!path.empty() && path.front() == '.')
        path.remove_prefix(1);
    return std::string(path);
}

} // namespace vantor
