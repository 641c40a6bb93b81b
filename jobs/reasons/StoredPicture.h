// Stored evidence pictures: how a Bid_Proof row holds its picture and how it becomes a TPicture,
// for the image pages of the reason-paper prints and for the evidence image export.
//
// A "JPG" row keeps the JPEG file in BP_Image, possibly behind a few bytes that are not part of
// it: the picture starts at the first of positions 1 to 8 where FF D8 FF or "GIF" begin. A blob
// of fewer than 10 bytes, or without such a start, is no picture (Invalid). What follows the
// start must be a JPEG; anything else raises.
// A "GIF" row keeps the GIF file as Base64 text in BP_ImageGIF, in lines: CR and LF are dropped
// before decoding, and the bytes must be a GIF; anything else raises. An empty text is Empty.
// Any other type (a PDF document, say) is Unsupported. Types are compared upper-cased.
// Pictures are decoded in memory; no temporary file is written.
#pragma once

#include "platform/SQLiteDatabase.h"
#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TStoredPictureState {
    Picture,     // Picture holds it
    Invalid,     // a "JPG" blob too short or without a picture start
    Unsupported, // a type other than JPG and GIF
    Empty,       // a "GIF" row with an empty text
    NoRow,       // no Bid_Proof row of that number
};

struct TStoredPicture {
    TStoredPictureState State = TStoredPictureState::NoRow;
    std::optional<TPicture> Picture;
};

// The offset (0 to 7) where the picture starts in a stored blob, or npos when the blob has
// fewer than 10 bytes or no start within positions 1 to 8.
std::size_t StoredPictureStart(std::string_view blob);

// One row's picture from its type, its blob (raw bytes) and its GIF text. Raises EPictureError
// for bytes that do not decode and EBase64Error for a text of the wrong length.
TStoredPicture DecodeStoredPicture(const std::string& imageType, std::string_view blob,
                                   const std::string& gifText);

// The picture of evidence number BP_No in an evidence database: the first Bid_Proof row of that
// number (in rowid order), its blob read as raw bytes whatever the column's declared type; NoRow
// when there is none. Raises as DecodeStoredPicture, and the wrapper's error for a failing query.
TStoredPicture ReadStoredPicture(TSQLiteDatabase& db, const std::string& BP_No);

// As ReadStoredPicture, with the row's bytes taken as a picture of imageType (the kind a list of
// the evidence gave) instead of the row's own BP_ImageType.
TStoredPicture ReadStoredPictureAs(TSQLiteDatabase& db, const std::string& BP_No,
                                   const std::string& imageType);

// The picture of the Bid_Proof row with that rowid (a row a join has already found). A lookup by
// rowid reads that row alone; one by number may have to read past every stored picture.
TStoredPicture ReadStoredPictureOfRow(TSQLiteDatabase& db, std::int64_t rowid);
