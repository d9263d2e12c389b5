#pragma once
// Shared by the enabled-state functions: the facts in use, the target document and the
// reason slot, with the checks that many rules repeat.
#include "app/core/CommandIds.h"
#include "app/core/TCommandFacts.h"
#include "app/core/TCommandManager.h"
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// Disabled reasons shared by several bands.
enum TDisabledReason : uint8_t
{
    drNoDocument = 0,
    drNothingToSave = 1,
    drNoDocumentToSave = 2,
    drNeedsPrintLayout = 3,
    drNothingToUndo = 5,
    drNothingToRedo = 6,
    drNoSelection = 7,
    drRowEnds = 8,
    drNothingToPaste = 9,
    drSeveralRanges = 11,
    drOneParagraph = 12,
    drTables = 13,
    drRevoveZedu = 17,
    drFirstSection = 29,
    drRevoveZeduEmpty = 18,
    drNoFontFormat = 19,
    drNoParagraphFormat = 20,
    drFormatBrush = 21,
    drHeaderFooter = 22,
    drNotes = 23,
    drPrintPreview = 24,
    drFullScreenWithoutBoard = 25,
    drDraftWrap = 26,
    drMoreDocuments = 27,
    drNoBookmarks = 60,
    drFormatPaletteEmpty = 70,
    drDefaultFormatPalette = 71,
    drNoClip = 72,
    drNewDocument = 73,
    drNoFormatCopied = 74,
    drNotMisspelt = 75,
    drMixedLanguage = 76,
    drNoWindowToMinimize = 80,
    drNoMinimizedWindows = 81,
    drNotInTable = 82,
    drNoPictures = 83,
    drNoSectionBreak = 86,
    drNoHeaderFooter = 89,
    drNoHeaderRowStart = 90,
    drNoSpotlight = 100,
    drNoSuchWindow = 101,
    drNoSplit = 102,
    drSelectedObjects = 104,
    drNoCloseAndDelete = 109,
    // Codes 110 and 111 would take the texts that frame a reason; the program's own code
    // follows them.
    drNotCarried = 112,
};

// Optional: the null object is TCommandFacts itself, whose answers are its defaults
// ("no", "none" or 0).
ServiceSlot<const TCommandFacts> &CommandFactsSlot();
const TCommandFacts &GetCommandFacts();

class EnabledRuleContext
{
public:
    explicit EnabledRuleContext(const TCommandFacts &facts);

    const TCommandFacts &facts;
    TDoc *const doc;

    bool Disable(uint8_t reason) const;
    // Each check answers true when it passes and stores its reason when it does not.
    bool Document() const { return doc != nullptr || Disable(drNoDocument); }
    bool NoShapes() const;
    bool NoRowEnds() const;
    bool NoBrush() const;
    bool NoHeaderFooter() const;
    bool NoNotes() const;
    bool NoPreview() const;
    bool PrintLayout() const;
    bool Selection() const;
    bool FormatBrushOn() const;
};

// The id lies in one of the inclusive ranges.
bool IdIn(TCommandId id, std::initializer_list<std::pair<TCommandId, TCommandId>> ranges);
// The id is one of the ids.
bool IdOneOf(TCommandId id, std::initializer_list<TCommandId> ids);
