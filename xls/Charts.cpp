// API chart series; see Charts.h.
#include "Charts.h"

#include "XLSBook.h"

#include <cstdio>

namespace morvane::xls {

namespace {
// Each byte becomes two upper-case hex digits, e.g. {0x3B, 0x0A} gives "3B0A". The three-char
// buffer holds the two digits and the terminator.
std::string HexText(const std::vector<uint8_t>& bytes) {
    std::string text;
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%.2X", b);
        text += pair;
    }
    return text;
}
} // namespace

// An empty token list means no range and gives empty text without calling the decoder.
std::string TChartSerie::Decode(const std::vector<uint8_t>& tokens) const {
    if (tokens.empty()) return {};
    return FBook.DecodeFormulaAs(TExcelVersion::xvExcel97, tokens);
}

void TChartSerie::Encode(const std::string& text, std::vector<uint8_t>& tokens) {
    // The range is cleared before encoding, so empty text or an encoder that raises leaves it
    // empty.
    tokens.clear();
    if (text.empty()) return;
    tokens = FBook.EncodeFormulaAs(TExcelVersion::xvExcel97, text, 8224);
}

std::string TChartSerie::Area() const {
    return Decode(FArea);
}
void TChartSerie::SetArea(const std::string& text) {
    Encode(text, FArea);
}
std::string TChartSerie::Categories() const {
    return Decode(FCategories);
}
void TChartSerie::SetCategories(const std::string& text) {
    Encode(text, FCategories);
}

std::string TChartSerie::AreaDefinition() const {
    return HexText(FArea);
}
void TChartSerie::SetAreaDefinition(const std::string& hex) {
    // The definition setters store bytes directly and bypass the encoder.
    HexToBytes(hex, FArea);
}
std::string TChartSerie::CategoryDefinition() const {
    return HexText(FCategories);
}
void TChartSerie::SetCategoryDefinition(const std::string& hex) {
    HexToBytes(hex, FCategories);
}

} // namespace morvane::xls
