/*
 * Turns text into 32-bit values and back, and carries out the arithmetic between them. Parsing
 * first strips blanks, sign, prefix and suffix, then adds up the digits in 64 bits so that
 * overflow shows before the value is narrowed. Calculator holds an accumulator and one waiting
 * operator: a press runs the waiting operator through Apply and only then stores the new one. The
 * formatters keep no state, and what FormatMasm writes ParseValue can read back in the same radix.
 */
#include "tools/programs/calc_core.h"

namespace vantor::programs {

namespace {

// Letters beyond F still get a value, up to 35 for z, and other characters get 99; the caller
// rejects whatever is not below its base.
int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

} // namespace

bool ParseValue(const std::string &text, Radix radix, std::uint32_t &value) {
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '_')
            digits += c;
    bool negative = false;
    if (radix == Radix::Dec && !digits.empty() && digits[0] == '-') {
        negative = true;
        digits.erase(0, 1);
    }
    if (radix == Radix::Hex) {
        // Prefix and suffix exclude each other: "0xFFh" loses only the prefix, and the h left
        // behind then fails as a digit.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits.erase(0, 2);
        else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H'))
            digits.pop_back();
    }
    if (radix == Radix::Bin && digits.size() > 1 && (digits.back() == 'b' || digits.back() == 'B'))
        digits.pop_back();
    if (digits.empty())
        return false;
    const unsigned base = static_cast<unsigned>(radix);
    std::uint64_t total = 0;
    for (char c : digits) {
        int d = DigitValue(c);
        if (d < 0 || static_cast<unsigned>(d) >= base)
            return false;
        total = total * base + static_cast<unsigned>(d);
        // Checked after each digit, so total never exceeds 32 bits before the next multiplication
        // and even very long input cannot wrap the 64-bit sum.
        if (total > 0xFFFFFFFFull)
            return false;
    }
    if (negative) {
        if (total > 0x80000000ull)
            return false;
        // -1 becomes 0x100000000 - 1 = 0xFFFFFFFF. The mask matters for "-0", which would
        // otherwise leave bit 32 set.
        total = (0x100000000ull - total) & 0xFFFFFFFFull;
    }
    value = static_cast<std::uint32_t>(total);
    return true;
}

std::string FormatValue(std::uint32_t value, Radix radix) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    switch (radix) {
    case Radix::Dec:
        return std::to_string(value);
    case Radix::Hex:
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kDigits[(value >> shift) & 0xF];
        return out;
    case Radix::Bin:
        for (int bit = 31; bit >= 0; --bit) {
            out += ((value >> bit) & 1) ? '1' : '0';
            if (bit % 4 == 0 && bit)
                out += ' ';
        }
        return out;
    }
    return out;
}

std::string FormatSigned(std::uint32_t value) {
    return std::to_string(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
}

std::string FormatMasm(std::uint32_t value, Radix radix) {
    if (radix == Radix::Dec)
        return std::to_string(value);
    static const char kDigits[] = "0123456789ABCDEF";
    const unsigned base = static_cast<unsigned>(radix);
    std::string digits;
    // Digits come out lowest first, hence the insertion at the front. The loop runs at least once
    // so that 0 gives "0".
    do {
        digits.insert(digits.begin(), kDigits[value % base]);
        value /= base;
    } while (value);
    if (radix == Radix::Bin)
        return digits + "b";
    if (digits[0] > '9')
        digits.insert(digits.begin(), '0'); // MASM reads a leading letter as a name
    return digits + "h";
}

CalcResult Apply(CalcOp op, std::uint32_t a, std::uint32_t b) {
    CalcResult r;
    switch (op) {
    case CalcOp::None:
        r.value = b;
        break;
    case CalcOp::Add:
        r.value = a + b;
        break;
    case CalcOp::Sub:
        r.value = a - b;
        break;
    case CalcOp::Mul:
        r.value = a * b;
        break;
    case CalcOp::Div:
    case CalcOp::Mod:
        if (b == 0) {
            r.ok = false;
            r.error = "Division by zero";
        } else {
            r.value = op == CalcOp::Div ? a / b : a % b;
        }
        break;
    case CalcOp::And:
        r.value = a & b;
        break;
    case CalcOp::Or:
        r.value = a | b;
        break;
    case CalcOp::Xor:
        r.value = a ^ b;
        break;
    case CalcOp::Shl:
        // C++ leaves a shift of 32 or more undefined for this type; with the mask, a count of 33
        // shifts by 1.
        r.value = a << (b & 31);
        break;
    case CalcOp::Shr:
        r.value = a >> (b & 31);
        break;
    }
    return r;
}

CalcResult Calculator::Press(CalcOp op, std::uint32_t entry) {
    // With no operator waiting, the entry simply becomes the accumulator. 2 + 3 * 4 = runs as 2,
    // then 5, then 20.
    CalcResult r = pending_ == CalcOp::None ? CalcResult{true, entry, {}} : Apply(pending_, acc_, entry);
    if (!r.ok) {
        Clear(); // a failed step leaves nothing half done
        return r;
    }
    acc_ = r.value;
    pending_ = op;
    return r;
}

} // namespace vantor::programs
