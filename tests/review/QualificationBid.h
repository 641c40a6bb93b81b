// The small bid of the qualification-record tests: a sample bid with a classification tree of two
// industries, their groups and work types and the two nation types, and a few records of every
// kind (see QualificationBid.cpp).
#pragma once

#include "tools/samplebid/SampleBid.h"

TSampleBid QualificationBid();
