/*
 * Parses an INI-style settings file into a map from full key to raw value text, and separately
 * turns one raw value into the text it stands for. ReadIniEntries gets one logical line at a time
 * from NextIniLine, together with the position of its first unquoted "="; section and key names go
 * through UnescapedKey, while values are stored exactly as written. IniValueText does the rest per
 * value: UnescapedValue splits and unescapes it, and a single result then loses its "@" type
 * wrapper. Plain runs of text pass through AppendValidUtf8, so malformed bytes come out as U+FFFD.
 */
#include "platform/SettingsIni.h"

#include "platform/Utf8.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes taken as UTF-8; a malformed sequence becomes U+FFFD.
void AppendValidUtf8(std::string& out, std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        char32_t cp = 0;
        // A valid sequence is copied as its original bytes, from start to wherever DecodeUtf8 left
        // pos, rather than being re-encoded.
        if (DecodeUtf8(bytes, pos, cp))
            out.append(bytes.substr(start, pos - start));
        else
            AppendUtf8(out, 0xFFFD);
    }
}

// A UTF-16 code unit from an escape: a lone surrogate is no character.
void AppendCodeUnit(std::string& out, std::uint16_t unit) {
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? char32_t{0xFFFD} : char32_t{unit});
}

struct TIniLine {
    std::string_view Text; // from the first character that is not blank
    std::size_t EqualsPos; // in Text; npos when there is no "=" outside quotes
};

