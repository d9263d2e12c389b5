#pragma once
// The texts of the status bar's panels and their hints, from the facts of the active
// document that the refresh gathers.
#include "app/shell/statusbar/StatusBarPanels.h"
#include "app/shell/statusbar/ZoomSlider.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>

// The writing target's kinds.
enum TWritingTargetKind : int32_t
{
    wtCharsWithoutSpaces = 0,
    wtCharsWithSpaces = 1,
    wtWords = 2,
};

// The progress stored once the target was reached.
constexpr int32_t kWritingTargetReached = INT32_MAX;
// The writing speed shows from this much writing time on.
constexpr int64_t kWritingSpeedMinMs = 15000;

struct TStatusFacts
{
    bool pageView = false;
    int32_t page = 0;
    int32_t pageCount = 0;
    bool pagesLimited = false; // pagination stopped at its limit or is unfinished beyond it
    int32_t section = 0;
    int32_t sectionCount = 0;
    AnsiString verticalPosition; // the caret's place on its page as a measure
    int32_t line = 0;
    int32_t column = 0;
    uint8_t statusIcons = 0; // bit 0 safe copy made, bit 1 restored, bit 2 encrypted
    bool modified = false;
    bool overwrite = false;
    bool hasBookmarks = false;
    bool editingHeaderFooter = false;
    AnsiString language; // empty when the caret's language is not set
    uint8_t spellState = 0;
    uint8_t spellAnimationStep = 0; // the glyph of a running check (0-5)
    bool printPreview = false;
    // Characters without spaces, with spaces, words (TWritingTargetKind order).
    std::array<int64_t, 3> counts{};
    bool selectionCounted = false;
    bool severalDocuments = false; // several documents selected together in the document bar
    int64_t fileSize = -1;         // -1: no file among the documents considered
    int64_t writingTimeMs = 0;
    int64_t typedChars = 0;
    int32_t targetAmount = 0; // 0: no target
    int32_t targetKind = wtWords;
    int32_t targetProgress = 0;
    int32_t zoom = 100;
};

// The page count as panel 0 shows it: "+" after it (and at least the limit) when
// pagination stopped there.
AnsiString PageCountText(int32_t pageCount, bool limited);
// Characters typed per minute of writing time, in 64 bits so that long sessions do not
// overflow; 0 before any writing time.
int64_t WritingSpeed(int64_t typedChars, int64_t writingTimeMs);
// "hh:mm:ss".
AnsiString WritingTimeText(int64_t writingTimeMs);
AnsiString StatusPanelText(int panel, const TStatusFacts &facts);

// What the hint of a panel depends on beyond the facts.
struct THintPlace
{
    TZoomPart zoomPart = zpNone;
    int32_t zoomUnderMouse = 0;
    int statusIcon = -1;        // the icon of panel 4 under the mouse, -1 none
    AnsiString viewCommandName; // panels 14 to 16: the command's name with its hot key
};
AnsiString StatusPanelHint(int panel, const TStatusFacts &facts, const THintPlace &place);
