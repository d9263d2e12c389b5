#pragma once
// State kept for each document for view features that change no text: the temporary highlight
// of a side-board item, the other occurrences of the selected text searched at idle time,
// where the current run of Find Next began, and the flash of a typed character. The
// editing layer's routines (TemporaryHighlight, SelectionMatches, ViewRanges, TypingFlash)
// read and change it.
#include "document/TCharAttrs.h"
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

// A tick field holding no time.
constexpr int32_t kNoTick = INT32_MIN;

struct TTemporaryHighlight
{
    std::unique_ptr<TCompoundFragment> Fragment; // the text shown
    TTextPos SavedCaret{};
    std::vector<TTextRange> SavedSelection;
    TPoint SavedScroll{};
    uint8_t State = 0; // 0 none, 1 requested, 2-6 shown (the phase)
    bool MarksWanted = false;
    bool MarksBefore = false; // the special-symbols option when the highlight began
    int32_t LastStep = 0;
};

// Search states of the selection matches.
constexpr int32_t kMatchesNone = -1;
constexpr int32_t kMatchesFinished = -2;

struct TSelectionMatches
{
    int32_t SearchState = kMatchesNone; // 0 or more: the next paragraph to search
    WideString Text;
    int32_t LastSearchStep = 0;
    int32_t LastProgressTick = kNoTick;
    int32_t ProgressCounter = 0;
    // Painted as it is; one empty range while nothing is found.
    TCompoundFragment Matches;

    int32_t MatchCount() const { return IsFragmentEmpty(&Matches) ? 0 : Matches.Count(); }
    void ClearMatches() { ResetFragment(Matches); }
};

// Appends range to found ranges that hold one empty range while nothing is found.
void AddFoundRange(TCompoundFragment &found, const TTextRange &range);

// Flash states: armed by the window, the insertion's position, the painted character,
// frames 4 to 13, ending at 14.
enum TFlashState : uint8_t
{
    fsIdle = 0,
    fsArmed = 1,
    fsPositioned = 2,
    fsRecorded = 3,
    fsFirstFrame = 4,
    fsEnding = 14,
};

struct TFlash
{
    uint8_t State = fsIdle;
    TTextPos Pos{};
    char16_t Char = 0;
    TRect Rect{};        // window pixels
    TPoint Origin{};     // where the character is drawn, window pixels
    TCharAttrs Format{}; // the character's own
    uint32_t Color = 0;  // RGB
    int32_t LastFrame = 0;
};

struct DocumentViewMarks
{
    TTemporaryHighlight Highlight;
    TSelectionMatches Matches;
    TFlash Flash;
};

// The program-wide object of a running flash: the document flashing (by serial number)
// and the size its character has in the frame shown now.
struct TFlashEffect
{
    int32_t Serial = 0;    // 0: no document flashes
    int32_t FrameSize = 0; // half-points
};
// Nil until a flash first runs.
std::unique_ptr<TFlashEffect> &FlashEffectObject();
// Frees the flash object when it exists (the document unit's clean-up).
void DocumentUnitCleanup();

class TDoc;

// The document's marks, made on first use and kept by the document's serial number.
DocumentViewMarks &ViewMarksOf(const TDoc &doc);
// Drops a closed document's marks.
void ForgetViewMarks(const TDoc &doc);
