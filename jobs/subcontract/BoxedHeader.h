// The boxed-header switch of the industry subcontract forms. Such a form carries two heading
// bands: plain title lines designed as the page header, and a boxed block (bid name, contract
// name or amount) designed as the title band. Most editions print the plain lines on each page
// and hide the block; the editions that want the block print it as the page header of every
// page and drop the plain lines. Every form of the family built on the same two bands (bill,
// plan, cost sheets) switches through these two calls.
#pragma once

class TRpBand;

// The boxed block becomes the page header; the plain title lines become an empty title band.
void SwitchToBoxedHeader(TRpBand& plainTitle, TRpBand& boxedBlock);
// The plain title lines stay; the boxed block is hidden.
void HideBoxedHeader(TRpBand& boxedBlock);
