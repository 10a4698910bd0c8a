// The system-information texts: the codes looked up in "HelpFiles\LangCode.txt" and
// the descriptions taken at fixed columns from the line where a code stands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

struct SystemFacts {
    std::uint32_t major = 0, minor = 0, build = 0, platformId = 0;
    std::string servicePack;
    std::uint16_t languageId = 0;
    std::uint32_t oemCodePage = 0, ansiCodePage = 0;
    std::uint32_t charSet = 0; // of the editor's font records
};

// The nine fields 821 to 829.
struct SystemInfoTexts {
    std::string os, platform, build, servicePack, language, country, oemCodePage, ansiCodePage, charSet;
};

// The codes as the file holds them.
std::string OsCode(std::uint32_t major, std::uint32_t minor, std::uint32_t platformId); // "050102"
std::string PlatformCode(std::uint32_t platformId);                                      // "02"
std::string BuildCode(std::uint32_t build, std::uint32_t platformId); // decimal; platform 1: low 16 bits
std::string LanguageCode(std::uint16_t languageId);                  // "0x0409"
std::string CodePageCode(std::uint32_t codePage);                    // "1252"
std::string CharSetCode(std::uint32_t charSet);                      // "000"

// Position of the first occurrence of code as a whole word, ignoring case; npos when none.
std::size_t FindWholeWord(const std::string& text, const std::string& code);
// count characters from offset after start, cut at the end of that line (count npos:
// to the end of the line); trailing blanks are dropped.
std::string TakeDescription(const std::string& text, std::size_t start, std::size_t offset,
                            std::size_t count = std::string::npos);

// The fields for facts; langCodes is nullptr when the file could not be read.
SystemInfoTexts ComposeSystemInfo(const SystemFacts& facts, const std::string* langCodes);

} // namespace vantor
