/*
 * Searches bytes for a regular expression by running the candidate threads in step over the text,
 * so the thread count at a position is bounded by the program size and nothing backtracks.
 * RegexCompiler parses the pattern into a Node tree and emits instructions from it; Regex::Compile
 * then derives the shortcuts Search depends on, such as first bytes, literal prefix and fixed
 * closures. Compile has to succeed first, since Search reports NotFound for an empty program.
 * Search writes start and end offsets into groups, -1 where unset, and ExpandReplacement reads
 * that same layout.
 */
#include "search/regex.h"

#include <cstring>
#include <memory>

namespace vantor {

namespace {

using ByteSet = std::vector<bool>;

bool IsAsciiWord(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
// Bytes 9 to 13 are tab, LF, VT, FF and CR; 0xA0 is the Latin-1 no-break space. \s and \S both go
// through this test.
bool IsSpaceByte(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13) || c == 0xA0; }
// Plain ASCII arithmetic, independent of the locale: bytes from 128 up come back unchanged, so
// ignoring case affects the letters A to Z alone. ByteNode, ParseClass and FindPrefix have to
// agree on this folding.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// One parse tree node, with kind deciding which fields mean something: byte for Byte, set for
// Class, min, max and greedy for Repeat. In a tree that parsed without error, Group and Repeat
// have exactly one child, Alt has two or more, and Concat may have none, which is how "()" or the
// right side of "a|" matches the empty string.
struct Node {
    enum Kind { Empty, Byte, Class, Any, LineStart, LineEnd, WordEdge, NotWordEdge, Group, Concat, Alt, Repeat };
    Kind kind = Empty;
    unsigned char byte = 0;
    ByteSet set;
    int group = -1; // Group: capture number, -1 for (?: )
    // A max of -1 means no upper limit, so "*" is 0,-1, "+" is 1,-1 and "?" is 0,1.
    int min = 0, max = -1;
    bool greedy = true;
    std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

NodePtr Make(Node::Kind kind) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    return n;
}

} // namespace

// Parses into a tree (recursion bounded by kMaxNesting) and emits the program.
class RegexCompiler {
public:
    // Bounds the slots a thread carries: 200 groups plus the whole match need 2 * 201 = 402. The
    // number is repeated in the error text of ParseAtom, so change both together.
    static constexpr int kMaxGroups = 200;

    RegexCompiler(std::string_view p, bool ignoreCase, bool wholeWord)
        : p_(p), fold_(ignoreCase), wholeWord_(wholeWord) {}

    // Parses, then emits, and writes to re only once both have succeeded; on failure re is left as
    // it was and error, if given, gets the message. Reported positions count from 1.
    bool Run(Regex &re, std::string *error) {
        NodePtr root = ParseAlt(0);
        // ParseAlt stops at a ')' it did not open. Inside a group ParseAtom consumes it, so one
        // left over at the top level has no partner.
        if (ok_ && pos_ < p_.size())
            Fail(p_[pos_] == ')' ? "unmatched )" : "unexpected character");
        if (!ok_) {
            if (error)
                *error = message_ + " at position " + std::to_string(failAt_ + 1);
            return false;
        }
        // The whole match is group 0: slot 0 is saved by the first instruction and slot 1 just
        // before Match. Search's fixed path relies on pc 0 being this Save.
        prog_.push_back({Regex::Op::Save, 0, 0, 0});
        // The whole-word tests are part of the program, not a check made on the finished match, so
        // a failed one merely ends its thread. For "foo|foobar" on "foobar", the "foo" thread dies
        // at NoWordAfter if 'b' counts as a word byte, and the "foobar" thread can still win.
        if (wholeWord_)
            Add(Regex::Op::NoWordBefore);
        Emit(*root);
        if (wholeWord_)
            Add(Regex::Op::NoWordAfter);
        prog_.push_back({Regex::Op::Save, 0, 1, 0});
        prog_.push_back({Regex::Op::Match, 0, 0, 0});
        // Add and Emit stop only once the size is past the limit, so a program that was cut short
        // still shows up here as too large and cannot be mistaken for a complete one.
        if (prog_.size() > Regex::kMaxProgram) {
            if (error)
                *error = "the expression is too large (reduce counted repeats)";
            return false;
        }
        re.program_ = std::move(prog_);
        re.classes_.clear();
        for (const ByteSet &set : classes_) {
            // Flattened from vector<bool> to an array of bool, so the inner loop of Search tests a
            // byte with a plain index.
            std::array<bool, 256> flat{};
            for (int b = 0; b < 256; ++b)
                flat[b] = set[b];
            re.classes_.push_back(flat);
        }
        re.groups_ = groups_;
        return true;
    }

private:
    // The first failure wins: later calls made while the parser unwinds change neither the message
    // nor the position. Callers that want the error to point at a certain byte set pos_ before
    // calling.
    void Fail(const char *message) {
        if (ok_) {
            ok_ = false;
            message_ = message;
            failAt_ = pos_;
        }
    }
    // Turns false after a failure too, which is what makes the parse loops stop and unwind without
    // checks of their own. Peek may be called only when this holds, as it does not test the range.
    bool More() const { return ok_ && pos_ < p_.size(); }
    char Peek() const { return p_[pos_]; }

    // ParseAlt, ParseConcat and ParseAtom call each other in a ring, and depth grows by one per
    // open group. The limit here therefore also bounds the depth of the tree, and with it the
    // recursion in Emit and in destroying the nodes, since an atom takes at most one Repeat on
    // top.
    NodePtr ParseAlt(int depth) {
        if (depth > Regex::kMaxNesting) {
            Fail("groups nested too deeply");
            return Make(Node::Empty);
        }
        // A single branch is returned as it is, so a pattern without '|' gets no Split.
        NodePtr first = ParseConcat(depth);
        if (!More() || Peek() != '|')
            return first;
        NodePtr alt = Make(Node::Alt);
        alt->kids.push_back(std::move(first));
        while (More() && Peek() == '|') {
            ++pos_;
            alt->kids.push_back(ParseConcat(depth));
        }
        return alt;
    }

