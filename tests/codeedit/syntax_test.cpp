#include "codeedit/syntax.h"

#include <gtest/gtest.h>

#include <string>

using namespace codeedit;

namespace {

// One letter per character naming its role: t text, c comment, s string, q quote, , comma,
// m math, d decision, o operator, l label, a api name, p api call, digits keyword groups.
std::string Roles(std::string_view line, const KeywordTable& k) {
    std::vector<StyleRun> runs;
    ScanLine(line, k, runs);
    std::string out;
    for (const StyleRun& r : runs) {
        EXPECT_EQ(r.start, out.size()) << "runs must follow each other";
        const char* letters = "tcsq,mdolap";
        char ch = r.role == Role::Keyword ? static_cast<char>('0' + r.group) : letters[static_cast<int>(r.role)];
        out.append(r.length, ch);
    }
    EXPECT_EQ(out.size(), line.size()) << "runs must cover the line";
    return out;
}

} // namespace

TEST(ScanLine, RolesOfAssemblyLines) {
    KeywordTable k;
    EXPECT_EQ(k.SetGroup(0x404080, "eax,ebx,esi,edx,st"), 1);
    EXPECT_EQ(k.SetGroup(0x4000000, "invoke,call,"), 2);
    EXPECT_EQ(k.SetGroup(0xA6, "dword,ptr,db"), 3);
    EXPECT_EQ(k.SetGroup(0xFFD000, ".if,.endif,local,"), 4);
    EXPECT_EQ(k.SetGroup(0xFF0000, "mov,and,proc,include,"), 5);
    struct Case {
        const char* line;
        const char* roles;
    };
    const Case cases[] = {
        {"         mov     eax, lParam      ; Get width", "ttttttttt555ttttt111,tttttttttttttccccccccccc"},
        {"start:", "llllll"},
        {"Ret0: ret", "llllltttt"},
        {"@@:", "lll"},
        {"  Global:: nop", "ttlllllllltttt"},
        {"LOCAL    rect:RECT", "44444ttttttttotttt"},
        {"      INVOKE     GetModuleHandle, NULL", "tttttt222222tttttaaaaaaaaaaaaaaa,ttttt"},
        {"        call     ChgFont", "tttttttt2222tttttppppppp"},
        {"        call     eax", "tttttttt2222ttttt111"},
        {"      .if ExtType == 'a' && ExtType + 1 == 's'", "tttttt444tttttttttddtqsqtddtttttttttmtttddtqsq"},
        {"         comment '==========='", "tttttttttttttttttqsssssssssssq"},
        {"db \"open", "33tqssss"},
        {"mov eax, dword ptr[esi+edx+4]", "555t111,t33333t333o111m111mto"},
        {"fdiv ST(0), ST(1)", "ttttt11oto,t11oto"},
        {"x != y <= z >= w < v > u ! s", "ttddtttddtttddtttdtttdtttdtt"},
        {"a & b | c && d || e = f", "ttotttotttddtttddtttott"},
        {"; all comment \"not a string\"", "cccccccccccccccccccccccccccc"},
        {"MOV EAX, Eax", "555t111,t111"},
        {"moving eaxes", "tttttttttttt"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Roles(c.line, k), c.roles) << c.line;
}

TEST(KeywordTable, GroupsByListAndColour) {
    KeywordTable k;
    EXPECT_EQ(k.SetGroup(1, "alt,shift,alt,"), 1);
    EXPECT_EQ(k.SetGroup(2, "shift,ctrl"), 2);
    EXPECT_EQ(k.GroupOf("SHIFT"), 1); // the earlier group keeps a word
    EXPECT_EQ(k.GroupOf("ctrl"), 2);
    EXPECT_EQ(k.GroupOf("ctr"), 0);
    EXPECT_EQ(k.SetGroup(7, "alt,shift,alt,"), 1); // the same list again only recolours
    EXPECT_EQ(k.GroupColour(1), 7u);
    EXPECT_EQ(k.GroupCount(), 2);
    EXPECT_EQ(k.GroupColour(3), 0u);
    k.Clear();
    EXPECT_EQ(k.GroupOf("alt"), 0);
    // Many words force the table to grow.
    std::string many;
    for (int i = 0; i < 2000; ++i)
        many += "w" + std::to_string(i) + ",";
    int g = k.SetGroup(3, many);
    EXPECT_EQ(k.GroupOf("w0"), g);
    EXPECT_EQ(k.GroupOf("W1999"), g);
    EXPECT_EQ(k.GroupOf("w2000"), 0);
}

TEST(ScanLine, ColourEntriesOfRoles) {
    const struct {
        Role role;
        int entry;
    } cases[] = {{Role::Text, 7},      {Role::Comment, 16},  {Role::String, 17}, {Role::Quote, 18},
                 {Role::Comma, 19},    {Role::Math, 20},     {Role::Decision, 21}, {Role::Operator, 22},
                 {Role::Label, 23},    {Role::ApiName, 24},  {Role::ApiCall, 25}, {Role::Keyword, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorIndexOf(c.role), c.entry);
}
