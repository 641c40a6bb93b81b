// Stored evidence pictures (see StoredPicture.h).
#include "jobs/reasons/StoredPicture.h"

#include "app/Base64.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Changes only the bytes a to z, so a type written "jpg" compares equal to "JPG" and every other
// byte is kept as it is.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Copies the view's bytes one for one into the vector the picture constructors take.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()),
            reinterpret_cast<const std::uint8_t*>(text.data()) + text.size()};
}

} // namespace

// For a 12-byte blob that begins with two junk bytes and then FF D8 FF, offsets 0 and 1 fail and 2
// is returned. Because p stops at 7 and the blob has at least 10 bytes, substr(p, 3) always yields
// three bytes to compare.
std::size_t StoredPictureStart(std::string_view blob) {
    if (blob.size() < 10) return std::string_view::npos;
    for (std::size_t p = 0; p < 8; ++p) {
        const std::string_view at = blob.substr(p, 3);
        if (at == "\xFF\xD8\xFF" || at == "GIF") return p;
    }
    return std::string_view::npos;
}

TStoredPicture DecodeStoredPicture(const std::string& imageType, std::string_view blob,
                                   const std::string& gifText) {
    TStoredPicture result;
    const std::string type = UpperAscii(imageType);
    if (type == "JPG") {
        const std::size_t start = StoredPictureStart(blob);
        if (start == std::string_view::npos) {
            result.State = TStoredPictureState::Invalid;
            return result;
        }
        result.Picture = TPicture::FromJpegBytes(Bytes(blob.substr(start)));
    } else if (type == "GIF") {
        // An empty text is caught before decoding, so it never reaches Base64Decode.
        if (gifText.empty()) {
            result.State = TStoredPictureState::Empty;
            return result;
        }
        std::string text = gifText;
        // Lines are joined by dropping CR and LF only; any other character stays in the text
        // Base64Decode gets.
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   text.end());
        const std::string bytes = Base64Decode(text);
        TPicture picture = TPicture::FromBytes(Bytes(bytes));
        // Bytes that decode as a picture of another kind raise instead of returning a state.
        if (picture.Kind() != TPictureKind::Gif) throw EPictureError("not a GIF picture");
        result.Picture = std::move(picture);
    } else {
        result.State = TStoredPictureState::Unsupported;
        return result;
    }
    // Only the JPG and GIF branches reach this point, each with Picture set, so the Picture state
    // always comes with a value.
    result.State = TStoredPictureState::Picture;
    return result;
}

namespace {

// The cast keeps the blob's bytes as they are where the column is declared TEXT (a text column is
// read as text, and bytes that are no UTF-8 would read as nothing).
constexpr const char* StoredPictureColumns =
    "SELECT CAST(BP_Image AS BLOB) AS BP_Image, BP_ImageType, BP_ImageGIF FROM Bid_Proof ";

// imageType: the kind to take the row's bytes as, or null for the row's own BP_ImageType.
TStoredPicture DecodeRow(const TSQLiteTable& row, const std::string* imageType = nullptr) {
    // No row gives the default TStoredPicture: state NoRow and no Picture.
    if (row.Eof()) return {};
    const std::string blob = row.FieldByName("BP_Image");
    return DecodeStoredPicture(imageType ? *imageType : row.FieldByName("BP_ImageType"), blob,
                               row.FieldByName("BP_ImageGIF"));
}

TSQLiteTable RowOfNumber(TSQLiteDatabase& db, const std::string& BP_No) {
    // The parameter is queued before the query that uses it; when several rows share the number,
    // ORDER BY rowid LIMIT 1 keeps the earliest stored.
    db.AddParamText(":BP_No", BP_No);
    return db.GetTable(std::string(StoredPictureColumns) + "WHERE BP_No = :BP_No ORDER BY rowid LIMIT 1");
}

} // namespace

TStoredPicture ReadStoredPicture(TSQLiteDatabase& db, const std::string& BP_No) {
    return DecodeRow(RowOfNumber(db, BP_No));
}

TStoredPicture ReadStoredPictureAs(TSQLiteDatabase& db, const std::string& BP_No,
                                   const std::string& imageType) {
    return DecodeRow(RowOfNumber(db, BP_No), &imageType);
}

TStoredPicture ReadStoredPictureOfRow(TSQLiteDatabase& db, std::int64_t rowid) {
    // The rowid is bound as an integer, so it matches the table's integer rowid.
    db.AddParamInt(":ROWID", rowid);
    return DecodeRow(db.GetTable(std::string(StoredPictureColumns) + "WHERE rowid = :ROWID"));
}
