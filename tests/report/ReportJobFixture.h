// A job form over a sample bid whose reports preview through a recording front end measured
// with the fixed-advance measurer, for the tests of the bid report jobs.
#pragma once

#include "tests/app/AppFixture.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

class TReportJobFixture : public TJobFormFixture {
protected:
    TFakeFrontEnd FrontEnd;

    void SetUp() override {
        TJobFormFixture::SetUp();
        RpSetDefaultMeasurer(FixedMeasurer());
    }
    // Opens the bid with its header loaded, as the start-up does.
    void Open(const TSampleBid& bid) {
        OpenBid(bid);
        Global.EditionNo = bid.Options.EditionNo;
        Form->LoadBidInfo("테스트");
    }
};
