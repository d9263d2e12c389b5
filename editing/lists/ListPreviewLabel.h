#pragma once
// The label a list definition shows at a level in previews (the list dialog, the gallery,
// the list preview painter), computed from the definition alone: no paragraph is numbered.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TAutoList;
class TDoc;

// One number put in for a placeholder: its text and the placeholder's level.
struct TListLabelPart
{
    WideString Text;
    int32_t Level = 0;
};

// The level text of level n (level 0 of a single-level list, where n counts items and
// adds to the start number) with every placeholder replaced by its level's start number
// (decimal for legal levels). The selection's first paragraph gives the language. Parts,
// when given, receives every number put in, from the last placeholder to the first.
WideString GetListLabelText(TDoc &doc, const TAutoList &list, int32_t n,
                            std::vector<TListLabelPart> *parts = nullptr);
