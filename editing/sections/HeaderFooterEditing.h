#pragma once
// Editing headers and footers in place: entering creates the first section's missing
// header and footer texts as one undo step, the edited text is laid out for its page with
// that page's field values and keeps its lines in the page's box; switching between the
// page's header and footer, moving to other pages' ones, leaving; and the insertion of
// page-number fields into every header or footer of a kind.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <cstdint>

class TDoc;

// With a header or footer edited: leaves (caret, when given, replaces the one saved on
// entering). Otherwise enters at field on page; without a field, the page's header.
void EditHeaderFooter(TDoc &doc, ObjectHandle field, int32_t page, const TTextPos *caret);
// Makes field (or, without one, the page's header) the edited text of page.
void SetEditedHeaderFooter(TDoc &doc, ObjectHandle field, int32_t page);
// After an edit: ends editing when the page no longer shows the field, else lays the
// text out again for its page, keeping the caret inside it.
void RefreshEditedHeaderFooter(TDoc &doc);
// The page's footer when its header is edited, else its header.
void SwitchHeaderFooter(TDoc &doc);
// The nearest page before (or after) the edited one whose text of the same kind is
// another one, or belongs to another section, and that can carry one of its own; false
// when there is none.
bool ShowNeighbourHeaderFooter(TDoc &doc, bool next);
// Whether the edited text is the header of its page (else its footer).
bool EditingHeader(TDoc &doc);

// The answers of the Page Numbers dialog.
enum TPageNumberAlignment : uint8_t
{
    paLeft = 0,
    paCentre = 1,
    paRight = 2,
    paInside = 3,
    paOutside = 4,
};
struct TPageNumberChoice
{
    bool Top = false; // headers; else footers
    uint8_t Alignment = paRight;
    bool OnFirstPage = true;
};
class PageNumberQuestions
{
public:
    virtual ~PageNumberQuestions() = default;
    // False when the dialog was cancelled.
    virtual bool Ask(TPageNumberChoice &choice) = 0;
};

enum class PageNumberResult
{
    Cancelled,
    Refused, // a header or footer of the kind holds other text (kTextThisDocumentContainsOneOrMore)
    Inserted,
};
PageNumberResult InsertPageNumberFields(TDoc &doc, PageNumberQuestions &questions);