    NodePtr ParseConcat(int depth) {
        NodePtr cat = Make(Node::Concat);
        while (More() && Peek() != '|' && Peek() != ')') {
            NodePtr atom = ParseAtom(depth);
            if (!ok_)
                break;
            atom = ParseQuantifiers(std::move(atom));
            cat->kids.push_back(std::move(atom));
        }
        return cat;
    }

    // Reads decimal digits and tells whether there were any. The value is capped at 100000 after
    // each digit, so a long run of digits cannot overflow, while the digits are still consumed and
    // the caller still sees a count above its limit.
    bool ReadNumber(int &value) {
        std::size_t start = pos_;
        long v = 0;
        while (pos_ < p_.size() && p_[pos_] >= '0' && p_[pos_] <= '9') {
            v = v * 10 + (p_[pos_] - '0');
            if (v > 100000)
                v = 100000;
            ++pos_;
        }
        value = static_cast<int>(v);
        return pos_ > start;
    }

    // {n}, {n,}, {n,m}; anything else is a literal '{' (as browsers take it).
    bool ReadBraces(int &min, int &max) {
        std::size_t save = pos_;
        ++pos_;
        if (!ReadNumber(min)) {
            pos_ = save;
            return false;
        }
        max = min;
        if (pos_ < p_.size() && p_[pos_] == ',') {
            ++pos_;
            if (!ReadNumber(max))
                max = -1;
        }
        if (pos_ >= p_.size() || p_[pos_] != '}') {
            pos_ = save;
            return false;
        }
        ++pos_;
        return true;
    }

    // Wraps atom in a Repeat if a quantifier follows, otherwise hands it back. The loop body runs
    // at most once, since its paths all end in a break or a return. A '{' that is not a valid
    // count also ends it, and ParseAtom then takes that '{' as a literal: "a{x" is three plain
    // bytes.
    NodePtr ParseQuantifiers(NodePtr atom) {
        while (More()) {
            int min = 0, max = -1;
            char c = Peek();
            if (c == '*') {
                ++pos_;
            } else if (c == '+') {
                min = 1;
                ++pos_;
            } else if (c == '?') {
                max = 1;
                ++pos_;
            } else if (c == '{' && ReadBraces(min, max)) {
                if (min > Regex::kMaxRepeat || max > Regex::kMaxRepeat) {
                    Fail("repeat count above 1000");
                    return atom;
                }
                // A max of -1 is "no limit" and has to be kept out of this comparison, or "{2,}"
                // would be rejected as out of order.
                if (max >= 0 && max < min) {
                    Fail("repeat range out of order");
                    return atom;
                }
            } else {
                break;
            }
            // A zero-width atom cannot be repeated directly, but a group around one can, because
            // then the kind seen here is Group.
            Node::Kind k = atom->kind;
            if (k == Node::LineStart || k == Node::LineEnd || k == Node::WordEdge || k == Node::NotWordEdge ||
                k == Node::Empty) {
                Fail("nothing to repeat");
                return atom;
            }
            NodePtr rep = Make(Node::Repeat);
            rep->min = min;
            rep->max = max;
            // A '?' right after the quantifier makes it lazy, so it must be consumed before the
            // check for a second quantifier below, which would otherwise reject "a*?".
            if (More() && Peek() == '?') {
                rep->greedy = false;
                ++pos_;
            }
            rep->kids.push_back(std::move(atom));
            atom = std::move(rep);
            // One quantifier per atom, as ECMAScript has it: "a**" is an error, not (a*)*.
            if (More() && (Peek() == '*' || Peek() == '+' || Peek() == '?')) {
                Fail("nothing to repeat");
                return atom;
            }
            // A well-formed count here would be a second quantifier, so "a*{2}" is an error, while
            // "a*{x" goes on with a literal '{'. pos_ is put back before Fail so that the message
            // points at the brace.
            if (More() && Peek() == '{') {
                int a = 0, b = 0;
                std::size_t save = pos_;
                if (ReadBraces(a, b)) {
                    pos_ = save;
                    Fail("nothing to repeat");
                }
                pos_ = save;
            }
            break;
        }
        return atom;
    }

    // With case ignored, a letter becomes a class of its two forms. Compile recognises exactly
    // that shape, two members 32 apart, when it builds the literal prefix, so ignoring case does
    // not cost the prefix search.
    NodePtr ByteNode(unsigned char c) {
        if (fold_ && Lower(c) != Upper(c)) {
            NodePtr n = Make(Node::Class);
            n->set.assign(256, false);
            n->set[Lower(c)] = n->set[Upper(c)] = true;
            return n;
        }
        NodePtr n = Make(Node::Byte);
        n->byte = c;
        return n;
    }

    // Adds to set and clears nothing, so several escapes in one class form a union: "[\d\s]" holds
    // digits and spaces.
    static void AddClassEscape(ByteSet &set, char e) {
        for (int b = 0; b < 256; ++b) {
            unsigned char c = static_cast<unsigned char>(b);
            bool in = false;
            switch (e) {
            case 'd': in = c >= '0' && c <= '9'; break;
            case 'D': in = !(c >= '0' && c <= '9'); break;
            case 'w': in = IsAsciiWord(c); break;
            case 'W': in = !IsAsciiWord(c); break;
            case 's': in = IsSpaceByte(c); break;
            case 'S': in = !IsSpaceByte(c); break;
            default: break;
            }
            if (in)
                set[b] = true;
        }
    }

