#pragma once
// The Sections page's report of one section in hyper-box mark-up: its breaks, paper and
// margins, columns, page numbering, line numbers, headers and footers, and notes, in seven
// collapsible groups whose links open the matching dialogs, switch section-wide options,
// create, view or delete headers and footers, and highlight other sections.
#include "foundation/HandleTable.h"

#include <QString>

#include <cstdint>
#include <functional>

class TDoc;
class TSection;

enum TSectionGroup : int32_t
{
    sgBreaks = 0,
    sgPageSettings,
    sgColumns,
    sgPageNumbering,
    sgLineNumbers,
    sgHeadersFooters,
    sgNotes,
    kSectionGroupCount,
};

// Link numbers of the report.
constexpr int32_t kSectionLinkBreakBefore = 7;
constexpr int32_t kSectionLinkBreakAfter = 8;
constexpr int32_t kSectionLinkColumns = 9;
constexpr int32_t kSectionLinkPaper = 10;
constexpr int32_t kSectionLinkMargins = 11;
constexpr int32_t kSectionLinkMirrorMargins = 12;
constexpr int32_t kSectionLinkSuppressEndnotes = 13;
constexpr int32_t kSectionLinkFootnoteSeparator = 14;
constexpr int32_t kSectionLinkEndnoteSeparator = 15;
constexpr int32_t kSectionLinkPageNumbers = 16;
constexpr int32_t kSectionLinkLineNumbers = 17;
constexpr int32_t kSectionLinkHeaderFooter = 18; // + 4 × kind + action
constexpr int32_t kSectionLinkFirstPage = 42;
constexpr int32_t kSectionLinkOddEven = 43;
constexpr int32_t kSectionLinkFootnotes = 44;
constexpr int32_t kSectionLinkEndnotes = 45;
constexpr int32_t kSectionLinkSection = 46; // + section index

// What a header/footer link does: (link − 18) mod 4.
enum THeaderFooterAction : int32_t
{
    hfaCreate = 0,
    hfaView = 1,
    hfaCreateOwn = 2,
    hfaDelete = 3,
};
constexpr int32_t kHeaderFooterActions = 4;

struct TSectionReportSettings
{
    uint8_t ExpandedGroups = 0x7F; // General "CBCats", low byte
    // Whether some page of the layout uses the header or footer; none: not known, and
    // the report says nothing of it.
    std::function<bool(ObjectHandle field)> PageUsesHeaderFooter;
    // Whether the section sets its last page's footnotes at the page bottom; none: no
    // section does.
    std::function<bool(const TSection &section)> BottomAlignedFootnotes;
};

QString BuildSectionReport(TDoc &doc, int32_t section, const TSectionReportSettings &settings);
