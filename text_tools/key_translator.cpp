/*
 * Turns key codes and typed numbers into the short texts the translator's fields show, without
 * touching a window. EnterValue checks a typed number digit by digit and then fills in the
 * decimal, hexadecimal and key forms together, while KeyName looks a code up in kNamedKeys.
 * Nothing is kept between calls except in an AltEntry, which grows by one keypad key at a time
 * until its owner resets it.
 */
#include "text_tools/key_translator.h"

#include <cstdio>

namespace vantor {
namespace {

struct NamedKey {
    std::uint32_t code;
    std::uint32_t scanWord; // 0: any
    const char* name;
};
const NamedKey kNamedKeys[] = {
    {8, 0, "BS"},       {9, 0, "HT"},         {10, 0, "LF"},        {13, 0, "CR"},   {32, 0, "SP"},
    {33, 0, "PUP"},     {34, 0, "PDN"},       {35, 0, "END"},       {36, 0, "HOM"},  {37, 0, "LLT"},
    {38, 0, "LUP"},     {39, 0, "LRT"},       {40, 0, "LDN"},       {45, 0, "INS"},  {46, 0, "DDEL"},
    {144, 0x145, "N/L "}, {145, 0x46, "S/L "}, {19, 0x45, "P/B "},
};

std::string Printed(const char* format, std::uint32_t value) {
    char text[16] = {};
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    return text;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The character must already have passed a digit check. Lower case is tested first because ASCII
// puts it after upper case and digits: 'F' gives 70 - 65 + 10 = 15.
std::uint32_t DigitValue(char c) {
    if (c >= 'a')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    return static_cast<std::uint32_t>(c - '0');
}

// What KEY shows for an entered code. The printable characters show themselves: a
// code typed as a value is a character, so 0x21 is "!" and not the Page Up key.
std::string KeyTextOfValue(std::uint32_t code, std::uint32_t lastScanWord) {
    if (code > 32 && code < 127)
        return std::string(1, static_cast<char>(code));
    // The special rows match only when the last scan word fits: 144 gives "N/L " after 0x145, and
    // otherwise falls through to the single character.
    std::string name = KeyName(code, lastScanWord);
    if (!name.empty())
        return ShownKeyName(name);
    return std::string(1, static_cast<char>(code));
}

} // namespace

std::string KeyName(std::uint32_t code, std::uint32_t scanWord) {
    for (const NamedKey& k : kNamedKeys)
        if (k.code == code && (k.scanWord == 0 || k.scanWord == scanWord))
            return k.name;
    return {};
}

bool ScanWordIsNamed(std::uint32_t scanWord) {
    if ((scanWord >= 0x47 && scanWord <= 0x52) || (scanWord >= 0x147 && scanWord <= 0x153))
        return true;
    if (scanWord == 0x1C || scanWord == 0x11C)
        return true;
    for (const NamedKey& k : kNamedKeys)
        if (k.scanWord != 0 && k.scanWord == scanWord)
            return true;
    return false;
}

std::string ShownKeyName(const std::string& name) { return name == "DDEL" ? std::string("DEL") : name; }

std::string DecimalText(std::uint32_t code) { return Printed("%u", code); }

std::string HexText(std::uint32_t code) { return Printed("%X", code); }

ValueEntry EnterValue(const std::string& text, int base, std::uint32_t lastScanWord) {
    ValueEntry e;
    const std::string entered = text.substr(0, kValueTextMax);
    if (entered.empty()) {
        e.blank = true;
        return e;
    }
    std::uint64_t value = 0;
    for (char c : entered) {
        bool digit = base == 16 ? IsHexDigit(c) : (c >= '0' && c <= '9');
        if (!digit)
            return e;
        value = value * static_cast<std::uint64_t>(base) + DigitValue(c);
        // Checked after each digit, so the value never passes 255 * 16 + 15 and cannot overflow.
        // In base 10 "300" stops at its third digit and comes back neither blank nor accepted.
        if (value > 255)
            return e;
    }
    e.accepted = true;
    e.code = static_cast<std::uint32_t>(value);
    if (base == 16) {
        // One digit is padded to two: "a" becomes "0A", with DEC "10".
        e.hex = entered.size() == 1 ? "0" + entered : entered;
        for (char& c : e.hex)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
        e.dec = DecimalText(e.code);
    } else {
        e.dec = entered;
        e.hex = Printed("%02X", e.code);
    }
    e.key = KeyTextOfValue(e.code, lastScanWord);
    return e;
}

bool AltEntry::AddKeypadKey(std::uint32_t vk) {
    if (vk < 0x60 || vk > 0x69)
        return false;
    // For 0x62 Code grows by "62" and U+ by "2".
    code += Printed("%02X", vk);
    unicode += static_cast<char>('0' + (vk - 0x60));
    return true;
}

} // namespace vantor
