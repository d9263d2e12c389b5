#pragma once
// Paragraph formatting of the paragraphs a selection touches (ocFormatParagraphs, ocFormatTabs,
// ocResetToStyleFormat and ocFormatParagraphRelative). Changes are TFormatParsOperation records
// holding only the fields that change.
#include "document/TOperationCode.h"
#include "document/TParAttrs.h"
#include "document/selection/TCompoundFragment.h"

#include <cstdint>
#include <optional>

class TDoc;

// sfFormatRowEndsToo: a table row-end paragraph takes the given format like any other.
constexpr uint8_t sfFormatRowEndsToo = 147;

// The change of ocFormatTabs: unset interval (0x80000000) keeps the document's, unset
// table (0x8000) keeps the paragraphs' tables.
struct TFormatTabsChange
{
    int32_t DefaultInterval;
    int16_t TabTable;
};

// Relative kinds of ocFormatParagraphRelative.
enum TParRelativeKind : uint8_t
{
    prMoveIndent = 0,
    prMoveIndentKeepFirstLine = 1,
    prLessSpaceBefore = 2,
    prMoreSpaceBefore = 3,
    prLessSpaceAfter = 4,
    prMoreSpaceAfter = 5,
    prListLevelUp = 6,
    prListLevelDown = 7,
};

// range wins over fragment. A left indent given alone is the text's leftmost edge.
void FormatParagraphs(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                      const TParAttrs &attrs);
void FormatTabs(TDoc &doc, const TFormatTabsChange &change);
// characters: non-zero resets the character format, 0 the paragraph format.
void ResetToStyleFormat(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                        uint8_t characters);
void FormatParagraphRelative(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                             uint8_t kind, int32_t amount);

// The paragraph format given to the range, else to the fragment.
struct TFormatParagraphsRequest
{
    static constexpr TOperationCode kCode = ocFormatParagraphs;
    const TCompoundFragment *Fragment = nullptr;
    const TTextRange *Range = nullptr;
    std::optional<TParAttrs> Attrs{}; // none formats nothing
};

struct TFormatTabsRequest
{
    static constexpr TOperationCode kCode = ocFormatTabs;
    std::optional<TFormatTabsChange> Change{}; // none changes nothing
};
