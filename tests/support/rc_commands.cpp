#include "tests/support/rc_commands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace vantor::test {
namespace {

enum class TokenKind { Word, String, Punct };

struct Token {
    TokenKind kind;
    std::string text; // strings: the contents with escapes resolved
    int line;
    bool firstOnLine;
};

constexpr char kPunctuation[] = ",{}()|+-~&!*/<>=;:";

bool IsPunctuation(char c) {
    return c != '\0' && std::strchr(kPunctuation, c) != nullptr;
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char Escaped(char c) {
    switch (c) {
    case 't':
        return '\t';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 'a':
        return '\x08'; // right-aligns the rest of a menu text
    default:
        return c;
    }
}

// Comments and preprocessor lines go; "" inside a string is a quote. A string still open at the end of its line
// ends there, so one stray quote cannot swallow the rest of the script.
std::vector<Token> Tokenize(const std::string &text) {
    std::vector<Token> tokens;
    const std::size_t size = text.size();
    int line = 1;
    bool lineHasToken = false;
    const auto add = [&](TokenKind kind, std::string tokenText) {
        tokens.push_back({kind, std::move(tokenText), line, !lineHasToken});
        lineHasToken = true;
    };
    std::size_t i = 0;
    while (i < size) {
        const char c = text[i];
        const char next = i + 1 < size ? text[i + 1] : '\0';
        if (c == '\n') {
            ++line;
            lineHasToken = false;
            ++i;
        } else if (IsBlank(c)) {
            ++i;
        } else if (c == '/' && next == '/') {
            while (i < size && text[i] != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            for (i += 2; i < size && !(text[i] == '*' && i + 1 < size && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') {
                    ++line;
                    lineHasToken = false;
                }
            i = i < size ? i + 2 : size;
        } else if (c == '#' && !lineHasToken) {
            for (; i < size && text[i] != '\n'; ++i)
                if (text[i] == '\\' && text.compare(i + 1, 1, "\n") == 0) {
                    ++line;
                    ++i;
                } else if (text[i] == '\\' && text.compare(i + 1, 2, "\r\n") == 0) {
                    ++line;
                    i += 2;
                }
        } else if (c == '"' || (c == 'L' && next == '"')) {
            i += c == 'L' ? 2 : 1;
            std::string value;
            while (i < size && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '"') {
                    if (i + 1 < size && text[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\\' && i + 1 < size && text[i + 1] != '\n' && text[i + 1] != '\r') {
                    const char escaped = Escaped(text[i + 1]);
                    if (escaped == text[i + 1] && escaped != '\\' && escaped != '"')
                        value += '\\';
                    value += escaped;
                    i += 2;
                    continue;
                }
                value += text[i++];
            }
            add(TokenKind::String, value);
        } else if (IsPunctuation(c)) {
            add(TokenKind::Punct, std::string(1, c));
            ++i;
        } else {
            const std::size_t start = i;
            while (i < size && !IsBlank(text[i]) && text[i] != '"' && !IsPunctuation(text[i]))
                ++i;
            add(TokenKind::Word, text.substr(start, i - start));
        }
    }
    return tokens;
}

bool SameWord(const std::string &a, const char *b) {
    const std::size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Resource script keywords are not case-sensitive.
bool IsWord(const Token &token, const char *word) {
    return token.kind == TokenKind::Word && SameWord(token.text, word);
}

bool IsPunct(const Token &token, char c) {
    return token.kind == TokenKind::Punct && token.text.size() == 1 && token.text[0] == c;
}

bool OpensBlock(const Token &token) {
    return IsWord(token, "BEGIN") || IsPunct(token, '{');
}

bool ClosesBlock(const Token &token) {
    return IsWord(token, "END") || IsPunct(token, '}');
}

bool IsMenuKeyword(const Token &token) {
    return IsWord(token, "MENUITEM") || IsWord(token, "POPUP") || IsWord(token, "BEGIN") || IsWord(token, "END");
}

std::optional<long> ParseNumber(std::string text) {
    while (!text.empty() && (text.back() == 'L' || text.back() == 'l' || text.back() == 'U' || text.back() == 'u'))
        text.pop_back();
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::size_t start = hex ? 2 : 0;
    if (text.size() == start)
        return std::nullopt;
    long value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c))
            return std::nullopt;
        const int digit = std::isdigit(c) ? c - '0' : std::toupper(c) - 'A' + 10;
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x7fffffffL)
            return std::nullopt;
    }
    return value;
}

std::optional<long> ValueOf(const std::string &text, const RcDefines &defines) {
    if (const std::optional<long> number = ParseNumber(text))
        return number;
    const auto found = defines.find(text);
    if (found == defines.end())
        return std::nullopt;
    return found->second;
}

bool IsOperator(const Token &token) {
    return token.kind == TokenKind::Punct && std::strchr("+-|&", token.text[0]) != nullptr;
}

long Apply(char op, long left, long right) {
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '|':
        return left | right;
    default:
        return left & right;
    }
}

// An id: a number or a defined name, possibly in parentheses, negated or joined by + - | &, worked left to
// right. Stops at the first token that cannot continue it, so flags after a space are left alone.
class IdReader {
public:
    IdReader(const std::vector<Token> &tokens, const RcDefines &defines) : tokens_(tokens), defines_(defines) {}

