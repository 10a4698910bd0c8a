/*
 * Checks the calculator's arithmetic without its window: reading and writing 32-bit values in
 * three radixes, single operators, and the Calculator that chains them. Values are unsigned 32-bit
 * numbers throughout, and a sign is only a way of writing or showing them. Parsing and formatting
 * are also run against each other, so a change to one has to keep the other in step.
 */
#include "tools/programs/calc_core.h"

#include <gtest/gtest.h>

using namespace vantor::programs;

namespace {

// One text to read in a given radix; value is compared only when ok is true.
struct ParseCase {
    const char *text;
    Radix radix;
    bool ok;
    std::uint32_t value;
};

// Decimal takes anything from -2147483648 to 4294967295, with negatives stored in two's
// complement, so "-1" gives 0xFFFFFFFF. Hex and binary fail as soon as the value needs more than
// 32 bits.
TEST(CalcCore, ParsesEachRadixAndRejectsWhatDoesNotFit) {
    // The table keeps pointers into these two strings, so they must outlive it.
    const std::string ones32(32, '1'), ones33(33, '1');
    const ParseCase cases[] = {
        {"0", Radix::Dec, true, 0},
        {"4294967295", Radix::Dec, true, 0xFFFFFFFFu},
        {"4294967296", Radix::Dec, false, 0},
        {"99999999999999999999", Radix::Dec, false, 0},
        {"-1", Radix::Dec, true, 0xFFFFFFFFu},
        {"-2147483648", Radix::Dec, true, 0x80000000u},
        {"-2147483649", Radix::Dec, false, 0},
        {"1 000_000", Radix::Dec, true, 1000000},
        {"12a", Radix::Dec, false, 0},
        {"", Radix::Dec, false, 0},
        {"-", Radix::Dec, false, 0},
        {"ffFF", Radix::Hex, true, 0xFFFF},
        {"0x1F", Radix::Hex, true, 0x1F},
        {"0FFh", Radix::Hex, true, 0xFF},
        {"FFFFFFFF", Radix::Hex, true, 0xFFFFFFFFu},
        {"100000000", Radix::Hex, false, 0},
        {"-1", Radix::Hex, false, 0},
        {"G", Radix::Hex, false, 0},
        {"h", Radix::Hex, false, 0},
        {"1010", Radix::Bin, true, 10},
        {"1111 0000b", Radix::Bin, true, 0xF0},
        {"2", Radix::Bin, false, 0},
        {ones32.c_str(), Radix::Bin, true, 0xFFFFFFFFu},
        {ones33.c_str(), Radix::Bin, false, 0},
    };
    for (const ParseCase &c : cases) {
        // No case expects 12345, so a parse that reports success without storing a value is
        // caught.
        std::uint32_t v = 12345;
        EXPECT_EQ(ParseValue(c.text, c.radix, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// A MASM number must begin with a digit, so 255 becomes 0FFh while 0x1F, which already does, stays
// 1Fh. The display form instead pads hex to eight digits and groups binary in fours.
TEST(CalcCore, FormatsDisplayAndMasmConstants) {
    EXPECT_EQ(FormatValue(0, Radix::Dec), "0");
    EXPECT_EQ(FormatValue(0xFFFFFFFFu, Radix::Dec), "4294967295");
    EXPECT_EQ(FormatValue(0x1F, Radix::Hex), "0000001F");
    EXPECT_EQ(FormatValue(0x80000005u, Radix::Bin), "1000 0000 0000 0000 0000 0000 0000 0101");
    EXPECT_EQ(FormatSigned(0xFFFFFFFFu), "-1");
    EXPECT_EQ(FormatSigned(0x80000000u), "-2147483648");
    EXPECT_EQ(FormatSigned(7), "7");
    EXPECT_EQ(FormatMasm(255, Radix::Hex), "0FFh");
    EXPECT_EQ(FormatMasm(0x1F, Radix::Hex), "1Fh");
    EXPECT_EQ(FormatMasm(0, Radix::Hex), "0h");
    EXPECT_EQ(FormatMasm(5, Radix::Bin), "101b");
    EXPECT_EQ(FormatMasm(0, Radix::Bin), "0b");
    EXPECT_EQ(FormatMasm(4000000000u, Radix::Dec), "4000000000");
    // What is displayed reads back to the same value.
    for (std::uint32_t v : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xDEADBEEFu})
        for (Radix r : {Radix::Dec, Radix::Hex, Radix::Bin}) {
            std::uint32_t back = 0;
            ASSERT_TRUE(ParseValue(FormatValue(v, r), r, back));
            EXPECT_EQ(back, v);
            // The constant form must read back too, with its leading zero and its h or b suffix.
            ASSERT_TRUE(ParseValue(FormatMasm(v, r), r, back));
            EXPECT_EQ(back, v);
        }
}

struct OpCase {
    CalcOp op;
    std::uint32_t a, b;
    bool ok;
    std::uint32_t value;
};

// Results keep the low 32 bits: 0x10000 times 0x10000 is 2^32, which leaves 0. A shift by 33 acts
// as a shift by 1, so 0x80000000 becomes 0x40000000.
TEST(CalcCore, OperatorsWorkOn32BitRegisters) {
    const OpCase cases[] = {
        {CalcOp::Add, 0xFFFFFFFFu, 2, true, 1},
        {CalcOp::Sub, 0, 1, true, 0xFFFFFFFFu},
        {CalcOp::Mul, 0x10000, 0x10000, true, 0},
        {CalcOp::Mul, 7, 6, true, 42},
        {CalcOp::Div, 0xFFFFFFFFu, 2, true, 0x7FFFFFFFu}, // unsigned, as div
        {CalcOp::Div, 5, 0, false, 0},
        {CalcOp::Mod, 17, 5, true, 2},
        {CalcOp::Mod, 17, 0, false, 0},
        {CalcOp::And, 0xF0F0, 0xFF00, true, 0xF000},
        {CalcOp::Or, 0xF0F0, 0x0F00, true, 0xFFF0},
        {CalcOp::Xor, 0xFFFF, 0x0F0F, true, 0xF0F0},
        {CalcOp::Shl, 1, 31, true, 0x80000000u},
        {CalcOp::Shl, 1, 32, true, 1}, // count masked to five bits
        {CalcOp::Shr, 0x80000000u, 31, true, 1},
        {CalcOp::Shr, 0x80000000u, 33, true, 0x40000000u},
    };
    for (const OpCase &c : cases) {
        CalcResult r = Apply(c.op, c.a, c.b);
        EXPECT_EQ(r.ok, c.ok) << static_cast<int>(c.op) << " " << c.a << " " << c.b;
        if (c.ok) {
            EXPECT_EQ(r.value, c.value) << static_cast<int>(c.op) << " " << c.a << " " << c.b;
        } else {
            // The cases that fail are the ones with a zero divisor, so a single message fits them
            // all.
            EXPECT_EQ(r.error, "Division by zero");
        }
    }
}

// Press first finishes the pending operator with the new entry and only then makes its own
// operator pending, so there is no precedence: 2 + 3 gives 5, times 4 gives 20, shifted left by 2
// gives 80.
TEST(CalcCore, CalculatorChainsLeftToRightAndResetsAfterAnError) {
    Calculator calc;
    EXPECT_EQ(calc.Press(CalcOp::Add, 2).value, 2u);
    EXPECT_EQ(calc.Press(CalcOp::Mul, 3).value, 5u); // 2 + 3, before the *
    EXPECT_EQ(calc.Press(CalcOp::Shl, 4).value, 20u);
    EXPECT_EQ(calc.Equals(2).value, 80u);
    EXPECT_EQ(calc.Pending(), CalcOp::None);
    // A second "=" with no operator just keeps the entry.
    EXPECT_EQ(calc.Equals(80).value, 80u);

    // Nothing is pending after Equals, so 10 simply becomes the left operand, and the error shows
    // up only once the divisor 0 is entered.
    EXPECT_TRUE(calc.Press(CalcOp::Div, 10).ok);
    CalcResult bad = calc.Equals(0);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(calc.Pending(), CalcOp::None);
    EXPECT_EQ(calc.Press(CalcOp::Sub, 9).value, 9u); // starts afresh from the entry
    EXPECT_EQ(calc.Equals(10).value, 0xFFFFFFFFu);

    calc.Press(CalcOp::Add, 1);
    calc.Clear();
    // Clear dropped the pending addition; had it survived, this would give 7.
    EXPECT_EQ(calc.Equals(6).value, 6u);
}

} // namespace
