#pragma once
// The style lookups of the RTF reader: styles by their number in the file.
#include "document/styles/TStyleList.h"

#include <cstdint>

class RtfReader;

// The index of the last style whose file number is number; 0 when none has it.
int32_t RtfFindStyleIndex(const TStyleList &styles, int32_t number);
// The file's character style with that number; nullptr when there is none.
const TStyle *RtfFindCharStyle(const RtfReader &reader, int32_t number);