    int HexDigit(char c) const {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // One escaped byte after the backslash (pos_ on the letter); -1 when it is not a byte escape.
    int EscapedByte() {
        char e = p_[pos_];
        switch (e) {
        case 'n': ++pos_; return '\n';
        case 'r': ++pos_; return '\r';
        case 't': ++pos_; return '\t';
        case 'f': ++pos_; return '\f';
        case 'v': ++pos_; return '\v';
        case '0':
            // "\0" is the zero byte only when no digit follows; "\01" is refused instead of being
            // read as octal.
            if (pos_ + 1 < p_.size() && p_[pos_ + 1] >= '0' && p_[pos_ + 1] <= '9')
                return -1;
            ++pos_;
            return 0;
        case 'x':
        case 'u': {
            std::size_t digits = e == 'x' ? 2 : 4;
            int v = 0;
            // Needs exactly two digits after x or four after u. "\x41" gives 4 * 16 + 1 = 65, and
            // pos_ moves past the letter and both digits.
            for (std::size_t i = 1; i <= digits; ++i) {
                int h = pos_ + i < p_.size() ? HexDigit(p_[pos_ + i]) : -1;
                if (h < 0)
                    return -2;
                v = v * 16 + h;
            }
            if (v > 255)
                return -3;
            pos_ += digits + 1;
            return v;
        }
        case 'c':
            // Or-ing with 32 folds the letter to lower case for the test. The remainder by 32 is
            // the same for both cases: 'J' is 74 and 'j' is 106, and both give 10, the line feed.
            if (pos_ + 1 < p_.size() && ((p_[pos_ + 1] | 32) >= 'a' && (p_[pos_ + 1] | 32) <= 'z')) {
                int v = p_[pos_ + 1] % 32;
                pos_ += 2;
                return v;
            }
            return -2;
        default:
            if ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') || (e >= '1' && e <= '9'))
                return -1;
            ++pos_;
            return static_cast<unsigned char>(e); // an escaped symbol stands for itself
        }
    }

    // Builds the 256-entry set for a bracket class, with pos_ on '['. Single bytes and ranges are
    // added here, while escapes such as \d are added by ClassAtom itself, which then returns -1.
    NodePtr ParseClass() {
        ++pos_; // '['
        NodePtr n = Make(Node::Class);
        n->set.assign(256, false);
        bool negate = false;
        if (pos_ < p_.size() && p_[pos_] == '^') {
            negate = true;
            ++pos_;
        }
        bool first = true;
        while (ok_) {
            if (pos_ >= p_.size()) {
                Fail("missing ]");
                break;
            }
            if (p_[pos_] == ']' && !first) {
                ++pos_;
                break;
            }
            if (p_[pos_] == ']' && first) { // "[]" matches nothing, "[^]" anything
                ++pos_;
                break;
            }
            first = false;
            int lo = ClassAtom(n->set);
            if (!ok_)
                break;
            // A '-' makes a range only between two single bytes. It is a literal before the
            // closing bracket, as in "[a-]", and after a class escape, as in "[\d-z]", where lo is
            // -1 and the '-' is read as an atom of its own on the next round.
            if (lo >= 0 && pos_ + 1 < p_.size() && p_[pos_] == '-' && p_[pos_ + 1] != ']') {
                ++pos_;
                int hi = ClassAtom(n->set);
                if (!ok_)
                    break;
                if (hi < 0) {
                    Fail("class escape in a range");
                    break;
                }
                if (hi < lo) {
                    Fail("range out of order");
                    break;
                }
                for (int b = lo; b <= hi; ++b)
                    n->set[b] = true;
            } else if (lo >= 0) {
                n->set[lo] = true;
            }
        }
        // Folding has to come before negation. For "[^a]" with case ignored the set becomes {a, A}
        // and is then flipped, so both are excluded; flipped first, it would contain 'A', and
        // folding would bring 'a' back in.
        if (fold_)
            for (int b = 0; b < 256; ++b)
                if (n->set[b])
                    n->set[Lower(static_cast<unsigned char>(b))] = n->set[Upper(static_cast<unsigned char>(b))] = true;
        if (negate)
            n->set.flip();
        return n;
    }

    // A byte of a class (returned), or a class escape added to set (returns -1).
    int ClassAtom(ByteSet &set) {
        char c = p_[pos_];
        if (c != '\\') {
            ++pos_;
            return static_cast<unsigned char>(c);
        }
        ++pos_;
        if (pos_ >= p_.size()) {
            Fail("\\ at the end");
            return -1;
        }
        char e = p_[pos_];
        if (std::strchr("dDwWsS", e)) {
            ++pos_;
            AddClassEscape(set, e);
            return -1;
        }
        // Inside a class \b is the backspace byte; outside, ParseAtom takes it as a word edge.
        if (e == 'b') {
            ++pos_;
            return '\b';
        }
        if (e == '-') {
            ++pos_;
            return '-';
        }
        int v = EscapedByte();
        if (v < 0) {
            Fail(v == -3 ? "character above 255" : "unknown escape");
            return -1;
        }
        return v;
    }

    // Parses one atom without its quantifier. ParseConcat has already ruled out '|' and ')', so
    // whatever reaches the default branch is a literal, including a lone ']' or '}'.
    NodePtr ParseAtom(int depth) {
        char c = Peek();
        switch (c) {
        case '^': ++pos_; return Make(Node::LineStart);
        case '$': ++pos_; return Make(Node::LineEnd);
        case '.': {
            ++pos_;
            return Make(Node::Any);
        }
        case '[': return ParseClass();
        case '*':
        case '+':
        case '?':
            Fail("nothing to repeat");
            return Make(Node::Empty);
        case '{': {
            int a = 0, b = 0;
            std::size_t save = pos_;
            if (ReadBraces(a, b)) {
                pos_ = save;
                Fail("nothing to repeat");
                return Make(Node::Empty);
            }
            ++pos_;
            return ByteNode('{');
        }
        case '(': {
            ++pos_;
            NodePtr g = Make(Node::Group);
            if (pos_ < p_.size() && p_[pos_] == '?') {
                if (pos_ + 1 < p_.size() && p_[pos_ + 1] == ':') {
                    pos_ += 2;
                } else {
                    // g has no child at this point. That is harmless because Run returns on a
                    // failed parse before Emit would read kids[0].
                    Fail("look-arounds and named groups are not supported");
                    return g;
                }
            } else {
                if (groups_ >= kMaxGroups) {
                    Fail("more than 200 groups");
                    return g;
                }
                // Numbered at the opening parenthesis, before the body is parsed, so outer groups
                // come first: in "((a)b)" the outer group is 1 and the inner one 2.
                g->group = ++groups_;
            }
            g->kids.push_back(ParseAlt(depth + 1));
            if (!More() || Peek() != ')') {
                Fail("missing )");
                return g;
            }
            ++pos_;
            return g;
        }
        case '\\': {
            ++pos_;
            if (pos_ >= p_.size()) {
                Fail("\\ at the end");
                return Make(Node::Empty);
            }
            char e = p_[pos_];
            if (e == 'b' || e == 'B') {
                ++pos_;
                return Make(e == 'b' ? Node::WordEdge : Node::NotWordEdge);
            }
            if (std::strchr("dDwWsS", e)) {
                ++pos_;
                NodePtr n = Make(Node::Class);
                n->set.assign(256, false);
                AddClassEscape(n->set, e);
                return n;
            }
            int v = EscapedByte();
            if (v == -1 && e >= '1' && e <= '9') {
                Fail("back-references are not supported");
                return Make(Node::Empty);
            }
            if (v < 0) {
                Fail(v == -3 ? "character above 255" : "unknown escape");
                return Make(Node::Empty);
            }
            return ByteNode(static_cast<unsigned char>(v));
        }
        default:
            ++pos_;
            return ByteNode(static_cast<unsigned char>(c));
        }
    }

    // ---- code ----
    int Here() const { return static_cast<int>(prog_.size()); }
    // Appends an instruction and returns its index. Once the program is over the limit it returns
    // an index past the end, which Patch ignores, so callers need not check.
    int Add(Regex::Op op, int x = 0, int y = 0) {
        if (prog_.size() > Regex::kMaxProgram) // stop growing; Run reports it
            return Here();
        prog_.push_back({op, 0, x, y});
        return Here() - 1;
    }
    void Patch(int at, int x, int y) {
        if (at < Here()) {
            prog_[at].x = x;
            prog_[at].y = y;
        }
    }

    // Appends the code for a subtree at the current end of the program. It may be called several
    // times for the same node, as EmitRepeat does; a Class then stores its set again for each
    // copy, and a capturing group saves into the same slots, so the last pass through it is the
    // one kept.
    void Emit(const Node &n) {
        if (prog_.size() > Regex::kMaxProgram)
            return;
        switch (n.kind) {
        case Node::Empty: break;
        case Node::Byte: prog_.push_back({Regex::Op::Byte, n.byte, 0, 0}); break;
        case Node::Class:
            classes_.push_back(n.set);
            Add(Regex::Op::Class, static_cast<int>(classes_.size()) - 1);
            break;
        case Node::Any: Add(Regex::Op::Any); break;
        case Node::LineStart: Add(Regex::Op::LineStart); break;
        case Node::LineEnd: Add(Regex::Op::LineEnd); break;
        case Node::WordEdge: Add(Regex::Op::WordEdge); break;
        case Node::NotWordEdge: Add(Regex::Op::NotWordEdge); break;
        case Node::Group:
            if (n.group >= 0)
                Add(Regex::Op::Save, 2 * n.group);
            Emit(*n.kids[0]);
            if (n.group >= 0)
                Add(Regex::Op::Save, 2 * n.group + 1);
            break;
        case Node::Concat:
            for (const auto &k : n.kids)
                Emit(*k);
            break;
        case Node::Alt: {
            // split L1, next; L1: a; jump end; next: split L2, ... ; last alternative plain
            std::vector<int> jumps;
            // "a|b" becomes: 0 Save 0, 1 Split 2,4, 2 Byte a, 3 Jump 5, 4 Byte b, 5 Save 1, 6
            // Match. The first target of a Split has priority, so earlier alternatives are
            // preferred. The jumps are patched after the loop because the end is not known until
            // the last alternative is out.
            for (std::size_t i = 0; i < n.kids.size(); ++i) {
                if (i + 1 < n.kids.size()) {
                    int split = Add(Regex::Op::Split);
                    Emit(*n.kids[i]);
                    jumps.push_back(Add(Regex::Op::Jump));
                    Patch(split, split + 1, Here());
                } else {
                    Emit(*n.kids[i]);
                }
            }
            for (int j : jumps)
                Patch(j, Here(), 0);
            break;
        }
        case Node::Repeat: EmitRepeat(n); break;
        }
    }

    // A split that prefers `first` when greedy.
    void PatchSplit(int at, bool greedy, int into, int past) {
        if (greedy)
            Patch(at, into, past);
        else
            Patch(at, past, into);
    }

    // Counts are unrolled into copies of the body, which is why large or nested counts run into
    // the program limit. "a{2,4}" becomes 1 Byte a, 2 Byte a, 3 Split 4,7, 4 Byte a, 5 Split 6,7,
    // 6 Byte a, with 7 the next instruction. "a+" is one copy followed by the "a*" loop, and
    // "a{0}" emits nothing.
    void EmitRepeat(const Node &n) {
        const Node &body = *n.kids[0];
        for (int i = 0; i < n.min; ++i)
            Emit(body);
        if (n.max < 0) {
            // loop: split body, out; body; jump loop
            int loop = Add(Regex::Op::Split);
            Emit(body);
            Add(Regex::Op::Jump, loop);
            PatchSplit(loop, n.greedy, loop + 1, Here());
            return;
        }
        // optional copies, each skipping to the end
        std::vector<int> splits;
        for (int i = n.min; i < n.max; ++i) {
            splits.push_back(Add(Regex::Op::Split));
            Emit(body);
        }
        for (int s : splits)
            PatchSplit(s, n.greedy, s + 1, Here());
    }

    std::string_view p_;
    bool fold_;
    bool wholeWord_;
    // Index of the next unread byte of p_. Parse methods leave it just past what they consumed.
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::string message_;
    std::size_t failAt_ = 0;
    int groups_ = 0;
    std::vector<Regex::Inst> prog_;
    // Sets in the order they were emitted; the x of a Class instruction is an index into this
    // list.
    std::vector<ByteSet> classes_;
};

// Returns false with an empty program_ when the pattern is too long or does not parse, so a Regex
// whose last Compile failed matches nothing. On success it also fills the members Search uses for
// skipping; they depend on program_ and must be recomputed whenever it changes.
bool Regex::Compile(std::string_view pattern, bool ignoreCase, std::string *error, bool wholeWord) {
    program_.clear();
    classes_.clear();
    groups_ = 0;
    if (pattern.size() > kMaxPattern) {
        if (error)
            *error = "the expression is longer than 2000 characters";
        return false;
    }
    RegexCompiler compiler(pattern, ignoreCase, wholeWord);
    if (!compiler.Run(*this, error)) {
        program_.clear();
        return false;
    }
    // The bytes a match can begin with, found by walking the program without consuming,
    // lets a search skip straight to candidates.
    std::fill(std::begin(firstBytes_), std::end(firstBytes_), false);
    canMatchEmpty_ = false;
    std::vector<int> stack{0};
    std::vector<bool> seen(program_.size(), false);
    while (!stack.empty()) {
        int pc = stack.back();
        stack.pop_back();
        // Repeats jump backwards, so without this check the walk would not end.
        if (seen[pc])
            continue;
        seen[pc] = true;
        const Inst &in = program_[pc];
        switch (in.op) {
        case Op::Byte: firstBytes_[in.byte] = true; break;
        case Op::Class:
            for (int b = 0; b < 256; ++b)
                if (classes_[in.x][b])
                    firstBytes_[b] = true;
            break;
        case Op::Any:
            for (int b = 0; b < 256; ++b)
                if (b != '\n' && b != '\r')
                    firstBytes_[b] = true;
            break;
        case Op::Split:
            stack.push_back(in.y);
            stack.push_back(in.x);
            break;
        case Op::Jump: stack.push_back(in.x); break;
        case Op::Match: canMatchEmpty_ = true; break;
        // Saves are passed over, and assertions are treated as if they held. The byte set can
        // therefore be too wide but not too narrow: a needless candidate costs a failed try, a
        // missing one would lose a match. "a*b" gives {a, b}.
        default: stack.push_back(pc + 1); break;
        }
    }
    // Only instructions that wait for a byte (or the match) ever sit in a thread list.
    waiting_ = 0;
    for (const Inst &in : program_)
        if (in.op == Op::Byte || in.op == Op::Class || in.op == Op::Any || in.op == Op::Match)
            ++waiting_;
    ComputeFixedClosures();
    firstCount_ = 0;
    for (bool b : firstBytes_)
        firstCount_ += b ? 1 : 0;
    // The straight run of bytes at the start: zero-width steps are passed over, a byte
    // class of one letter in both cases counts as that letter.
    prefix_.clear();
    prefixFold_ = false;
    lineAnchored_ = false;
    for (std::size_t pc = 0; pc < program_.size(); ++pc) {
        const Inst &in = program_[pc];
        // Holds only for a '^' on the straight path before the first byte, where no match can
        // avoid it. In "^a|b" the Split comes first and ends this loop, so the flag stays false.
        if (in.op == Op::LineStart && prefix_.empty())
            lineAnchored_ = true;
        if (in.op == Op::Save || in.op == Op::LineStart || in.op == Op::WordEdge || in.op == Op::NotWordEdge ||
            in.op == Op::NoWordBefore)
            continue;
        if (in.op == Op::Byte) {
            prefix_ += static_cast<char>(in.byte);
            continue;
        }
        if (in.op == Op::Class) {
            int members = 0, letter = -1;
            for (int b = 0; b < 256; ++b)
                if (classes_[in.x][b]) {
                    ++members;
                    letter = b;
                }
            // letter ends up as the highest member, so for a folded letter it is the lower-case
            // form and the other member must be 32 below it.
            if (members == 2 && letter >= 'a' && letter <= 'z' && classes_[in.x][letter - 32]) {
                prefix_ += static_cast<char>(letter);
                prefixFold_ = true;
                continue;
            }
        }
        break;
    }
    // FindPrefix lowers the text in this mode, so the prefix has to be lower case throughout.
    // "A[bB]" gives "ab", which also finds "aB"; the program itself then rejects that candidate.
    if (prefixFold_)
        for (char &c : prefix_)
            c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    return true;
}

// Precomputes, for each pc, the waiting instructions reachable without consuming a byte, in
// priority order. The list for pc lies in closureList_ from closureStart_[pc] up to
// closureStart_[pc + 1]. For "a*b", with Split at 1, a at 2, Jump at 3 and b at 4, pc 0 and pc 3
// both get [2, 4]. If it gives up, fixedClosures_ stays false and Search walks the program
// instead.
void Regex::ComputeFixedClosures() {
    constexpr std::size_t kLargestProgram = 4000, kMostEntries = 200000;
    fixedClosures_ = false;
    closureStart_.clear();
    closureList_.clear();
    const std::size_t n = program_.size();
    if (n > kLargestProgram)
        return;
    // Whether an assertion lets a thread through depends on the position, so a program with one
    // has no closure that can be fixed in advance.
    for (const Inst &in : program_)
        if (in.op == Op::LineStart || in.op == Op::LineEnd || in.op == Op::WordEdge || in.op == Op::NotWordEdge ||
            in.op == Op::NoWordBefore || in.op == Op::NoWordAfter)
            return;
    closureStart_.assign(n + 1, 0);
    std::vector<unsigned> seen(n, 0);
    std::vector<int> stack;
    for (std::size_t pc = 0; pc < n; ++pc) {
        closureStart_[pc] = static_cast<int>(closureList_.size());
        // Starts at 1 because seen is filled with 0; a new number per pc saves clearing seen
        // between walks.
        const unsigned generation = static_cast<unsigned>(pc) + 1;
        stack.assign(1, static_cast<int>(pc));
        // The same order as the search's own walk: the first way of a split before the second.
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            if (seen[p] == generation)
                continue;
            seen[p] = generation;
            const Inst &in = program_[p];
            switch (in.op) {
            case Op::Jump: stack.push_back(in.x); break;
            case Op::Split:
                stack.push_back(in.y);
                stack.push_back(in.x);
                break;
            // Slots are not recorded here; addFixed fills in the two for the whole match itself.
            case Op::Save: stack.push_back(p + 1); break;
            default: closureList_.push_back(p); break;
            }
        }
        // Closures can overlap heavily, as with many optional copies in a row, so the total may
        // grow with the square of the program. Past the limit the partial lists are dropped.
        if (closureList_.size() > kMostEntries) {
            closureStart_.clear();
            closureList_.clear();
            return;
        }
    }
    closureStart_[n] = static_cast<int>(closureList_.size());
    fixedClosures_ = true;
}

// Returns the first position from pos where the prefix fits entirely before end, or end if there
// is none. The prefix must not be empty, since its first byte is read; Search calls this only for
// two bytes or more.
std::size_t Regex::FindPrefix(std::string_view text, std::size_t pos, std::size_t end) const {
    const std::size_t n = prefix_.size();
    const char *h = text.data();
    while (pos + n <= end) {
        if (!prefixFold_) {
            // The length covers just the starts that leave room for the whole prefix: with end 10,
            // n 3 and pos 0 it is 8, for starts 0 to 7, so the memcmp below cannot read past end.
            const void *p = std::memchr(h + pos, prefix_[0], end - n - pos + 1);
            if (!p)
                return end;
            pos = static_cast<std::size_t>(static_cast<const char *>(p) - h);
            if (std::memcmp(h + pos, prefix_.data(), n) == 0)
                return pos;
        } else {
            std::size_t k = 0;
            while (k < n && Lower(static_cast<unsigned char>(h[pos + k])) == static_cast<unsigned char>(prefix_[k]))
                ++k;
            if (k == n)
                return pos;
        }
        ++pos;
    }
    return end;
}

// LF, CR and CRLF each count as one line break, and the spot between CR and LF is neither a start
// nor an end. In "a\r\nb" the line starts are 0 and 3, and by IsLineEnd the line ends are 1 and 4.
bool Regex::IsLineStart(std::string_view text, std::size_t pos) {
    if (pos == 0)
        return true;
    char before = text[pos - 1];
    return before == '\n' || (before == '\r' && (pos >= text.size() || text[pos] != '\n'));
}

bool Regex::IsLineEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return true;
    char c = text[pos];
    return c == '\r' || (c == '\n' && (pos == 0 || text[pos - 1] != '\r'));
}

