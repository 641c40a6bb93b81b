// An evidence picture on a page of the ratio reason papers and the evidence documents: the
// picture in its box, or in its place one message. Bytes that are no picture never end the job:
// they show the invalid message, and the pages after them print.
//
//   shown       the picture at the box size, the message hidden;
//   empty       no Bid_Proof row of that number: "비어있는 증빙서류 이미지 입니다.";
//   invalid     too short, no picture start, bytes that do not decode, an empty GIF text:
//               "출력할 수 없는 올바르지 않은 증빙서류 이미지 입니다.";
//   unsupported a kind other than JPG and GIF: "본 증빙서류는 출력을 지원하지 않습니다." (width 664).
#pragma once

#include "platform/SQLiteDatabase.h"
#include "platform/report/RpImage.h"
#include "platform/report/RpText.h"

#include <string>

enum class TEvidencePictureState { Shown, Empty, Invalid, Unsupported };

// Reads evidence number BP_No of the evidence database as a picture of `kind` and shows it in
// `image` (at shownWidth x shownHeight) or its message in `message`. Returns the state shown.
// A failing query raises.
TEvidencePictureState ShowEvidencePicture(TSQLiteDatabase& db, const std::string& BP_No,
                                          const std::string& kind, TRpImage& image, TRpLabel& message,
                                          double shownWidth, double shownHeight);
