#pragma once
// The quiet page layout with positions placed on their pages, as in the program: for the
// counting of pages over a document without a window.
#include "layout/LocatePosition.h"
#include "support/QuietPageLayout.h"

class LocatingPageLayout : public QuietPageLayout
{
public:
    void LocatePosition(TDoc &doc, TTextPos &pos) override
    {
        ::LocatePosition(doc, pos, false, nullptr);
    }
};
