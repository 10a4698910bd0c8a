// The arithmetic and number formats of the calculator (BrenkCalc), apart from its window.
// Every value is a 32-bit register value; results wrap as the processor's do.
#pragma once
#include <cstdint>
#include <string>

namespace vantor::programs {

enum class Radix { Dec = 10, Hex = 16, Bin = 2 };

enum class CalcOp { None, Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr };

// Reads the text as a number in the radix. Blanks and "_" between digits are ignored.
// Hex takes an optional "0x" prefix or "h" suffix, binary an optional "b" suffix,
// decimal an optional "-" (stored as two's complement, down to -2147483648).
// Returns false for empty text, a bad digit or a value that does not fit in 32 bits.
bool ParseValue(const std::string &text, Radix radix, std::uint32_t &value);

// The value as the display shows it: unsigned decimal, 8 hex digits, or 32 binary
// digits in groups of four.
std::string FormatValue(std::uint32_t value, Radix radix);
// Signed decimal, for the display line beside the unsigned one.
std::string FormatSigned(std::uint32_t value);
// As a MASM constant: "123", "0FFh" (a leading 0 when the first digit is a letter), "101b".
std::string FormatMasm(std::uint32_t value, Radix radix);

struct CalcResult {
    bool ok = true;
    std::uint32_t value = 0;
    std::string error; // when !ok
};

// a op b. Division and modulo are unsigned; dividing by zero fails. Shift counts
// use their low five bits, as shl and shr do.
CalcResult Apply(CalcOp op, std::uint32_t a, std::uint32_t b);

// The running calculation: the user enters a value and presses an operator; the
// operator before it is carried out first, left to right, with no precedence.
class Calculator {
public:
    // entry: the value in the entry field. Returns the value to show there now.
    CalcResult Press(CalcOp op, std::uint32_t entry);
    CalcResult Equals(std::uint32_t entry) { return Press(CalcOp::None, entry); }
    void Clear() {
        acc_ = 0;
        pending_ = CalcOp::None;
    }
    CalcOp Pending() const { return pending_; }

private:
    std::uint32_t acc_ = 0;
    CalcOp pending_ = CalcOp::None;
};

} // namespace vantor::programs
