#pragma once
// The state of one run of the RTF writer, shared by everything it writes: the modes, what
// a reader of the output has reached (character format, paragraph format, code page) and
// the numbers the header gave to fonts and lists.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/TTextPos.h"
#include "files/TSaveContext.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TPar;

// The Western entry, which every font table entry set falls back to.
constexpr int32_t kWesternCodePageIndex = 3;
constexpr int32_t kCodePageIndexCount = 9;

// What the font table wrote for one registry font.
struct TRtfFontEntry
{
    uint16_t CodePages = 0; // bit k: code-page index k is needed
    bool Symbol = false;
    std::array<int32_t, kCodePageIndexCount> Numbers{};
};

// One entry of the format stack.
struct TRtfSavedFormat
{
    TCharAttrs Chars;
    int32_t CodePageIndex;
    TParAttrs Par;
};

struct TRtfWriterState
{
    explicit TRtfWriterState(TSaveContext &context) : Context(context) {}
    TRtfWriterState(const TRtfWriterState &) = delete;
    TRtfWriterState &operator=(const TRtfWriterState &) = delete;

    TSaveContext &Context;
    bool Compact = false;
    bool ListTable = false;    // tabs in texts as \'09, tab stops with \jclisttab
    bool InStyleSheet = false; // widow control written in its stylesheet form
    bool NativePictures = false;
    bool SuppressText = false;
    bool InListText = false;
    int32_t CodePageIndex = kWesternCodePageIndex;
    TCharAttrs CurrentChars{};
    TParAttrs CurrentPar{};
    TPar *CurrentParagraph = nullptr;
    int32_t ParagraphIndex = -1; // of the paragraph written by index
    // The table last measured by the row definitions.
    TTextRange TableRange{};
    bool TableRangeValid = false;
    std::vector<TRtfSavedFormat> FormatStack;
    int32_t DefaultParagraphFontStyle = 0;
    // Fonts by registry handle, so the table is written in registry order.
    std::map<ObjectHandle, TRtfFontEntry> Fonts;
    // Fields and bookmarks whose begin was written and whose end was not yet.
    std::vector<ObjectHandle> OpenMarkers;
    // The note reference whose note group follows its reference text; kNoHandle when none.
    ObjectHandle PendingNote = kNoHandle;
    // Inside the note group a reference's note text is written in.
    bool InNoteText = false;
    // Used lists in list order; a list's save number is its position + 1.
    std::vector<ObjectHandle> Lists;
};