namespace {

// One list of threads: program counters in priority order, each with its own slots.
struct ThreadList {
    std::vector<int> pcs;
    std::vector<long> slots; // slotCount per thread, by index in pcs
    // A pc is in the list, or was already walked through, when its mark equals generation. Raising
    // generation therefore empties the marks without touching the array.
    std::vector<unsigned> mark; // generation a pc was last added in
    unsigned generation = 1;
    // Sized for a program; the marks of an earlier search are outdated by a new generation.
    void Reset(std::size_t programSize, std::size_t waiting, std::size_t slotCount) {
        pcs.clear();
        pcs.reserve(waiting);
        // Grows but does not shrink, so searches that follow one another on a thread reuse the
        // memory. Old contents do not matter, since a thread's slots are written when it is added.
        if (slots.size() < waiting * slotCount)
            slots.resize(waiting * slotCount);
        if (mark.size() != programSize) {
            mark.assign(programSize, 0);
            generation = 1;
        } else {
            Clear();
        }
    }
    void Clear() {
        pcs.clear();
        // When the counter wraps to 0, very old marks could look current, so they are wiped and
        // counting restarts at 1.
        if (++generation == 0) {
            std::fill(mark.begin(), mark.end(), 0);
            generation = 1;
        }
    }
};

// An entry on the stack of addThreads: either the second way of a Split, with slot -1, or the old
// value of a slot to put back.
struct Step {
    int pc;
    int slot; // >= 0: restore work[slot] to value instead of visiting pc
    long value;
};

// What a search needs besides the program, kept per thread so a search of every match
// of a large file does not allocate for each one.
struct Scratch {
    ThreadList lists[2];
    std::vector<long> work;
    std::vector<Step> stack;
};

// Most searches keep only the whole match's two slots: copy those without a library call.
inline void CopySlots(long *to, const long *from, std::size_t n) {
    if (n == 2) {
        to[0] = from[0];
        to[1] = from[1];
    } else {
        std::copy(from, from + n, to);
    }
}

bool WordAt(std::string_view text, std::size_t pos) {
    return pos < text.size() && IsAsciiWord(static_cast<unsigned char>(text[pos]));
}

} // namespace

