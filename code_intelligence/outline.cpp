#include "code_intelligence/outline.h"

#include <algorithm>
#include <cstring>

namespace vantor {
namespace {

constexpr std::size_t kLabelReach = 32; // a label's ':' stands within this many characters

// Tabs count as blanks everywhere: "name<TAB>PROC" is found as "name PROC" is.
inline bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// A pattern whose spaces also match tabs.
bool At(std::string_view s, std::size_t i, const char *pattern, std::size_t n) {
    if (i + n > s.size())
        return false;
    for (std::size_t k = 0; k < n; ++k) {
        const char want = pattern[k], have = s[i + k];
        if (want == ' ' ? !Blank(have) : have != want)
            return false;
    }
    return true;
}

template <std::size_t N> bool At(std::string_view s, std::size_t i, const char (&pattern)[N]) {
    return At(s, i, pattern, N - 1);
}

template <std::size_t N> bool AtEither(std::string_view s, std::size_t i, const char (&upper)[N], const char (&lower)[N]) {
    return At(s, i, upper, N - 1) || At(s, i, lower, N - 1);
}

bool IsListCategory(int category) {
    return category >= kOutlineMacros && category <= kOutlineLabelsSorted;
}

// Facts of one line that every entry built on it needs, each found once.
class LineFacts {
public:
    LineFacts(std::string_view s) : s_(s) {}
    // A ';' before pos puts pos in a comment.
    bool InComment(std::size_t pos) {
        if (semicolon_ == kUnknown)
            semicolon_ = Find(';');
        return semicolon_ < pos;
    }
    bool BlankBefore(std::size_t pos) {
        if (firstNonBlank_ == kUnknown) {
            std::size_t k = 0;
            while (k < s_.size() && Blank(s_[k]))
                ++k;
            firstNonBlank_ = k;
        }
        return firstNonBlank_ >= pos;
    }
    bool HasBlankBefore(std::size_t pos) {
        if (firstBlank_ == kUnknown) {
            std::size_t k = 0;
            while (k < s_.size() && !Blank(s_[k]))
                ++k;
            firstBlank_ = k;
        }
        return firstBlank_ < pos;
    }
    // "mov dword ptr [x], 0" is an instruction, not data: a blank-delimited "mov" or "MOV"
    // that starts in [1, end).
    bool MoveBefore(std::size_t end) {
        if (move_ == kUnknown) {
            move_ = s_.size();
            for (std::size_t k = 1; k + 3 < s_.size(); ++k)
                if (Blank(s_[k - 1]) && Blank(s_[k + 3]) && (At(s_, k, "mov") || At(s_, k, "MOV"))) {
                    move_ = k;
                    break;
                }
        }
        return move_ < end;
    }

private:
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t Find(char c) const {
        std::size_t k = s_.find(c);
        return k == std::string_view::npos ? s_.size() : k;
    }
    std::string_view s_;
    std::size_t semicolon_ = kUnknown;
    std::size_t firstNonBlank_ = kUnknown;
    std::size_t firstBlank_ = kUnknown;
    std::size_t move_ = kUnknown;
};

std::string EntryText(std::string_view s, std::size_t end) {
    std::string text(s.substr(0, std::min({end, s.size(), kOutlineEntryLimit})));
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

// A procedure keyword at p: "PROC" or "proc" followed by a blank, or ending a line that a
// line break ends.
bool ProcedureAt(std::string_view s, std::size_t p, bool endsWithBreak) {
    if (!AtEither(s, p, "PROC", "proc"))
        return false;
    return p + 4 < s.size() ? Blank(s[p + 4]) : endsWithBreak;
}

// Characters a pattern of the category can begin with; the line is only looked at there.
// kBlank marks the blanks, kFirst the first characters.
struct FirstBytes {
    static constexpr unsigned char kBlank = 1, kFirst = 2;
    unsigned char at[256] = {};
    FirstBytes() { at[' '] = at['\t'] = kBlank; }
    void Add(const char *chars) {
        for (; *chars; ++chars)
            at[static_cast<unsigned char>(*chars)] |= kFirst;
    }
};

FirstBytes FirstBytesOf(int category) {
    FirstBytes f;
    switch (category) {
    case kOutlineProcedures:
    case kOutlineProcedureAtLine: f.Add(".Pp"); break;
    case kOutlineMacros: f.Add("Mm"); break;
    case kOutlineConstants: f.Add("Ee"); break;
    case kOutlineStructures: f.Add("Ss"); break;
    case kOutlineDataArea: f.Add(" \t.EeWwBbRrDdSs"); break;
    default: break;
    }
    return f;
}

} // namespace

struct OutlineScan::State {
    State(const OutlineRequest &r, const OutlineCarry &from)
        : request(r), category(r.category), data(from.data), inStructure(from.inStructure),
          procedureList(r.target == OutlineTarget::ProcedureList || category == kOutlineProcedureAtLine),
          first(FirstBytesOf(category)) {
        valid = IsListCategory(category) || category == kOutlineProcedureAtLine;
        // Sections that close a category in a source file.
        if (r.target == OutlineTarget::PropertiesList && r.sectionsEndScan) {
            if (category == kOutlineConstants)
                closing = "DAT";
            else if (category == kOutlineDataArea || category == kOutlineStructures)
                closing = "COD";
        }
        // Without a "start:" label the whole text is code; the caret procedure always is.
        // Whether it stands anywhere is known only at the end, so entries made before the
        // code section are kept aside until then.
        lookForStart = category == kOutlineProcedures || category == kOutlineLabels || category == kOutlineLabelsSorted;
        code = category == kOutlineProcedureAtLine;
    }

