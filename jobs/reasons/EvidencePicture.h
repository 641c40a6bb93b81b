// An evidence picture on a page of the ratio reason papers and the evidence documents: the
// picture in its box, or in its place one message. Bytes that are no picture never end the job:
// they show the invalid message, and the pages after them print.
//
//   shown       the picture at the box size, the message hidden;
//   empty       no Bid_Proof row of that number: "비어있는 증빙서류 이미지 입니다.";
//   invalid     too short, no picture start, bytes that do not decode, an empty GIF text:
//               "출력할 수 없는 올바르지 않은 증빙서류 이미지 입니다.";
//   unsupported a kind other than JPG and GIF: "본 증빙서류는 출력을 지원하지 않습니다." (width 664).
//
// Both report classes lay the page out alike (TEvidencePage): three captions with their values
// (evidence name, bid name, review group), the picture box centred under them and the message in
// its place; design unit pixels at 96 per inch, Arial.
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

// A label in Arial, its text centred vertically: the labels of the ratio papers and evidence pages.
TRpLabel& AddArialLabel(TRpBand& band, const std::string& name, double left, double top, double width,
                        double height, const std::string& caption = {}, bool bold = false, double size = 10);

struct TEvidencePage {
    TRpLabel& rpl_proofimgname;
    TRpLabel& rpl_Des;
    TRpLabel& rpl_simsagong;
    TRpImage& RpImage1;
    TRpLabel& RpLabel4; // the message
    double PictureWidth, PictureHeight;

    // The band height the page takes with a picture box of that height.
    static double BandHeight(double pictureHeight);
    // Shows one evidence: its name, the bid name, "제 " + group + "공종" and its picture (by kind).
    void Show(TSQLiteDatabase& db, const std::string& BP_No, const std::string& kind, const std::string& name,
              const std::string& bidName, const std::string& group);
    // Lets the picture go once its page holds it.
    void Clear() { RpImage1.Clear(); }
};

// Lays the page out on a band `width` wide; the first caption is nameCaption, the message starts
// with `message`.
TEvidencePage AddEvidencePage(TRpBand& band, double width, const char* nameCaption, double pictureWidth,
                              double pictureHeight, const std::string& message = {});
