#include "editing/outline.h"

#include <algorithm>
#include <cstring>

namespace vantor {
namespace {

constexpr std::size_t kLabelReach = 32; // a label's ':' stands within this many characters

bool At(const std::string& t, std::size_t i, const char* pattern) {
    std::size_t n = std::strlen(pattern);
    return i + n <= t.size() && t.compare(i, n, pattern) == 0;
}

bool AtEither(const std::string& t, std::size_t i, const char* upper, const char* lower) {
    return At(t, i, upper) || At(t, i, lower);
}

bool IsListCategory(int category) { return category >= kOutlineMacros && category <= kOutlineLabelsSorted; }

class Scanner {
public:
    Scanner(std::string& text, const OutlineRequest& request)
        : t_(text), request_(request), category_(request.category),
          procedureList_(request.target == OutlineTarget::ProcedureList || category_ == kOutlineProcedureAtLine),
          labels_(category_ == kOutlineLabels || category_ == kOutlineLabelsSorted) {}

    OutlineResult Run() {
        // Tabs count as blanks everywhere, also for the caret procedure: "name<TAB>PROC"
        // must find its procedure just as the goto list does.
        for (char& c : t_)
            if (c == '\t')
                c = ' ';
        // Without a "start:" label the whole text is code; the caret procedure always is.
        bool code = category_ == kOutlineProcedureAtLine || t_.find("start:") == std::string::npos;
        codeFlag_ = labelCodeFlag_ = code;

        const std::size_t n = t_.size();
        std::size_t i = 0;
        while (i < n) {
            char c = t_[i];
            if (c == '\r')
                ++line_;
            if (category_ == kOutlineProcedureAtLine && line_ > request_.targetLine)
                break;
            char prev = i == 0 ? '\n' : t_[i - 1];
            bool boundary = prev == '\n' || c == '\n' || (!labels_ && (prev == ' ' || c == ' '));
            std::size_t next = i + 1;
            if (boundary)
                next = Test(i);
            if (EndsScan(i))
                break;
            i = next;
        }
        return std::move(result_);
    }

private:
    // The test of the category at a word boundary; returns where the scan goes on.
    std::size_t Test(std::size_t i) {
        switch (category_) {
        case kOutlineProcedures:
        case kOutlineProcedureAtLine:
            if (AtEither(t_, i, ".COD", ".cod") && i + 5 < t_.size() && t_[i + 5] == '\r')
                codeFlag_ = true;
            if (codeFlag_ && AtEither(t_, i, "PROC", "proc") && i + 4 < t_.size() &&
                (t_[i + 4] == ' ' || t_[i + 4] == '\r'))
                Build(i, procedureList_ ? i : i + 4, false);
            break;
        case kOutlineMacros:
            if (AtEither(t_, i, "MACRO", "macro"))
                Build(i, i + 5, false);
            break;
        case kOutlineConstants:
            if (AtEither(t_, i, "EQU ", "equ "))
                Build(i, i + 4, false);
            break;
        case kOutlineDataArea:
            TestData(i);
            break;
        case kOutlineStructures:
            if (AtEither(t_, i, "STRUCT", "struct"))
                Build(i, i + 6, false);
            break;
        case kOutlineLabels:
        case kOutlineLabelsSorted:
            if (AtEither(t_, i, ".COD", ".cod"))
                labelCodeFlag_ = true;
            if (labelCodeFlag_)
                return TestLabel(i);
            break;
        default:
            break;
        }
        return i + 1;
    }

    void TestData(std::size_t i) {
        if (AtEither(t_, i, ".DAT", ".dat"))
            dataFlag_ = true;
        if (!dataFlag_)
            return;
        if (AtEither(t_, i, "STRUCT", "struct"))
            inStructure_ = true;
        else if (At(t_, i, "ENDS") || At(t_, i, "en"))
            inStructure_ = false;
        if (inStructure_)
            return;
        static const char* const kFour[] = {" dd ", " DD ", " dw ", " DW ", " db ", " DB ", "equ ",
                                            "EQU ", "word", "WORD", "byte", "BYTE"};
        static const char* const kSix[] = {"real", "REAL", "dwor", "DWOR"}; // real4 , real10, dword
        for (const char* p : kFour)
            if (At(t_, i, p)) {
                Build(i, i + 4, true);
                return;
            }
        for (const char* p : kSix)
            if (At(t_, i, p)) {
                Build(i, i + 6, true);
                return;
            }
    }