    // False ends the scan.
    bool Line(std::string_view s, bool endsWithBreak) {
        if (!valid)
            return false;
        if (lookForStart && !startSeen && s.find("start:") != std::string_view::npos)
            startSeen = true;
        LineFacts facts(s);
        std::size_t stop = Closing(s);
        switch (category) {
        case kOutlineLabels:
        case kOutlineLabelsSorted:
            LabelLine(s, facts);
            break;
        default: {
            // The start of a line is a boundary. A match at the closing keyword itself still
            // counts; nothing after it does.
            unsigned prevBlank = FirstBytes::kBlank;
            const std::size_t end = std::min(s.size(), stop == std::string_view::npos ? s.size() : stop + 1);
            const unsigned char *u = reinterpret_cast<const unsigned char *>(s.data());
            for (std::size_t p = 0; p < end; ++p) {
                const unsigned k = first.at[u[p]];
                // A first character after a blank, or a blank that a pattern begins with.
                if ((k & FirstBytes::kFirst) && ((prevBlank | k) & FirstBytes::kBlank))
                    Test(s, p, endsWithBreak, facts);
                prevBlank = k & FirstBytes::kBlank;
            }
            break;
        }
        }
        ++line;
        if (stop != std::string_view::npos)
            return false;
        return !(category == kOutlineProcedureAtLine && line > request.targetLine);
    }

    // Where a section keyword ends the scan in this line, unless it follows ',' or an apostrophe.
    std::size_t Closing(std::string_view s) const {
        if (!closing)
            return std::string_view::npos;
        for (std::size_t q = s.find('.'); q != std::string_view::npos; q = s.find('.', q + 1)) {
            if (q + 4 > s.size())
                break;
            const char *k = closing;
            bool upper = s[q + 1] == k[0] && s[q + 2] == k[1] && s[q + 3] == k[2];
            bool lower = s[q + 1] == k[0] + 32 && s[q + 2] == k[1] + 32 && s[q + 3] == k[2] + 32;
            if ((upper || lower) && !(q > 0 && (s[q - 1] == ',' || s[q - 1] == '\'')))
                return q;
        }
        return std::string_view::npos;
    }