// The next logical line from pos, comments and blank lines skipped; nothing when the text ends.
std::optional<TIniLine> NextIniLine(std::string_view data, std::size_t& pos) {
    // Leading blanks are skipped, line breaks included, so an empty line never yields a line of
    // its own.
    std::size_t start = pos;
    while (start < data.size() && IsIniSpace(data[start]))
        ++start;
    std::size_t i = start;
    std::size_t equals = std::string_view::npos;
    bool inQuotes = false;
    while (i < data.size()) {
        const char c = data[i++];
        if (c == '=') {
            // Only the first unquoted "=" counts, so "a=b=c" gives the key "a" and the value
            // "b=c".
            if (!inQuotes && equals == std::string_view::npos) equals = i - 1 - start;
        } else if (IsLineBreak(c)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // An escaped character, a line break included (two bytes for CR LF or LF CR).
            if (i < data.size()) {
                const char e = data[i++];
                if (i < data.size() && IsLineBreak(e) && IsLineBreak(data[i]) && data[i] != e) ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            // A ";" as the first character makes the whole line a comment: the comment and the
            // blanks after it are skipped, and scanning restarts on the next line, so one call can
            // pass several comment lines.
            if (i == start + 1) {
                while (i < data.size() && !IsLineBreak(data[i]))
                    ++i;
                while (i < data.size() && IsIniSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                // A later unquoted ";" ends the line just before it; the next call starts at that
                // ";" and skips the rest as a comment line. For example, "a=1 ; x\nb=2" gives "a=1
                // " and then "b=2".
                --i;
                break;
            }
        }
    }
    pos = i;
    // Reached only at the end of the data, after nothing but blanks and comments.
    if (i <= start) return std::nullopt;
    return TIniLine{data.substr(start, i - start), equals};
}

// A key or section name as written -> the text it stands for.
std::string UnescapedKey(std::string_view key) {
    std::string out;
    std::size_t i = 0;
    while (i < key.size()) {
        // Each "\" stands for "/", so "a\b" and "a/b" name the same key.
        if (key[i] == '\\') {
            out += '/';
            ++i;
            continue;
        }
        // A plain run, or a "%" that ends the key, is copied up to the next "%" or "\".
        if (key[i] != '%' || i + 1 == key.size()) {
            std::size_t j = i + 1;
            while (j < key.size() && key[j] != '%' && key[j] != '\\')
                ++j;
            AppendValidUtf8(out, key.substr(i, j - i));
            i = j;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        // %XX reads two hex digits and %UXXXX reads four, so "a%20b" gives "a b".
        if (key[first] == 'U') ++first, digits = 4;
        int value = first + digits <= key.size() ? 0 : -1;
        for (std::size_t d = 0; value >= 0 && d < digits; ++d) {
            const int h = HexValue(key[first + d]);
            value = h < 0 ? -1 : value * 16 + h;
        }
        // With too few digits or a bad digit, the "%" is kept as text and scanning resumes at the
        // next character, so "%zz" stays "%zz".
        if (value < 0) {
            out += '%';
            ++i;
            continue;
        }
        AppendCodeUnit(out, static_cast<std::uint16_t>(value));
        i = first + digits;
    }
    return out;
}

void ChopTrailingBlanks(std::string& s, std::size_t limit) {
    // Blanks at or below limit came from quotes or escapes and are kept.
    while (s.size() > limit && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
}

// The written value's texts: one, or several when an unquoted "," made a list.
std::vector<std::string> UnescapedValue(std::string_view v) {
    static constexpr char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    // Starts with one empty text and gains one more for each unquoted ",", so the result is never
    // empty.
    std::vector<std::string> texts(1);
    bool inQuotes = false, quoted = false;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < v.size() && (v[i] == ' ' || v[i] == '\t'))
            ++i;
    };
    skipBlanks();
    // chopLimit is the length of text that escapes or quotes produced, and trailing blanks are
    // chopped only beyond it. For example, "x" followed by an escaped tab gives a text of size 2
    // with chopLimit 2, so the tab stays.
    std::size_t chopLimit = 0;
    bool danglingBackslash = false; // a value ending in a lone "\" keeps its blanks
    while (i < v.size()) {
        std::string& text = texts.back();
        const char c = v[i];
        if (c == '\\') {
            if (++i >= v.size()) {
                danglingBackslash = true;
                break;
            }
            const char e = v[i++];
            bool simple = false;
            for (const auto& pair : escapes)
                if (e == pair[0]) text += pair[1], simple = true;
            if (!simple && (e == 'x' || (e >= '0' && e <= '7'))) {
                // Hex digits as long as they come, or octal digits; the value is one UTF-16 unit.
                const int base = e == 'x' ? 16 : 8;
                // Octal begins with the digit right after "\", which counts as read; hex needs at
                // least one digit. Each step truncates to 16 bits, so \x10041 gives 0x0041.
                std::uint16_t unit = e == 'x' ? 0 : static_cast<std::uint16_t>(e - '0');
                bool any = e != 'x';
                for (;;) {
                    const int d = i < v.size() ? HexValue(v[i]) : -1;
                    // HexValue also accepts 8, 9 and letters, so d >= base is what stops an octal
                    // run at them.
                    if (d < 0 || d >= base) break;
                    unit = static_cast<std::uint16_t>(unit * base + d);
                    any = true;
                    ++i;
                }
                if (any) AppendCodeUnit(text, unit);
                // A "\x" with no digits adds nothing.
                if (e == 'x' && !any) {
                    chopLimit = text.size();
                    continue;
                }
            } else if (!simple && IsLineBreak(e)) {
                // A backslash before a line break joins the lines, dropping both bytes of a CR LF
                // or LF CR pair.
                if (i < v.size() && IsLineBreak(v[i]) && v[i] != e) ++i;
                chopLimit = text.size();
                continue;
            } else if (!simple) {
                chopLimit = text.size(); // an unknown escape drops the character
                continue;
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            // Once a text has held a quote, none of its trailing blanks are chopped; blanks right
            // after a closing quote are skipped.
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            // For example, the written value "a b" , c (quotes included) gives two texts, a b and
            // c.
            if (!quoted) ChopTrailingBlanks(text, chopLimit);
            texts.emplace_back();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            // Reads up to the next "\", quote or comma; inside quotes a comma is the first
            // character of a run and so is kept as text.
            std::size_t j = i + 1;
            while (j < v.size() && v[j] != '\\' && v[j] != '"' && v[j] != ',')
                ++j;
            AppendValidUtf8(text, v.substr(i, j - i));
            i = j;
        }
    }
    if (!quoted && !danglingBackslash) ChopTrailingBlanks(texts.back(), chopLimit);
    return texts;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The bytes of "@ByteArray(...)": each character as one Latin-1 byte ("?" beyond), read as UTF-8.
std::string ByteArrayText(std::string_view inner) {
    std::string bytes;
    std::size_t pos = 0;
    while (pos < inner.size()) {
        char32_t cp = 0;
        // A code point up to U+00FF becomes that one byte. For example, the escapes \xc3\xa9, read
        // as U+00C3 and U+00A9, become the bytes C3 A9 and so read as é.
        if (!DecodeUtf8(inner, pos, cp)) cp = 0xFFFD;
        bytes += cp <= 0xFF ? static_cast<char>(cp) : '?';
    }
    std::string out;
    AppendValidUtf8(out, bytes);
    return out;
}

} // namespace

std::string NormalizedSettingsKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        // For example, "//a//b/" gives "a/b": a "/" is dropped at the start or after another "/",
        // and a final one is popped.
        if (c == '/' && (out.empty() || out.back() == '/')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

std::map<std::string, std::string> ReadIniEntries(std::string_view data) {
    // A leading UTF-8 byte order mark is dropped.
    if (StartsWith(data, "\xEF\xBB\xBF")) data.remove_prefix(3);
    std::map<std::string, std::string> entries;
    std::string section; // with its trailing "/", empty for [General]
    std::size_t pos = 0;
    while (auto line = NextIniLine(data, pos)) {
        const std::string_view text = line->Text;
        // Text begins at the first non-blank character and is never empty, so front() is safe
        // here.
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            // Anything after "]" is ignored; with no "]", the rest of the line is the name.
            std::string_view name =
                text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            while (!name.empty() && IsIniSpace(name.front()))
                name.remove_prefix(1);
            while (!name.empty() && IsIniSpace(name.back()))
                name.remove_suffix(1);
            if (EqualsNoCase(name, "general"))
                section.clear();
            else if (EqualsNoCase(name, "%general"))
                section = std::string(name.substr(1)) + "/";
            else
                section = UnescapedKey(name) + "/";
            continue;
        }
        if (line->EqualsPos == std::string_view::npos) continue; // not a key line: ignored
        std::string_view key = text.substr(0, line->EqualsPos);
        // Leading blanks are already gone; the value keeps its blanks, and UnescapedValue chops
        // them later.
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.remove_suffix(1);
        entries[section + UnescapedKey(key)] = std::string(text.substr(line->EqualsPos + 1));
    }
    return entries;
}

std::string IniValueText(std::string_view written) {
    const std::vector<std::string> texts = UnescapedValue(written);
    // A list of several texts has no single text.
    if (texts.size() != 1) return {};
    const std::string& s = texts.front();
    // An "@" value ending in ")" is typed: @ByteArray and @String give their inner text, the other
    // listed types give "", and an unknown type falls through and is returned whole.
    if (StartsWith(s, "@") && !s.empty() && s.back() == ')') {
        if (StartsWith(s, "@ByteArray(")) return ByteArrayText(std::string_view(s).substr(11, s.size() - 12));
        if (StartsWith(s, "@String(")) return s.substr(8, s.size() - 9);
        for (std::string_view typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (StartsWith(s, typed)) return {};
        if (s == "@Invalid()") return {};
    }
    if (StartsWith(s, "@@")) return s.substr(1);
    return s;
}