// Finds the leftmost match starting at or after from and ending no later than end, with ties
// decided by thread priority. Assertions still look at text outside that range, so a word or line
// that continues past end is seen as continuing. groups is sized for the full set of captures even
// without wantGroups, but then just the first two entries are filled. A budget of 0 means no
// limit; running over it, or a cancel, gives TooComplex.
Regex::Status Regex::Search(std::string_view text, std::size_t from, std::size_t end, std::vector<long> &groups,
                            bool wantGroups, std::uint64_t budget, const std::atomic<bool> *cancel) const {
    const std::size_t slotCount = wantGroups ? static_cast<std::size_t>(2 * (groups_ + 1)) : 2;
    groups.assign(static_cast<std::size_t>(2 * (groups_ + 1)), -1);
    if (program_.empty() || from > end || end > text.size())
        return Status::NotFound;

    thread_local Scratch scratch;
    ThreadList *lists = scratch.lists;
    lists[0].Reset(program_.size(), waiting_, slotCount);
    lists[1].Reset(program_.size(), waiting_, slotCount);
    ThreadList *cur = &lists[0], *next = &lists[1];
    std::vector<long> &work = scratch.work;
    work.assign(slotCount, -1);
    // Each pc is visited once per closure and each Save leaves one restore behind, so
    // twice the program bounds the stack.
    if (scratch.stack.size() < 2 * program_.size() + 2)
        scratch.stack.resize(2 * program_.size() + 2);
    Step *const stack = scratch.stack.data();
    std::uint64_t steps = 0;

    // Follows every path from pc that consumes nothing, in priority order, adding the
    // threads that wait for a byte (or the match) to list. A straight path is walked in
    // the loop; only the second way of a split and the undoing of a Save wait on the stack.
    auto addThreads = [&](ThreadList &list, int startPc, std::size_t pos) {
        std::size_t depth = 0;
        int pc = startPc;
        for (;;) {
            // A pc is entered once per position. The first arrival has the highest priority, so
            // later ones can be dropped, and this also ends loops that consume nothing, as in
            // "(a*)*".
            bool go = list.mark[pc] != list.generation;
            if (go) {
                list.mark[pc] = list.generation;
                ++steps;
                const Inst &in = program_[pc];
                switch (in.op) {
                case Op::Jump: pc = in.x; continue;
                case Op::Split:
                    // The second way waits on the stack until the first has been followed to its
                    // end, so threads enter the list in priority order.
                    stack[depth++] = {in.y, -1, 0};
                    pc = in.x;
                    continue;
                case Op::Save:
                    // Without wantGroups only slots 0 and 1 exist, and the Saves of inner groups
                    // are stepped over. The old value goes on the stack so the next way does not
                    // inherit it: in "(a)|b" the thread for b must not carry a start for group 1.
                    if (static_cast<std::size_t>(in.x) < slotCount) {
                        stack[depth++] = {0, in.x, work[in.x]};
                        work[in.x] = static_cast<long>(pos);
                    }
                    ++pc;
                    continue;
                case Op::LineStart: go = IsLineStart(text, pos); break;
                case Op::LineEnd: go = IsLineEnd(text, pos); break;
                case Op::WordEdge:
                case Op::NotWordEdge:
                    // An edge is where exactly one of the two neighbouring bytes is a word byte;
                    // positions outside the text count as non-word. NotWordEdge takes the opposite
                    // result.
                    go = ((pos > 0 && WordAt(text, pos - 1)) != WordAt(text, pos)) == (in.op == Op::WordEdge);
                    break;
                case Op::NoWordBefore: go = pos == 0 || !IsEditorWordByte(static_cast<unsigned char>(text[pos - 1])); break;
                case Op::NoWordAfter:
                    go = pos >= text.size() || !IsEditorWordByte(static_cast<unsigned char>(text[pos]));
                    break;
                // Byte, Class, Any and Match end up here and become threads, each with its own
                // copy of the current slots.
                default: {
                    const std::size_t index = list.pcs.size();
                    list.pcs.push_back(pc);
                    CopySlots(&list.slots[index * slotCount], work.data(), slotCount);
                    go = false;
                    break;
                }
                }
                if (go) {
                    ++pc; // an assertion that holds
                    continue;
                }
            }
            // This path ends: undo its Saves and take the next waiting way.
            for (;;) {
                if (depth == 0)
                    return;
                const Step st = stack[--depth];
                if (st.slot >= 0) {
                    work[static_cast<std::size_t>(st.slot)] = st.value;
                    continue;
                }
                pc = st.pc;
                break;
            }
        }
    };

    // With only the whole match recorded and no assertions, a closure is its fixed list:
    // slot 0 is set at the start (pc 0 saves it), slot 1 on reaching the match.
    const bool fixed = fixedClosures_ && slotCount == 2;
    auto addFixed = [&](ThreadList &list, int startPc, std::size_t pos, long start) {
        for (int k = closureStart_[startPc], last = closureStart_[startPc + 1]; k < last; ++k) {
            const int p = closureList_[k];
            // Skipping single entries gives the same list as a walk that stops at visited pcs,
            // because whatever lies behind such a pc was added before.
            if (list.mark[p] == list.generation)
                continue;
            list.mark[p] = list.generation;
            ++steps;
            const std::size_t index = list.pcs.size();
            list.pcs.push_back(p);
            long *slots = &list.slots[index * 2];
            slots[0] = start;
            slots[1] = program_[p].op == Op::Match ? static_cast<long>(pos) : -1;
        }
    };

    bool matched = false;
    // Skipping needs a match to begin with some byte; a pattern that can match the empty string
    // has to be tried at each position, end included. With 256 possible first bytes there would be
    // nothing to skip.
    const bool canSkip = !canMatchEmpty_ && firstCount_ < 256;
    std::size_t pos = from;
    for (;;) {
        // A new start is added at the tail, behind the threads of earlier starts, which makes the
        // leftmost match win. After a match is recorded no further starts are added; the remaining
        // threads can only improve on it.
        if (!matched) {
            // Jumping ahead is possible only with no live threads, since those still have to see
            // the byte at pos.
            if (cur->pcs.empty() && canSkip) {
                if (lineAnchored_) {
                    // To the next line start: after LF, or after a CR that no LF follows.
                    while (pos < end && !IsLineStart(text, pos)) {
                        while (pos < end && text[pos] != '\n' && text[pos] != '\r')
                            ++pos;
                        // After the CR of a CRLF, pos is on the LF, which is not a line start; the
                        // outer loop then comes round again and steps past the LF.
                        if (pos < end)
                            ++pos;
                    }
                }
                if (prefix_.size() >= 2)
                    pos = FindPrefix(text, pos, end);
                else
                    while (pos < end && !firstBytes_[static_cast<unsigned char>(text[pos])])
                        ++pos;
                // A match needs at least one byte here, so reaching end means there is none to
                // find.
                if (pos >= end)
                    break;
            }
            if (fixed) {
                addFixed(*cur, 0, pos, static_cast<long>(pos));
            } else {
                // work still holds the slots of the last thread stepped, and a fresh start must
                // not inherit them.
                std::fill(work.begin(), work.end(), -1);
                addThreads(*cur, 0, pos);
            }
        }
        if (cur->pcs.empty()) {
            // Only a start that failed an assertion at once: try the next position.
            if (matched || pos >= end)
                break;
            // The failed walk left its marks in cur; without a new generation the start at the
            // next position would be taken as already visited.
            cur->Clear();
            ++pos;
            continue;
        }
        if (budget && steps > budget)
            return Status::TooComplex;
        // The flag is read at positions divisible by 65536, which keeps the atomic load out of the
        // common path.
        if (cancel && (pos & 0xFFFF) == 0 && cancel->load(std::memory_order_relaxed))
            return Status::TooComplex;
        next->Clear();
        // One round is still run at end, where no byte can be consumed, so that a thread already
        // waiting at Match is recorded.
        const bool atEnd = pos >= end;
        const unsigned char c = atEnd ? 0 : static_cast<unsigned char>(text[pos]);
        for (std::size_t t = 0; t < cur->pcs.size(); ++t) {
            const Inst &in = program_[cur->pcs[t]];
            const long *slots = &cur->slots[t * slotCount];
            bool step = false;
            switch (in.op) {
            // Threads earlier in the list have already stepped into next and may overwrite this
            // result later. "a+" on "aaa" records an end of 1, then 2, then 3. In "a+?" Match
            // comes before the repeat, so the first record stands and the other thread is dropped.
            case Op::Match:
                matched = true;
                for (std::size_t k = 0; k < slotCount; ++k)
                    groups[k] = slots[k];
                t = cur->pcs.size(); // threads of lower priority lose
                continue;
            case Op::Byte: step = !atEnd && c == in.byte; break;
            case Op::Class: step = !atEnd && classes_[in.x][c]; break;
            case Op::Any: step = !atEnd && c != '\n' && c != '\r'; break;
            default: break;
            }
            if (!step)
                continue;
            // In range without a check: only instructions that consume a byte get here, and the
            // last one in the program is Match.
            const int target = cur->pcs[t] + 1;
            const Op op = program_[target].op;
            if (op == Op::Byte || op == Op::Class || op == Op::Any || op == Op::Match) {
                // The usual case: straight on to the next byte test, no closure to walk.
                if (next->mark[target] != next->generation) {
                    next->mark[target] = next->generation;
                    ++steps;
                    const std::size_t index = next->pcs.size();
                    next->pcs.push_back(target);
                    CopySlots(&next->slots[index * slotCount], slots, slotCount);
                }
            } else if (fixed) {
                addFixed(*next, target, pos + 1, slots[0]);
            } else {
                // addThreads reads and changes work, so it is loaded with this thread's slots
                // first; the Saves met on the way then alter the copy and not the thread being
                // stepped.
                CopySlots(work.data(), slots, slotCount);
                addThreads(*next, target, pos + 1);
            }
        }
        std::swap(cur, next);
        if (atEnd)
            break;
        ++pos;
    }
    if (!matched)
        return Status::NotFound;
    // Steps of the last round have not been checked yet. Going over the budget turns even a match
    // that was found into TooComplex.
    if (budget && steps > budget)
        return Status::TooComplex;
    return Status::Found;
}