    void Test(std::string_view s, std::size_t p, bool endsWithBreak, LineFacts &facts) {
        switch (category) {
        case kOutlineProcedures:
        case kOutlineProcedureAtLine:
            // ".code" (any fifth character) ending its line.
            if (s[p] == '.') {
                if (p + 5 == s.size() && endsWithBreak && AtEither(s, p, ".COD", ".cod"))
                    code = true;
            } else if (ProcedureAt(s, p, endsWithBreak)) {
                Build(s, p, procedureList ? p : p + 4, false, facts);
            }
            break;
        case kOutlineMacros:
            if (AtEither(s, p, "MACRO", "macro"))
                Build(s, p, p + 5, false, facts);
            break;
        case kOutlineConstants:
            if (AtEither(s, p, "EQU ", "equ "))
                Build(s, p, p + 4, false, facts);
            break;
        case kOutlineStructures:
            if (AtEither(s, p, "STRUCT", "struct"))
                Build(s, p, p + 6, false, facts);
            break;
        case kOutlineDataArea:
            TestData(s, p, facts);
            break;
        default:
            break;
        }
    }

    // Dispatched on the character at p: ".data", the structure keywords, then the data forms
    // " dd ", " dw ", " db " (either case), "equ ", "word", "byte" (4 characters) and "real",
    // "dwor" (2 more: real4, dword).
    void TestData(std::string_view s, std::size_t p, LineFacts &facts) {
        const char c = s[p];
        if (c == '.') {
            if (AtEither(s, p, ".DAT", ".dat"))
                data = true;
            return;
        }
        if (!data)
            return;
        if (c == 'S' || c == 's') {
            if (AtEither(s, p, "STRUCT", "struct"))
                inStructure = true;
            return;
        }
        if ((c == 'E' && At(s, p, "ENDS")) || (c == 'e' && At(s, p, "en")))
            inStructure = false;
        if (inStructure)
            return;
        std::size_t extra = 0;
        switch (c) {
        case ' ':
        case '\t':
            if (!(At(s, p, " dd ") || At(s, p, " DD ") || At(s, p, " dw ") || At(s, p, " DW ") || At(s, p, " db ") ||
                  At(s, p, " DB ")))
                return;
            break;
        case 'e': if (!At(s, p, "equ ")) return; break;
        case 'E': if (!At(s, p, "EQU ")) return; break;
        case 'w': if (!At(s, p, "word")) return; break;
        case 'W': if (!At(s, p, "WORD")) return; break;
        case 'b': if (!At(s, p, "byte")) return; break;
        case 'B': if (!At(s, p, "BYTE")) return; break;
        case 'r': if (!At(s, p, "real")) return; extra = 2; break;
        case 'R': if (!At(s, p, "REAL")) return; extra = 2; break;
        case 'd': if (!At(s, p, "dwor")) return; extra = 2; break;
        case 'D': if (!At(s, p, "DWOR")) return; extra = 2; break;
        default: return;
        }
        Build(s, p, p + 4 + extra, true, facts);
    }

    // A ':' within reach at the start of a line in code makes a label, unless the line is
    // indented or a blank stands before the ':' (a string in a data line).
    void LabelLine(std::string_view s, LineFacts &facts) {
        if (AtEither(s, 0, ".COD", ".cod"))
            code = true;
        const std::size_t colon = s.substr(0, kLabelReach).find(':');
        if (colon == std::string_view::npos || facts.InComment(colon) || facts.HasBlankBefore(colon))
            return;
        Add(EntryText(s, colon + 1));
    }

    void Build(std::string_view s, std::size_t match, std::size_t end, bool needsName, LineFacts &facts) {
        if (facts.InComment(match) || facts.MoveBefore(std::min(end, s.size())))
            return;
        if (needsName && facts.BlankBefore(match))
            return;
        Add(EntryText(s, end));
    }

    void Add(std::string text) {
        if (category == kOutlineProcedureAtLine) {
            result.lastEntry = std::move(text);
            return;
        }
        result.entries.push_back({std::move(text), line + 1});
        if (!code)
            ++beforeCode;
    }

