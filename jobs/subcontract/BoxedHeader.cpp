/*
 * Turns a form's two heading bands into one printed heading: the boxed block on every page, or the
 * plain title lines.
 */
#include "jobs/subcontract/BoxedHeader.h"

#include "platform/report/RpBand.h"

void SwitchToBoxedHeader(TRpBand& plainTitle, TRpBand& boxedBlock) {
    boxedBlock.BandType = TRpBandType::PageHeader;
    plainTitle.BandType = TRpBandType::Title;
    plainTitle.Height = 0;
}

void HideBoxedHeader(TRpBand& boxedBlock) {
    boxedBlock.Height = 0;
}
