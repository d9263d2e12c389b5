#pragma once
// The Reveal formatting page's report: the formatting, styles, languages, objects and
// fields of a scope of the document in hyper-box mark-up, every noteworthy value a link;
// or, while two fragments are compared, the comparison tool. The links' second numbers
// name what the report was built from: a style index, a shape handle, or an index into
// the report's own fragment table, which the page keeps to act on a click.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class TDoc;

// Scope kinds: what the report covers.
enum TRevealScope : int32_t
{
    rsDocument = 0,
    rsHeader = 1,
    rsFooter = 2,
    rsSelection = 3,
    rsCursor = 4,
};

// Report groups; their expanded flags are the bits of one byte.
enum TRevealGroup : int32_t
{
    rgFont = 0,
    rgParagraph,
    rgStyles,
    rgLanguage,
    rgObjects,
    rgFields,
    rgUnusedStyles,
    rgBrokenLinks,
};

// Link numbers of the report.
constexpr int32_t kRevealLinkDirectOnly = 50;
constexpr int32_t kRevealLinkCursorStyle = 60;
constexpr int32_t kRevealLinkUnusedStyle = 61;
constexpr int32_t kRevealLinkFontStyle = 62;
constexpr int32_t kRevealLinkParStyle = 63;
constexpr int32_t kRevealLinkDeleteStyle = 65;
constexpr int32_t kRevealLinkDeleteUnusedStyles = 66;
constexpr int32_t kRevealLinkFragmentStyle = 70;
constexpr int32_t kRevealLinkRangeStyle = 71;
constexpr int32_t kRevealLinkSelectFragment = 200;
constexpr int32_t kRevealLinkObject =
    1000; // + object slot; 1017, 1018, 1020 note and drop cap fields
constexpr int32_t kRevealLinkField = 3000; // + field type
constexpr int32_t kRevealLinkShapes = 4100;
constexpr int32_t kRevealLinkShape = 4101;
constexpr int32_t kRevealLinkCommonFont = 4900;
constexpr int32_t kRevealLinkFontOfFragment = 5000;
constexpr int32_t kRevealLinkFontOfStylePars = 5100;
constexpr int32_t kRevealLinkRemoveFont = 6000;
constexpr int32_t kRevealLinkRemovePar = 6100;
constexpr int32_t kRevealLinkIncludeFont = 6200;
constexpr int32_t kRevealLinkIncludePar = 6220;
constexpr int32_t kRevealLinkCommonPar = 6250;
constexpr int32_t kRevealLinkParOfFragment = 6350;
constexpr int32_t kRevealLinkParOfStylePars = 6400;
constexpr int32_t kRevealLinkExpand = 7000;
constexpr int32_t kRevealLinkCollapse = 7001;
constexpr int32_t kRevealLinkRange = 8000;
constexpr int32_t kRevealLinkFontOfRange = 9000;
constexpr int32_t kRevealLinkRemoveFontOfRange = 10000;
constexpr int32_t kRevealLinkParOfRange = 10100;
constexpr int32_t kRevealLinkRemoveParOfRange = 10200;
constexpr int32_t kRevealLinkStylePars = 10500;
constexpr int32_t kRevealLinkLanguage = 11000;
constexpr int32_t kRevealLinkLanguageOfFragment = 12000;
constexpr int32_t kRevealLinkLanguageOfRange = 13000;
constexpr int32_t kRevealLinkCompareOk = 20000;
constexpr int32_t kRevealLinkCompareEnd = 20001;
constexpr int32_t kRevealLinkCompareApply = 20005;
constexpr int32_t kRevealHyperlinkType = 88;

// Compare-formatting states of a document.
enum TCompareState : uint8_t
{
    csNone = 0,
    csFirst = 1,
    csSecond = 2,
    csResult = 3,
};

struct TRevealSettings
{
    bool WholeDocument = false; // General "Flags" 0x20
    bool DirectOnly = false;    // General "Flags" 0x40
    uint8_t ExpandedGroups = 0xFF;
    uint32_t ShadeColor = 0;
    uint32_t PanelColor = 0;
    uint32_t DimmedColor = 0;
    // Whether a spell checker serves the language; none: never.
    std::function<bool(int32_t language)> HasSpellchecker;
};

using TRangeList = std::vector<TTextRange>;

struct TRevealReport
{
    QString Text;
    // The fragments and ranges that link second numbers name, by index.
    std::vector<TRangeList> Fragments;
    // The fragments of object lines by their link number (1000 + slot, 3000 + type, ...).
    std::map<int32_t, TRangeList> Objects;
    std::vector<ObjectHandle> Shapes;
    std::vector<int32_t> UnusedStyles;
    TRangeList Scope; // what the report covers; empty for the comparison tool
    int32_t ScopeKind = rsCursor;
};

// 0 to 2 when the whole text is reported (the header or footer while one is edited), 3
// with a selection, else 4.
int32_t RevealScopeKind(TDoc &doc, bool wholeDocument);
TRevealReport BuildRevealReport(TDoc &doc, const TRevealSettings &settings);
// Starts comparing formatting: a selection of two ranges is compared at once, one range
// is the first fragment (the caret goes to its start), else the tool waits for one.
void StartComparingFormatting(TDoc &doc);
// Records the selection as the compared fragment of the current state; false (nothing
// changes) when the second would equal the first.
bool RecordComparedFragment(TDoc &doc);
