// Centred titles that fit their band. A centred caption (a title, an amount in words) wider than
// its box would lose its first and last characters; instead its font shrinks step by step until
// the caption fits, to no less than 60 % of the design size, and a caption still too wide at that
// size widens to the whole printable width, centred on the page. Nothing else on
// the page moves. Called from a handler during generation (the text is measured there).
#pragma once

class TRpLabel;

// The label's design geometry, restored before each fitting so that a short caption prints
// exactly as designed.
struct TCaptionDesign {
    double Left, Width, FontSize;
};

void FitCentredCaption(TRpLabel& label, const TCaptionDesign& design);