    std::size_t Read(std::size_t at, RcCommand &command) {
        at_ = at;
        long value = 0;
        if (!Expression(value))
            return at;
        command.idText = written_;
        command.id = known_ ? static_cast<int>(value) : 0;
        return at_;
    }

private:
    bool Expression(long &value) {
        if (!Operand(value))
            return false;
        while (at_ < tokens_.size() && IsOperator(tokens_[at_])) {
            const std::size_t before = at_, writtenBefore = written_.size();
            const char op = tokens_[at_].text[0];
            written_ += op;
            ++at_;
            long right = 0;
            if (!Operand(right)) {
                at_ = before;
                written_.resize(writtenBefore);
                break;
            }
            value = Apply(op, value, right);
        }
        return true;
    }

    bool Operand(long &value) {
        if (at_ >= tokens_.size())
            return false;
        const Token &token = tokens_[at_];
        if (IsPunct(token, '(')) {
            written_ += '(';
            ++at_;
            if (!Expression(value))
                return false;
            if (at_ < tokens_.size() && IsPunct(tokens_[at_], ')')) {
                written_ += ')';
                ++at_;
            }
            return true;
        }
        if (IsPunct(token, '-') || IsPunct(token, '~')) {
            written_ += token.text;
            ++at_;
            if (!Operand(value))
                return false;
            value = token.text == "-" ? -value : ~value;
            return true;
        }
        if (token.kind != TokenKind::Word || IsMenuKeyword(token))
            return false;
        written_ += token.text;
        ++at_;
        const std::optional<long> found = ValueOf(token.text, defines_);
        known_ = known_ && found.has_value();
        value = found.value_or(0);
        return true;
    }

