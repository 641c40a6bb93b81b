// The evidence picture pages: one page per evidence file, headed by the bid, the review group,
// the item and the reason paper, with the picture below. Tfrm_Rep_Image_Ver5 serves the reason
// papers; Tfrm_contraImagever79 the cost-saving plans and adds the plan ("□ 시공계획서 :").
//
// What the picture area shows follows the stored picture's state: the picture; "올바르지 않은
// 이미지 파일입니다." for a blob that holds none; "비어있는 증빙서류 이미지 입니다." when the
// evidence number has no row; "본 증빙서류는 출력을 지원하지 않습니다." for another kind of
// file; an empty area for an empty GIF text.
#pragma once

#include "jobs/reasons/ReasonForm.h"
#include "jobs/reasons/StoredPicture.h"

class TProofImageForm : public TReasonForm {
public:
    static constexpr double kWidth = 874; // A4 between margins of 15 and 10 mm

    TRpBand& TitleBand;
    TRpLabel& rpl_Des;
    TRpLabel& RpLabel2;
    TRpLabel& RpLabel3;
    TRpLabel& RpLabel8;
    TRpLabel& RpLabel10;
    TRpLabel& RpLabel12;
    TRpLabel& RpLabel14;
    TRpImage& RpImage1;
    TRpLabel& rplbl1;
    TRpLabel& RpLabel6;

    // Sets the picture area from a stored picture (its picture is moved into the image).
    void ShowStoredPicture(TStoredPicture picture);

protected:
    TProofImageForm(const char* className, int extraRows);
    // Where the next caption row of the head goes.
    TRpLabel& AddRow(int row, const char* caption, const char* valueName);

private:
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
};

class Tfrm_Rep_Image_Ver5 : public TProofImageForm {
public:
    Tfrm_Rep_Image_Ver5();
};

class Tfrm_contraImagever79 : public TProofImageForm {
public:
    Tfrm_contraImagever79();
    TRpLabel& RpBCD_NONAME;
};