    OutlineResult Finish() {
        if (startSeen && beforeCode > 0)
            result.entries.erase(result.entries.begin(), result.entries.begin() + static_cast<long>(beforeCode));
        if (category != kOutlineProcedureAtLine)
            result.lastEntry = result.entries.empty() ? std::string() : result.entries.back().text;
        return std::move(result);
    }

    const OutlineRequest request;
    const int category;
    bool data;
    bool inStructure;
    const bool procedureList;
    const FirstBytes first;
    bool valid = true;
    const char *closing = nullptr; // upper-case letters after the '.'
    bool lookForStart = false;
    bool startSeen = false;
    bool code = false; // in the code section (procedures, labels)
    std::size_t beforeCode = 0;
    int line = 0;
    OutlineResult result;
};

OutlineScan::OutlineScan(const OutlineRequest &request) : state_(std::make_unique<State>(request, OutlineCarry())) {}
OutlineScan::OutlineScan(const OutlineRequest &request, const OutlineCarry &from)
    : state_(std::make_unique<State>(request, from)) {}
OutlineScan::~OutlineScan() = default;

bool OutlineScan::Line(std::string_view line, bool endsWithBreak) {
    return state_->Line(line, endsWithBreak);
}

OutlineCarry OutlineScan::Carry() const {
    return {state_->data, state_->inStructure};
}

int OutlineScan::LinesScanned() const {
    return state_->line;
}

bool OutlineScan::StartSeen() const {
    return state_->startSeen;
}

bool OutlineScan::CodeSeen() const {
    return state_->code;
}

std::size_t OutlineScan::EntriesBeforeCode() const {
    return state_->beforeCode;
}

std::vector<OutlineEntry> OutlineScan::TakeEntries() {
    return std::move(state_->result.entries);
}

bool OutlineScan::Feed(std::string_view piece) {
    return lines_.Feed(piece, [this](std::string_view line, bool brk) { return state_->Line(line, brk); });
}

OutlineResult OutlineScan::Finish() {
    lines_.Finish([this](std::string_view line, bool brk) { return state_->Line(line, brk); });
    return state_->Finish();
}

std::vector<std::string> OutlineCategoryNames() {
    std::vector<std::string> names;
    std::string list = kOutlineCategoryList;
    std::size_t from = 0;
    for (std::size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1)
        names.push_back(list.substr(from, comma - from));
    return names;
}

bool OutlineCategorySorted(int category) {
    return category != kOutlineLabels;
}

bool SectionsEndScan(const std::string &ext) {
    bool include = (!ext.empty() && ext[0] == 'i') || (ext.size() > 2 && ext[2] == 'c');
    return !include;
}

OutlineResult ScanOutlineText(std::string_view text, const OutlineRequest &request) {
    if (!IsListCategory(request.category) && request.category != kOutlineProcedureAtLine)
        return {};
    OutlineScan scan(request);
    scan.Feed(text);
    return scan.Finish();
}

std::optional<std::string> ProcedureEntryOfLine(std::string_view s, bool endsWithBreak) {
    LineFacts facts(s);
    std::optional<std::string> entry;
    bool prevBlank = true;
    for (std::size_t p = 0; p < s.size(); ++p) {
        const char c = s[p];
        if (prevBlank && (c == 'P' || c == 'p') && ProcedureAt(s, p, endsWithBreak) && !facts.InComment(p) &&
            !facts.MoveBefore(p))
            entry = EntryText(s, p);
        prevBlank = Blank(c);
    }
    return entry;
}

OutlineDifference CompareOutlines(const std::vector<OutlineEntry> &shown, const std::vector<OutlineEntry> &scanned) {
    OutlineDifference d;
    const std::size_t n = std::min(shown.size(), scanned.size());
    while (d.same < n && shown[d.same] == scanned[d.same])
        ++d.same;
    while (d.same + d.moved < n && shown[shown.size() - 1 - d.moved].text == scanned[scanned.size() - 1 - d.moved].text)
        ++d.moved;
    return d;
}

std::string CaretProcedureText(const std::string &entry) {
    return entry.empty() ? entry : entry + " PROC";
}

} // namespace vantor