    const std::vector<Token> &tokens_;
    const RcDefines &defines_;
    std::size_t at_ = 0;
    std::string written_;
    bool known_ = true;
};

std::string ResourceName(const Token &token, const RcDefines &defines) {
    if (token.kind == TokenKind::String)
        return token.text;
    if (const std::optional<long> value = ValueOf(token.text, defines))
        return std::to_string(*value);
    return token.text;
}

// Calls parseBody(name, first token inside the block) for each top-level resource of one of the types; it
// returns the token after the block's end. Other resources' blocks are stepped over by depth.
template <typename ParseBody>
void ForEachResource(const std::vector<Token> &tokens, std::initializer_list<const char *> types,
                     const RcDefines &defines, ParseBody parseBody) {
    int depth = 0;
    std::size_t i = 0;
    while (i < tokens.size()) {
        const Token &token = tokens[i];
        bool wanted = false;
        if (depth == 0 && token.firstOnLine && token.kind != TokenKind::Punct && i + 1 < tokens.size() &&
            tokens[i + 1].line == token.line)
            for (const char *type : types)
                wanted = wanted || IsWord(tokens[i + 1], type);
        if (!wanted) {
            if (OpensBlock(token))
                ++depth;
            else if (ClosesBlock(token) && depth > 0)
                --depth;
            ++i;
            continue;
        }
        // Optional statements (LANGUAGE, CHARACTERISTICS, DISCARDABLE, ...) stand before the block.
        std::size_t body = i + 2;
        while (body < tokens.size() && !OpensBlock(tokens[body]))
            ++body;
        if (body == tokens.size())
            return;
        i = parseBody(ResourceName(token, defines), body + 1);
    }
}

std::size_t ReadMenuItem(const std::vector<Token> &tokens, std::size_t at, const std::string &resource,
                         const std::vector<std::string> &popups, const RcDefines &defines,
                         std::vector<RcCommand> &commands) {
    std::size_t i = at + 1;
    if (i < tokens.size() && IsWord(tokens[i], "SEPARATOR"))
        return i + 1;
    RcCommand command;
    command.resource = resource;
    command.popups = popups;
    command.line = tokens[at].line;
    if (i < tokens.size() && tokens[i].kind == TokenKind::String)
        command.text = tokens[i++].text;
    if (i < tokens.size() && IsPunct(tokens[i], ','))
        ++i;
    i = IdReader(tokens, defines).Read(i, command);
    bool separator = false;
    while (i < tokens.size()) {
        const Token &token = tokens[i];
        if (IsPunct(token, ',') || IsPunct(token, '|')) {
            ++i;
        } else if (token.kind == TokenKind::Word && !IsMenuKeyword(token)) {
            separator = separator || SameWord(token.text, "MFT_SEPARATOR");
            command.flags.push_back(token.text);
            ++i;
        } else {
            break;
        }
    }
    if (!separator)
        commands.push_back(std::move(command));
    return i;
}

std::size_t ReadMenuBody(const std::vector<Token> &tokens, std::size_t i, const std::string &resource,
                         const RcDefines &defines, std::vector<RcCommand> &commands) {
    std::vector<std::string> popups;
    std::vector<bool> blockIsPopup; // per open inner block
    std::optional<std::string> pendingPopup;
    while (i < tokens.size()) {
        const Token &token = tokens[i];
        if (OpensBlock(token)) {
            blockIsPopup.push_back(pendingPopup.has_value());
            if (pendingPopup)
                popups.push_back(*pendingPopup);
            pendingPopup.reset();
            ++i;
        } else if (ClosesBlock(token)) {
            ++i;
            if (blockIsPopup.empty())
                return i;
            if (blockIsPopup.back())
                popups.pop_back();
            blockIsPopup.pop_back();
        } else if (IsWord(token, "POPUP")) {
            ++i;
            pendingPopup = i < tokens.size() && tokens[i].kind == TokenKind::String ? tokens[i++].text : "";
        } else if (IsWord(token, "MENUITEM")) {
            i = ReadMenuItem(tokens, i, resource, popups, defines, commands);
        } else {
            ++i; // a POPUP's own id, type and state
        }
    }
    return i;
}

std::size_t ReadAcceleratorBody(const std::vector<Token> &tokens, std::size_t i, const std::string &resource,
                                const RcDefines &defines, std::vector<RcCommand> &commands) {
    while (i < tokens.size()) {
        const Token &token = tokens[i];
        if (ClosesBlock(token))
            return i + 1;
        if (token.kind == TokenKind::Punct || i + 1 >= tokens.size() || !IsPunct(tokens[i + 1], ',')) {
            ++i;
            continue;
        }
        RcCommand command;
        command.resource = resource;
        command.key = token.text;
        command.line = token.line;
        i = IdReader(tokens, defines).Read(i + 2, command);
        while (i + 1 < tokens.size() && IsPunct(tokens[i], ',') && tokens[i + 1].kind == TokenKind::Word) {
            command.flags.push_back(tokens[i + 1].text);
            i += 2;
        }
        commands.push_back(std::move(command));
    }
    return i;
}

std::string Trimmed(const std::string &text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return "";
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

} // namespace

RcDefines ParseDefines(const std::string &headerText) {
    RcDefines defines;
    std::istringstream lines(headerText);
    std::string line;
    while (std::getline(lines, line)) {
        std::string rest = Trimmed(line);
        if (rest.empty() || rest[0] != '#')
            continue;
        rest = Trimmed(rest.substr(1));
        if (rest.compare(0, 6, "define") != 0 || rest.size() < 7 || !IsBlank(rest[6]))
            continue;
        rest = Trimmed(rest.substr(6));
        std::size_t nameEnd = 0;
        while (nameEnd < rest.size() &&
               (std::isalnum(static_cast<unsigned char>(rest[nameEnd])) || rest[nameEnd] == '_'))
            ++nameEnd;
        if (nameEnd == 0 || (nameEnd < rest.size() && rest[nameEnd] == '('))
            continue; // nameless or a macro with parameters
        const std::string name = rest.substr(0, nameEnd);
        std::string value = rest.substr(nameEnd);
        value = Trimmed(value.substr(0, std::min(value.find("//"), value.find("/*"))));
        while (value.size() >= 2 && value.front() == '(' && value.back() == ')')
            value = Trimmed(value.substr(1, value.size() - 2));
        if (const std::optional<long> number = ValueOf(value, defines))
            defines[name] = static_cast<int>(*number);
    }
    return defines;
}

RcDefines ReadDefines(const std::filesystem::path &header) {
    std::ifstream in(header, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseDefines(text.str());
}

RcDefines ReadEditorDefines(const std::filesystem::path &resourcesFolder) {
    RcDefines defines = ReadDefines(resourcesFolder / "command_ids.h");
    const RcDefines more = ReadDefines(resourcesFolder / "resource_ids.h");
    defines.insert(more.begin(), more.end());
    return defines;
}

std::vector<RcCommand> ReadMenuCommands(const std::string &rcText, const RcDefines &defines) {
    const std::vector<Token> tokens = Tokenize(rcText);
    std::vector<RcCommand> commands;
    ForEachResource(tokens, {"MENU", "MENUEX"}, defines, [&](const std::string &name, std::size_t body) {
        return ReadMenuBody(tokens, body, name, defines, commands);
    });
    return commands;
}

std::vector<RcCommand> ReadAcceleratorCommands(const std::string &rcText, const RcDefines &defines) {
    const std::vector<Token> tokens = Tokenize(rcText);
    std::vector<RcCommand> commands;
    ForEachResource(tokens, {"ACCELERATORS"}, defines, [&](const std::string &name, std::size_t body) {
        return ReadAcceleratorBody(tokens, body, name, defines, commands);
    });
    return commands;
}

} // namespace vantor::test