    // At a line start: a ':' within reach before the line's CR makes a label, unless the
    // line is indented or a blank stands before the ':' (a string in a data line).
    std::size_t TestLabel(std::size_t i) {
        const std::size_t reach = std::min(t_.size(), i + kLabelReach);
        for (std::size_t k = i; k < reach; ++k) {
            if (t_[k] == '\r')
                break;
            if (t_[k] != ':')
                continue;
            std::size_t start = 0;
            if (LineStart(k, &start) && t_.find(' ', start) >= k)
                Add(start, k + 1);
            return k + 1; // the label's own characters are not looked at again
        }
        return i + 1;
    }

    // The start of the line holding pos; false when a ';' before pos makes it a comment.
    bool LineStart(std::size_t pos, std::size_t* start) const {
        std::size_t k = pos;
        while (k > 0) {
            --k;
            if (t_[k] == ';')
                return false;
            if (t_[k] == '\r') {
                std::size_t s = k + 1;
                if (s < pos && t_[s] == '\n')
                    ++s;
                *start = s;
                return true;
            }
        }
        *start = 0;
        return true;
    }

    void Build(std::size_t match, std::size_t end, bool needsName) {
        end = std::min(end, t_.size());
        std::size_t start = 0;
        if (!LineStart(match, &start))
            return;
        // "mov dword ptr [x], 0" is an instruction, not data.
        for (std::size_t k = start + 1; k < end; ++k)
            if (AtEither(t_, k, "MOV", "mov") && t_[k - 1] == ' ' && k + 3 < t_.size() && t_[k + 3] == ' ')
                return;
        if (needsName && t_.find_first_not_of(' ', start) >= match)
            return;
        Add(start, end);
    }

    void Add(std::size_t start, std::size_t end) {
        std::string text = t_.substr(start, std::min(end - start, kOutlineEntryLimit));
        if (category_ != kOutlineProcedureAtLine)
            result_.entries.push_back({text, line_ + 1});
        result_.lastEntry = std::move(text);
    }

    // Sections that close a category in a source file, unless quoted or listed after a comma.
    bool EndsScan(std::size_t i) const {
        if (request_.target != OutlineTarget::PropertiesList || !request_.sectionsEndScan)
            return false;
        bool section = false;
        if (category_ == kOutlineConstants)
            section = AtEither(t_, i, ".DAT", ".dat");
        else if (category_ == kOutlineDataArea || category_ == kOutlineStructures)
            section = AtEither(t_, i, ".COD", ".cod");
        return section && !(i > 0 && (t_[i - 1] == ',' || t_[i - 1] == '\''));
    }

    std::string& t_;
    const OutlineRequest& request_;
    const int category_;
    const bool procedureList_;
    const bool labels_;
    bool codeFlag_ = false;
    bool labelCodeFlag_ = false;
    bool dataFlag_ = false;
    bool inStructure_ = false;
    int line_ = 0;
    OutlineResult result_;
};

} // namespace

std::vector<std::string> OutlineCategoryNames() {
    std::vector<std::string> names;
    std::string list = kOutlineCategoryList;
    std::size_t from = 0;
    for (std::size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1)
        names.push_back(list.substr(from, comma - from));
    return names;
}

bool OutlineCategorySorted(int category) { return category != kOutlineLabels; }

bool SectionsEndScan(const std::string& ext) {
    bool include = (!ext.empty() && ext[0] == 'i') || (ext.size() > 2 && ext[2] == 'c');
    return !include;
}

OutlineResult ScanOutlineText(std::string text, const OutlineRequest& request) {
    if (!IsListCategory(request.category) && request.category != kOutlineProcedureAtLine)
        return {};
    return Scanner(text, request).Run();
}

std::string CaretProcedureText(const std::string& entry) { return entry.empty() ? entry : entry + " PROC"; }

} // namespace vantor
