// The key translator's texts: names of non-printing keys, the decimal and hexadecimal
// codes of a key or character, the checking of an entered value, and what an Alt +
// keypad entry shows. Plain data; the dialog is text_tools/key_translator_dialog.cpp.
#pragma once
#include <cstdint>
#include <string>

namespace vantor {

// The short name of a key by its code; the last three rows also need the scan word
// (high word of the key message's lParam). Empty when the key has none.
std::string KeyName(std::uint32_t code, std::uint32_t scanWord);
// Keys pressed in KEY are named only for these scan words: the keypad and grey cursor
// keys, the two Enter keys and the three special rows.
bool ScanWordIsNamed(std::uint32_t scanWord);
// A name as KEY shows it ("DDEL" has a spare "D" for the Delete key to remove).
std::string ShownKeyName(const std::string& name);

// The codes without leading zeros, hexadecimal in upper case.
std::string DecimalText(std::uint32_t code);
std::string HexText(std::uint32_t code);

// "Value": an entry in base 16 or 10 and what DEC, HEX and KEY then show.
struct ValueEntry {
    bool blank = false;    // nothing entered: nothing to show
    bool accepted = false; // false: beep and remove the last character
    std::uint32_t code = 0;
    std::string dec, hex, key;
};
inline constexpr std::size_t kValueTextMax = 10;
ValueEntry EnterValue(const std::string& text, int base, std::uint32_t lastScanWord);

// "Alt + Nunpad": the Code and U+ texts collected while Alt is held.
struct AltEntry {
    std::string code;    // the keypad keys' virtual-key codes, "60" to "69" each
    std::string unicode; // the digits typed
    void Reset() {
        code.clear();
        unicode.clear();
    }
    // False when vk is not a keypad digit (0x60 to 0x69).
    bool AddKeypadKey(std::uint32_t vk);
};

} // namespace vantor
