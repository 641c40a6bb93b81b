// Formula text to tokens; see EncodeFormula.h. A recursive-descent parser over the text,
// one level per operator precedence, writing tokens in reverse Polish order as it goes.
#include "EncodeFormula.h"

#include "ExcelFunctions.h"
#include "xls/LittleEndian.h"
#include "xls/XLSUtils.h"

#include "platform/Cp949.h"
#include "platform/NumberText.h"

#include <cmath>
#include <cstring>

namespace morvane::xls {

namespace {

// The scanner's token kinds. Sheet covers a whole "Sheet1!A1" or "'My sheet'!A1:B2". External is
// the application word before "|". Name is a word that is neither a reference nor followed by "(".
enum class TKind {
    End,
    Operator,
    LeftParen,
    RightParen,
    String,
    Number,
    Error,
    Ref,
    Area,
    Function,
    Sheet,
    External,
    Name
};

struct TToken {
    TKind Kind = TKind::End;
    // A view into the text being scanned, valid only while that text is.
    std::string_view Text; // the token's characters (a string's without its quotes)
    // Leading blanks are skipped first. For an End token, End is the position after those blanks.
    size_t End = 0;        // position after the token
};

struct TCellRef {
    // Col and Row are 0-based; the absolute flags record a "$" before the letters or the digits.
    int Col = 0, Row = 0;
    bool ColAbsolute = false, RowAbsolute = false;
};

bool IsLetter(char c) {
    // Bytes from 0x80 up count as letters, so UTF-8 names and sheet names are scanned whole.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<uint8_t>(c) >= 0x80;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsReferenceChar(char c) {
    // Characters that may continue a reference after "!".
    return c == '$' || c == ':' || c == '_' || IsDigit(c) || IsLetter(c);
}

std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Nesting deeper than this is refused rather than followed down the stack.
constexpr int MaxDepth = 256;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// 1: a reference within the sheet; 0: not of the form of a reference; -1: of that form but
// outside the sheet (a column past IV, row 0, a row past the last).
int ParseCellRef(std::string_view s, int maxRow, TCellRef& ref) {
    size_t i = 0;
    ref = TCellRef{};
    if (i < s.size() && s[i] == '$') ref.ColAbsolute = true, ++i;
    const size_t letters = i;
    int col = 0;
    // Up to three upper-case letters are read, so that a third letter is seen and rejected. "AB12"
    // gives column 28 (index 27), while "ABC1" returns 0. Lower-case letters never match, so "a1"
    // is not a reference.
    while (i < s.size() && s[i] >= 'A' && s[i] <= 'Z' && i - letters < 3)
        col = col * 26 + (s[i++] - 'A' + 1);
    const size_t letterCount = i - letters;
    if (letterCount == 0 || letterCount > 2) return 0;
    if (i < s.size() && s[i] == '$') ref.RowAbsolute = true, ++i;
    const size_t digits = i;
    long long row = 0;
    while (i < s.size() && IsDigit(s[i])) {
        // Digits past the cap are still consumed but stop accumulating, so a huge row cannot
        // overflow and ends up above the limit, giving -1.
        if (row <= 1000000) row = row * 10 + (s[i] - '0');
        ++i;
    }
    // No digits, or anything after them, means the text is not a reference: "A1B" returns 0.
    if (i == digits || i != s.size()) return 0;
    // With maxRow 16383, rows 1 to 16384 are accepted; "A16385" and "A0" return -1.
    if (col - 1 >= MaxCols || row < 1 || row > maxRow + 1) return -1;
    ref.Col = col - 1;
    ref.Row = static_cast<int>(row - 1);
    return 1;
}

// Expression sets the text, and Compare, Concat, Term, Power and Primary descend by precedence,
// from comparisons to single operands. Each level emits its operator byte after both operands,
// which makes the output reverse Polish. Function arguments are parsed by re-entering Expression
// on substrings, and it saves and restores Text and Pos around them.
class TParser {
public:
    TParser(TFormulaLookups* lookups, bool biff8, std::string_view formula, std::vector<uint8_t>& out,
            size_t capacity)
        : L(lookups), Biff8(biff8), Formula(formula), Out(out), Capacity(capacity) {}