// Expands $$, $&, $`, $' and $1 to $99 in tmpl, using the offsets from Search; text must be the
// text that was searched. A group that took no part has -1 offsets and expands to nothing. With an
// empty groups vector the template is copied unchanged.
std::string ExpandReplacement(std::string_view tmpl, std::string_view text, const std::vector<long> &groups) {
    std::string out;
    out.reserve(tmpl.size());
    const int groupCount = static_cast<int>(groups.size() / 2) - 1;
    auto group = [&](int n) {
        long s = groups[2 * n], e = groups[2 * n + 1];
        if (s >= 0 && e >= s)
            out.append(text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
    };
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        char c = tmpl[i];
        if (c != '$' || i + 1 >= tmpl.size() || groupCount < 0) {
            out += c;
            continue;
        }
        char d = tmpl[i + 1];
        if (d == '$') {
            out += '$';
            ++i;
        } else if (d == '&') {
            group(0);
            ++i;
        } else if (d == '`') {
            if (groups[0] > 0)
                out.append(text.substr(0, static_cast<std::size_t>(groups[0])));
            ++i;
        } else if (d == '\'') {
            if (groups[1] >= 0 && static_cast<std::size_t>(groups[1]) < text.size())
                out.append(text.substr(static_cast<std::size_t>(groups[1])));
            ++i;
        } else if (d >= '0' && d <= '9') {
            int one = d - '0';
            // Two digits are preferred if such a group exists. With 12 groups "$12" is group 12;
            // with 3 it is group 1 followed by a literal 2. "$05" means group 5, while "$0" names
            // no group and stays as it is.
            int two = (i + 2 < tmpl.size() && tmpl[i + 2] >= '0' && tmpl[i + 2] <= '9') ? one * 10 + (tmpl[i + 2] - '0')
                                                                                          : -1;
            if (two >= 1 && two <= groupCount) {
                group(two);
                i += 2;
            } else if (one >= 1 && one <= groupCount) {
                group(one);
                i += 1;
            } else {
                // Just the '$' is copied, and i stays on it, so the digit is handled as ordinary
                // text on the next round.
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vantor
