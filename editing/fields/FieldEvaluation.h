#pragma once
// The result one field shows after an update, computed from its type and code text: the
// document's properties, dates, page numbers, page and note references and style
// references.
#include "document/DocumentStatistics.h"
#include "document/TCharAttrs.h"
#include "document/TTextPos.h"
#include "document/fields/FieldNames.h"
#include "document/fields/FieldTextSnapshot.h"
#include "document/undo/EditStateFlags.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TDoc;
class TSection;

// State flags that field updates set and read.
enum : TStateFlag
{
    sfUseStoredCounts = 27, // page and section counts are those of the last refresh
    sfClipPreview = 93,     // a clip-library preview: author fields show the user's name
};
// Page fields may show stale values (set by every recorded change too).
constexpr TStateFlag sfPageFieldsStale = sfChangedInOperation;

// What one update keeps while it evaluates fields.
struct FieldEvaluationContext
{
    TSection *Section = nullptr; // the section context
    int32_t LaidOutPage = 0;     // the page being laid out, index + 1 (sfRelayingHeaderFooter)
    bool HeaderFooterMode = false;
    // Texts written back instead of evaluated; fields not listed keep theirs.
    const FieldTextSnapshot *Kept = nullptr;
};

// The words and characters of the main text, as NUMWORDS and NUMCHARS count them.
TDocStatistics CountMainText(TDoc &doc);

// Longest result an update writes.
constexpr size_t kMaxFieldResult = 256;

struct FieldValue
{
    WideString Text;
    TCharAttrs Attrs; // laid over the result; all unset unless the type sets some
};

// The field's new result; nothing for a type without an evaluation rule, whose shown
// text stays.
std::optional<FieldValue> EvaluateField(TDoc &doc, ObjectHandle field, const TTextRange &range,
                                        const FieldEvaluationContext &context);
// The text between two positions (codes left out), paragraph ends as U+000D.
WideString TextOfRange(TDoc &doc, const TTextRange &range);
// The page number shown for a page index + 1 in a section, after page-number restarts.
int32_t ApplyPageRestart(TDoc &doc, TSection *section, int32_t number);
// The page index of the line holding pos; -1 when the paragraph is not laid out or the
// line is not on a page yet.
int32_t PageIndexAt(TDoc &doc, const TTextPos &pos, bool *laidOut = nullptr);
// The number a page shows: its section's restart and page-number format.
WideString PageNumberOfPage(TDoc &doc, int32_t page);