    // Encodes text (the whole formula or one argument) as one expression.
    void Expression(std::string_view text);

private:
    [[noreturn]] void Fail(const std::string& message) const { throw EXLSError(message); }
    [[noreturn]] void FailWith(const char* what, std::string_view subject) const {
        Fail(std::string(what) + " " + Quoted(subject) + " in formula " + Quoted(Formula));
    }
    // The last 0-based row: 16383 before BIFF8.
    int MaxRow() const { return Biff8 ? MaxRows - 1 : 16383; }

    // Scan never moves Pos. Peek looks at the next token, and Take commits it by moving Pos to its
    // End.
    TToken Scan(size_t from) const;
    TToken Peek() const { return Scan(Pos); }
    void Take(const TToken& t) { Pos = t.End; }

    void Compare();
    void Concat();
    void Term();
    void Power();
    void Primary();
    void PrimaryAt();
    void Call(const TToken& name);
    void SheetReference(const TToken& t);
    void ExternalLink(const TToken& t);

    void Emit(std::initializer_list<uint8_t> bytes) { Emit(bytes.begin(), bytes.size()); }
    // Every append is checked against Capacity first, so a formula that would pass the limit
    // throws EXLSError instead of growing Out.
    void Emit(const uint8_t* bytes, size_t count) {
        if (Out.size() + count > Capacity) Fail("Formula buffer owerflow");
        Out.insert(Out.end(), bytes, bytes + count);
    }
    // Little-endian: low byte first.
    void EmitWord(uint16_t v) { Emit({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
    void EmitZeros(size_t n) {
        for (size_t i = 0; i < n; ++i)
            Emit({0});
    }
    // A cell reference's row and column fields with the relative flags.
    void EmitCell(const TCellRef& first, const TCellRef* last);

    // May be null. Names, sheets and user functions then fail as unknown, and DDE links write
    // nothing.
    TFormulaLookups* L;
    const bool Biff8;
    const std::string_view Formula;
    std::vector<uint8_t>& Out;
    const size_t Capacity;
    // The text being parsed and the position in it; Expression swaps both for each function
    // argument.
    std::string_view Text;
    size_t Pos = 0;
    // The nesting of Primary calls, checked against MaxDepth.
    int Depth = 0;
};

TToken TParser::Scan(size_t from) const {
    size_t i = from;
    // Every byte up to and including space counts as blank.
    while (i < Text.size() && static_cast<uint8_t>(Text[i]) <= ' ')
        ++i;
    TToken t;
    t.End = i;
    if (i == Text.size()) return t;
    const char c = Text[i];
    const auto single = [&](TKind kind, size_t length) {
        t.Kind = kind;
        t.Text = Text.substr(i, length);
        t.End = i + length;
        return t;
    };
    switch (c) {
    case '(':
        return single(TKind::LeftParen, 1);
    case ')':
        return single(TKind::RightParen, 1);
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '&':
    case '=':
        return single(TKind::Operator, 1);
    case '<':
        return single(TKind::Operator,
                      i + 1 < Text.size() && (Text[i + 1] == '>' || Text[i + 1] == '=') ? 2 : 1);
    case '>':
        return single(TKind::Operator, i + 1 < Text.size() && Text[i + 1] == '=' ? 2 : 1);
    case '"': {
        // A string ends at the next double quote, and its Text excludes both quotes.
        const size_t close = Text.find('"', i + 1);
        if (close == std::string_view::npos) Fail("Missing right quote");
        t.Kind = TKind::String;
        t.Text = Text.substr(i + 1, close - i - 1);
        t.End = close + 1;
        return t;
    }
    case '#': {
        // A known error value ends where its text ends ("#DIV/0!/2" divides it by 2).
        for (const char* known : {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"})
            if (Text.substr(i, std::strlen(known)) == known) return single(TKind::Error, std::strlen(known));
        // Any other error text is taken over letters, digits, "!", "/" and "?", so PrimaryAt can
        // report it as an unknown error value.
        size_t j = i + 1;
        while (j < Text.size() &&
               (IsLetter(Text[j]) || IsDigit(Text[j]) || Text[j] == '!' || Text[j] == '/' || Text[j] == '?'))
            ++j;
        return single(TKind::Error, j - i);
    }
    case '\'': {
        // 'Sheet name'!A1: the quoted sheet, "!" and the reference.
        const size_t close = Text.find('\'', i + 1);
        // The closing quote must be followed at once by "!". The token then runs over the
        // reference characters after it.
        if (close == std::string_view::npos || close + 1 >= Text.size() || Text[close + 1] != '!')
            FailWith("Invalid symbol", Text.substr(i));
        size_t j = close + 2;
        while (j < Text.size() && IsReferenceChar(Text[j]))
            ++j;
        return single(TKind::Sheet, j - i);
    }
    default:
        break;
    }
    // Digits, dots and an optional signed exponent are taken as one token. Validity is checked
    // later, so "1.2.3" scans as one token and then fails.
    if (IsDigit(c) || c == '.') {
        size_t j = i;
        while (j < Text.size() && (IsDigit(Text[j]) || Text[j] == '.'))
            ++j;
        if (j < Text.size() && (Text[j] == 'E' || Text[j] == 'e')) {
            ++j;
            if (j < Text.size() && (Text[j] == '+' || Text[j] == '-')) ++j;
            while (j < Text.size() && IsDigit(Text[j]))
                ++j;
        }
        return single(TKind::Number, j - i);
    }
    if (c == '$' || c == '_' || IsLetter(c)) {
        // Words may contain spaces and colons, so "Sheet 1" before "!" and a range "A1:B2" are
        // each scanned as one word.
        size_t j = i;
        while (j < Text.size() && (IsLetter(Text[j]) || IsDigit(Text[j]) || Text[j] == '$' ||
                                   Text[j] == '_' || Text[j] == ':' || Text[j] == ' '))
            ++j;
        const std::string_view word = Text.substr(i, j - i);
        TCellRef a, b;
        // The whole word is tried as a cell first, then as two cells around a colon. An
        // out-of-range form fails at once rather than becoming a name.
        const int whole = ParseCellRef(word, MaxRow(), a);
        if (whole < 0) FailWith("Reference outside the sheet", word);
        if (whole > 0) return single(TKind::Ref, word.size());
        const size_t colon = word.find(':');
        if (colon != std::string_view::npos) {
            const int left = ParseCellRef(word.substr(0, colon), MaxRow(), a);
            const int right = ParseCellRef(word.substr(colon + 1), MaxRow(), b);
            if (left < 0 || right < 0) FailWith("Reference outside the sheet", word);
            if (left > 0 && right > 0) return single(TKind::Area, word.size());
        }
        // When the word is not a reference, the character after it decides its kind.
        const char next = j < Text.size() ? Text[j] : '\0';
        switch (next) {
        case '(':
            return single(TKind::Function, word.size());
        // The target after "!" must be a cell or a range; the Sheet token covers the word, the "!"
        // and the target.
        case '!': {
            size_t k = j + 1;
            while (k < Text.size() && IsReferenceChar(Text[k]))
                ++k;
            const std::string_view target = Text.substr(j + 1, k - j - 1);
            const size_t inner = target.find(':');
            const bool ok =
                ParseCellRef(target, MaxRow(), a) > 0 ||
                (inner != std::string_view::npos && ParseCellRef(target.substr(0, inner), MaxRow(), a) > 0 &&
                 ParseCellRef(target.substr(inner + 1), MaxRow(), b) > 0);
            if (!ok) Fail("Invalid reference: " + Quoted(Formula));
            return single(TKind::Sheet, k - i);
        }
        case '|':
            // Only the application word is in the token; ExternalLink reads the rest.
            return single(TKind::External, word.size());
        // A name must be followed by the end, ")" or an operator. Anything else, such as a letter
        // or a top-level ",", fails.
        case '\0':
        case '&':
        case ')':
        case '*':
        case '+':
        case '-':
        case '/':
        case '<':
        case '=':
        case '>':
        case '^':
            return single(TKind::Name, word.size());
        default:
            FailWith("Invalid symbol", Text.substr(j));
        }
    }
    // Fail never returns, so every path either returns a token or throws.
    Fail("Invalid character " + Quoted(Text.substr(i, 1)) + " in formula " + Quoted(Formula));
}

// Only blanks may remain after Compare, so "1 2" fails at "2".
void TParser::Expression(std::string_view text) {
    const std::string_view savedText = Text;
    const size_t savedPos = Pos;
    Text = text;
    Pos = 0;
    Compare();
    size_t rest = Pos;
    while (rest < Text.size() && static_cast<uint8_t>(Text[rest]) <= ' ')
        ++rest;
    if (rest < Text.size()) FailWith("Invalid symbol", Text.substr(rest));
    Text = savedText;
    Pos = savedPos;
}

void TParser::Compare() {
    // Compare takes only comparison operators, so "=" here is equality: "A1=1" emits A1, 1, then
    // 0x0B.
    static const std::pair<std::string_view, uint8_t> ops[] = {{"<", 0x09},  {"<=", 0x0A}, {"=", 0x0B},
                                                               {">=", 0x0C}, {">", 0x0D},  {"<>", 0x0E}};
    Concat();
    for (;;) {
        const TToken t = Peek();
        if (t.Kind != TKind::Operator) return;
        uint8_t id = 0;
        for (const auto& [text, code] : ops)
            if (t.Text == text) id = code;
        // Any other operator ends this level and is left for the caller.
        if (id == 0) return;
        Take(t);
        Concat();
        // The operator follows its right operand, and the loop makes chains left-associative:
        // 1<2<3 emits 1, 2, <, 3, <.
        Emit({id});
    }
}

void TParser::Concat() {
    Term();
    for (;;) {
        const TToken t = Peek();
        // "+", "-" and "&" share one level and apply left to right: "1+2&3" emits 1, 2, +, 3, &.
        if (t.Kind != TKind::Operator || (t.Text != "+" && t.Text != "-" && t.Text != "&")) return;
        Take(t);
        Term();
        Emit({static_cast<uint8_t>(t.Text == "+" ? 0x03 : t.Text == "-" ? 0x04 : 0x08)});
    }
}

void TParser::Term() {
    Power();
    for (;;) {
        const TToken t = Peek();
        if (t.Kind != TKind::Operator || (t.Text != "*" && t.Text != "/")) return;
        Take(t);
        Power();
        Emit({static_cast<uint8_t>(t.Text == "*" ? 0x05 : 0x06)});
    }
}

void TParser::Power() {
    Primary();
    for (;;) {
        const TToken t = Peek();
        // "^" binds tighter than "*" and "/", and also applies left to right: "2^3^2" emits 2, 3,
        // ^, 2, ^.
        if (t.Kind != TKind::Operator || t.Text != "^") return;
        Take(t);
        Primary();
        Emit({0x07});
    }
}

// A relative row sets bit 15 and a relative column sets bit 14. BIFF8 writes the row words, then
// the column words carrying the flags; older layouts write the row words with the flags, then the
// column bytes. In BIFF8, "$B3" gives row word 2 and column word 0x8001.
void TParser::EmitCell(const TCellRef& a, const TCellRef* b) {
    const auto flags = [](const TCellRef& r) {
        return static_cast<uint16_t>((r.RowAbsolute ? 0 : 0x8000) | (r.ColAbsolute ? 0 : 0x4000));
    };
    if (Biff8) {
        EmitWord(static_cast<uint16_t>(a.Row));
        if (b) EmitWord(static_cast<uint16_t>(b->Row));
        EmitWord(static_cast<uint16_t>(a.Col | flags(a)));
        if (b) EmitWord(static_cast<uint16_t>(b->Col | flags(*b)));
    } else {
        EmitWord(static_cast<uint16_t>(a.Row | flags(a)));
        if (b) EmitWord(static_cast<uint16_t>(b->Row | flags(*b)));
        Emit({static_cast<uint8_t>(a.Col)});
        if (b) Emit({static_cast<uint8_t>(b->Col)});
    }
}

void TParser::Primary() {
    // Both parentheses and chains of unary minus count towards the depth.
    if (++Depth > MaxDepth) Fail("Formula nested too deeply: " + Quoted(Formula));
    PrimaryAt();
    --Depth;
}

void TParser::PrimaryAt() {
    const TToken t = Peek();
    // Unary minus binds tighter than "^": "-2^2" emits 2, negate, 2, ^. There is no unary plus, so
    // "+1" fails as a missing operand.
    if (t.Kind == TKind::Operator && t.Text == "-") {
        Take(t);
        Primary();
        Emit({0x13});
        return;
    }
    Take(t);
    TCellRef a, b;
    switch (t.Kind) {
    // The parenthesis token is emitted after the inner expression so that decoding shows the
    // parentheses again.
    case TKind::LeftParen: {
        Compare();
        const TToken close = Peek();
        if (close.Kind != TKind::RightParen) Fail("Right paranthese is missing " + Quoted(Formula));
        Take(close);
        Emit({0x15});
        return;
    }
    case TKind::Number: {
        long double parsed;
        if (!TryTextToFloat(t.Text, parsed) || !std::isfinite(static_cast<double>(parsed)))
            Fail("Invalid number " + Quoted(t.Text) + " in function " + Quoted(Formula));
        const auto value = static_cast<double>(parsed);
        // Whole numbers from 0 to 32767 take the 3-byte integer token: "7" gives 1E 07 00.
        // Fractions and larger numbers, such as "40000", take the 9-byte number token.
        if (value == std::floor(value) && value >= 0 && value <= 32767) {
            Emit({0x1E});
            EmitWord(static_cast<uint16_t>(value));
        } else {
            uint8_t bytes[9] = {0x1F};
            std::memcpy(bytes + 1, &value, 8);
            Emit(bytes, 9);
        }
        return;
    }
    case TKind::String: {
        // Texts outside ASCII go in 16-bit characters (BIFF8) or in code page 949 (BIFF5);
        // the count is in the units the layout counts.
        if (Biff8) {
            // The count byte holds the number of characters in the marked form, not bytes, and is
            // limited to 255.
            const std::string marked = MakeMarkedString(t.Text, false);
            const uint32_t count = MarkedCharCount(marked);
            if (count > 255) Fail("String constant longer than 255 characters in formula " + Quoted(Formula));
            Emit({0x17, static_cast<uint8_t>(count)});
            Emit(reinterpret_cast<const uint8_t*>(marked.data()), marked.size());
        } else {
            // Bytes are counted here, so text outside ASCII can reach the limit before 255
            // characters.
            const std::string bytes = Utf8ToCp949(t.Text);
            if (bytes.size() > 255)
                Fail("String constant longer than 255 characters in formula " + Quoted(Formula));
            Emit({0x17, static_cast<uint8_t>(bytes.size())});
            Emit(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        return;
    }
    case TKind::Error: {
        // Maps each known error text to its code byte.
        static const std::pair<std::string_view, uint8_t> errors[] = {
            {"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
            {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A}};
        for (const auto& [text, code] : errors) {
            if (t.Text == text) {
                Emit({0x1C, code});
                return;
            }
        }
        FailWith("Unknown error value", t.Text);
    }
    case TKind::Name: {
        const std::string upper = UpperCaseAscii(t.Text);
        // TRUE and FALSE become the boolean token in any letter case; other names need a lookup.
        if (upper == "TRUE" || upper == "FALSE") {
            Emit({0x1D, static_cast<uint8_t>(upper == "TRUE" ? 1 : 0)});
            return;
        }
        // FindName is 0-based while the token holds the name 1-based. Refusing 0xFFFF keeps index
        // + 1 within a word.
        const int index = L ? L->FindName(std::string(t.Text)) : -1;
        if (index < 0 || index >= 0xFFFF)
            Fail("Unknown Name " + Quoted(t.Text) + " in function " + Quoted(Formula));
        // The 0x4X class of the name token. The zero bytes bring it to 5 bytes in BIFF8 and 15
        // before, the sizes FormulaTokenSize expects.
        Emit({0x43});
        EmitWord(static_cast<uint16_t>(index + 1));
        EmitZeros(Biff8 ? 2 : 12);
        return;
    }
    case TKind::Ref:
        // Scan already checked the form, so the result is not needed.
        ParseCellRef(t.Text, MaxRow(), a);
        Emit({0x44});
        EmitCell(a, nullptr);
        return;
    case TKind::Area: {
        const size_t colon = t.Text.find(':');
        ParseCellRef(t.Text.substr(0, colon), MaxRow(), a);
        ParseCellRef(t.Text.substr(colon + 1), MaxRow(), b);
        Emit({0x25});
        EmitCell(a, &b);
        return;
    }
    case TKind::Sheet:
        SheetReference(t);
        return;
    case TKind::External:
        ExternalLink(t);
        return;
    case TKind::Function:
        Call(t);
        return;
    default:
        // An operator without its operand ("1+", "=1", "()"): no token sequence holds it.
        Fail("Missing operand in formula " + Quoted(Formula));
    }
}

void TParser::SheetReference(const TToken& t) {
    // The sheet text is everything before the last "!", quotes included for quoted names.
    const size_t bang = t.Text.rfind('!');
    if (bang == std::string_view::npos) FailWith("Bad Sheet Reference", t.Text);
    const std::string sheet(t.Text.substr(0, bang));
    const std::string_view target = t.Text.substr(bang + 1);
    TCellRef a, b;
    const size_t colon = target.find(':');
    const bool area = colon != std::string_view::npos;
    const bool ok = area ? ParseCellRef(target.substr(0, colon), MaxRow(), a) > 0 &&
                               ParseCellRef(target.substr(colon + 1), MaxRow(), b) > 0
                         : ParseCellRef(target, MaxRow(), a) > 0;
    if (!ok) FailWith("Invalid Reference", target);
    if (Biff8) {
        // BIFF8 looks up the whole sheet text and writes the found word after the id. A cell
        // totals 7 bytes and an area 11.
        const int reference = L ? L->FindSheetReference(sheet) : -1;
        if (reference < 0 || reference > 0xFFFF) FailWith("Unknown Sheet", sheet);
        Emit({static_cast<uint8_t>(area ? 0x3B : 0x3A)});
        EmitWord(static_cast<uint16_t>(reference));
        EmitCell(a, area ? &b : nullptr);
        return;
    }
    // BIFF5: this workbook (-1), eight zero bytes, first and last sheet number.
    std::string plain = sheet;
    // BIFF5 strips the quotes, then splits "First:Last" and looks up each sheet.
    if (plain.size() > 2 && plain.front() == '\'' && plain.back() == '\'')
        plain = plain.substr(1, plain.size() - 2);
    const size_t range = plain.find(':');
    const int first = L ? L->FindSheet(plain.substr(0, range)) : -1;
    const int last = range == std::string::npos ? first : (L ? L->FindSheet(plain.substr(range + 1)) : -1);
    if (first < 0 || last < 0) FailWith("Unknown Sheet", sheet);
    // The book word 0xFFFF puts the sheet words at 11 and 13 and the cell at 15. That gives 18
    // bytes for a cell and 21 for an area.
    Emit({static_cast<uint8_t>(area ? 0x3B : 0x3A), 0xFF, 0xFF});
    EmitZeros(8);
    EmitWord(static_cast<uint16_t>(first));
    EmitWord(static_cast<uint16_t>(last));
    EmitCell(a, area ? &b : nullptr);
}

void TParser::ExternalLink(const TToken& t) {
    // application|'topic'!'item'
    const std::string application(t.Text);
    // t.End is the position of "|", so i starts just after it. The rest is read straight from
    // Text, and Pos is set past the closing quote.
    size_t i = t.End + 1;
    if (i >= Text.size() || Text[i] != '\'') Fail("Invalid DDE reference informula");
    const size_t topicEnd = Text.find('\'', i + 1);
    if (topicEnd == std::string_view::npos) Fail("Invalid DDE reference informula");
    const std::string topic(Text.substr(i + 1, topicEnd - i - 1));
    i = topicEnd + 1;
    if (i + 1 >= Text.size() || Text[i] != '!' || Text[i + 1] != '\'')
        Fail("Invalid DDE reference informula");
    const size_t close = Text.find('\'', i + 2);
    if (close == std::string_view::npos || topic.empty()) Fail("Invalid DDE reference informula");
    const std::string item(Text.substr(i + 2, close - i - 2));
    Pos = close + 1;
    if (!Biff8) Fail("DDE links are written only in Excel 97 workbooks: formula " + Quoted(Formula));
    // With no lookups, the link text is consumed and no token is written for it.
    if (!L) return; // nothing to link through: no token
    int reference = -1, nameIndex = -1;
    // The application and topic are joined by byte 0x03, and L fills in both words. Two zero bytes
    // then make the 7-byte BIFF8 token.
    L->ExternalLink(application + '\x03' + topic, item, reference, nameIndex);
    Emit({0x59});
    EmitWord(static_cast<uint16_t>(reference));
    EmitWord(static_cast<uint16_t>(nameIndex));
    EmitZeros(2);
}

void TParser::Call(const TToken& t) {
    // The matching ")", counting nesting and passing over quoted texts and sheet names.
    const size_t open = t.End;
    size_t close = std::string_view::npos;
    std::vector<std::string_view> arguments;
    int depth = 0;
    size_t argumentStart = open + 1;
    for (size_t i = open; i < Text.size(); ++i) {
        const char c = Text[i];
        // Quoted texts and sheet names are skipped whole, so a "," or ")" inside them neither
        // splits nor closes. An unclosed quote stops the scan and leads to the missing-parenthesis
        // error.
        if (c == '"' || c == '\'') {
            const size_t end = Text.find(c, i + 1);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) {
                close = i;
                break;
            }
        } else if (c == ',' && depth == 1) {
            arguments.push_back(Text.substr(argumentStart, i - argumentStart));
            argumentStart = i + 1;
        }
    }
    if (close == std::string_view::npos) Fail("Right paranthese is missing " + Quoted(Formula));
    arguments.push_back(Text.substr(argumentStart, close - argumentStart));
    const auto blank = [](std::string_view s) {
        for (char c : s)
            if (static_cast<uint8_t>(c) > ' ') return false;
        return true;
    };
    // "F()" has no arguments, rather than one empty argument.
    if (arguments.size() == 1 && blank(arguments[0])) arguments.clear();

    const std::string name = UpperCaseAscii(t.Text);
    const int number = FindExcelFunction(name);
    int userIndex = -1;
    // A name the function table does not hold is looked up as a user function. Its name token is
    // emitted before the arguments, so it becomes the first operand, as the decoder expects. In
    // BIFF5 the index goes at offset 11, where the decoder reads the name word.
    if (number < 0) {
        userIndex = L ? L->FindUserFunction(std::string(t.Text)) : -1;
        if (userIndex < 0 || userIndex > 0xFFFF) Fail("Unknown function in formula: " + Quoted(name));
        if (Biff8) {
            Emit({0x23});
            EmitWord(static_cast<uint16_t>(userIndex));
            EmitZeros(2);
        } else {
            Emit({0x39, 0x01, 0x00});
            EmitZeros(8);
            EmitWord(static_cast<uint16_t>(userIndex));
            EmitZeros(12);
        }
    } else {
        const TExcelFunction& f = ExcelFunction(number);
        // Built-in functions are held to the table's argument counts.
        if (arguments.size() < f.MinArgs) Fail("To few arguments to function:  " + Quoted(name));
        if (arguments.size() > f.MaxArgs) Fail("To many arguments to function:  " + Quoted(name));
    }
    // The count byte carries 7 bits, and a user function counts its name as well.
    if (arguments.size() + (number < 0 ? 1 : 0) > 127)
        Fail("To many arguments to function:  " + Quoted(name));
    // Arguments are emitted in order, so the first lies lowest on the decoder's stack.
    for (std::string_view argument : arguments) {
        // An empty argument is a missing-argument token, so the count matches the operands.
        if (blank(argument))
            Emit({0x16});
        else
            Expression(argument);
    }
    // The arguments were parsed from substrings, so the outer position jumps past ")" here.
    Pos = close + 1;
    if (number < 0) {
        // A user function takes the variable-count token, with its count including the name
        // operand.
        Emit({0x42, static_cast<uint8_t>(arguments.size() + 1)});
        EmitWord(UserFunctionNumber);
    } else if (ExcelFunction(number).Fixed()) {
        Emit({0x41});
        EmitWord(static_cast<uint16_t>(number));
    } else {
        Emit({0x42, static_cast<uint8_t>(arguments.size())});
        EmitWord(static_cast<uint16_t>(number));
    }
}

} // namespace

std::vector<uint8_t> TEncodeFormula::Encode(std::string_view text, size_t capacity) const {
    std::vector<uint8_t> out;
    // Each call uses a fresh parser. Only Excel 97 gets the BIFF8 layout; every other version is
    // written in the BIFF5 layout. Parse errors throw EXLSError.
    TParser(FLookups, FVersion == TExcelVersion::xvExcel97, text, out, capacity).Expression(text);
    return out;
}

} // namespace morvane::xls
