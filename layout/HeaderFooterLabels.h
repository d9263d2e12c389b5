#pragma once
// The labels drawn beside the header and footer of a page while one is edited in place:
// which text the page shows ("First Page Header", "Even Page Footer" ...), with the
// section number when the document has more than one section.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TPage;

struct HeaderFooterLabelText
{
    AnsiString Label;
    bool SameAsPrevious = false; // the page shows a text of an earlier section
};

// The label of a header/footer slot (THeaderFooterSlot); sectionNumber 0 leaves the
// section out. oddEven: the section tells odd and even pages apart.
AnsiString HeaderFooterLabel(int slot, bool oddEven, int32_t sectionNumber);
// The label of the page's header (or footer) box.
HeaderFooterLabelText HeaderFooterLabelOf(TDoc &doc, const TPage &page, bool footer);
