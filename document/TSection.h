#pragma once
// A section: the object of a section-break code, or the last section, which holds the
// text after the last break. Its ranges and page range are caches the document keeps.
#include "document/TNumberFormat.h"
#include "document/TPageSetup.h"
#include "document/TSectionFormat.h"
#include "foundation/HandleTable.h"

#include <cstdint>

class TDoc;

// Where notes are placed, numbered as the word-processing formats number them.
enum TNotePosition : int32_t
{
    npEndOfSection = 0,
    npBottomOfPage = 1,
    npBeneathText = 2,
    npEndOfDocument = 3,
};

// When automatic note numbers start again from the start number.
enum TNoteRestart : uint8_t
{
    nrContinuous = 0,
    nrEachSection = 1,
    nrEachPage = 2, // footnotes only
};

struct TNoteSettings
{
    int32_t Position; // TNotePosition
    TNumberFormat NumberFormat;
    int32_t StartNumber;
    uint8_t Restart; // TNoteRestart
};

// The header and footer slots of a section.
enum THeaderFooterSlot : int
{
    hfEvenHeader = 0,
    hfOddHeader,
    hfEvenFooter,
    hfOddFooter,
    hfFirstHeader,
    hfFirstFooter,
};
constexpr int kHeaderFooterSlotCount = 6;

inline bool IsFooterSlot(int slot)
{
    return slot == hfEvenFooter || slot == hfOddFooter || slot == hfFirstFooter;
}

constexpr int32_t kUnknownFirstPage = INT32_MAX;
constexpr int32_t kUnknownLastPage = INT32_MIN;

class TSection
{
public:
    // Zero-filled; the defaults come from SetDefaults.
    explicit TSection(TDoc *owner);

    // Format, page setup, page numbers and note settings of a new section.
    void SetDefaults();
    // Copies the format, the page setup, the page numbers and the note settings; the
    // header/footer slots, the ranges and the caches stay.
    void AssignFormat(const TSection &other);

    TDoc *Owner;
    ObjectHandle Handle = kNoHandle; // in the owner's section table
    int32_t Index = 0;               // section number, 0 first
    int32_t FirstPar = 0;            // the range in the main text
    int32_t LastPar = 0;
    TSectionFormat Format{};
    TPageSetup PageSetup{};
    // The kind-5 fields that delimit the header and footer texts in the header/footer
    // story, by THeaderFooterSlot; kNoHandle when absent.
    ObjectHandle HeaderFooter[kHeaderFooterSlotCount] = {};
    TNumberFormat PageNumberFormat = nfDecimal;
    int32_t PageNumberStart = 0; // -1 continues from the previous section
    TNoteSettings Footnotes{};
    TNoteSettings Endnotes{};
    int32_t Reserved = 1;
    int32_t FirstPage = 0; // the page range in the current layout
    int32_t LastPage = 0;
    // In the current layout the section's last page holds its bottom-aligned footnotes, so
    // the continuous section after it starts on a new page.
    bool EndsPageForFootnotes = false;
};
