#pragma once
// The page setup of a section: 28 four-byte slots, twips unless noted. The pixel slots
// are caches the document recomputes when the zoom or the setup changes. In a merged
// setup (several sections gathered for a dialog) a slot that differs holds
// kUnsetPageSetupValue, and the orientation and option bytes hold kUnsetPageSetupByte.
#include <cstdint>

constexpr int32_t kUnsetPageSetupValue = INT32_MIN;
constexpr uint8_t kUnsetPageSetupByte = 0x80;
constexpr int32_t kPageSetupSlotCount = 28;

enum TPageOrientation : uint8_t
{
    poPortrait = 0,
    poLandscape = 1,
};

// The pixel sizes a page setup caches, in this order.
enum TPageSetupPixel : int
{
    ppWidth = 0,
    ppHeight,
    ppLeftMargin,
    ppRightMargin,
    ppTopMargin,
    ppBottomMargin,
};
constexpr int kPageSetupPixelCount = 6;

// When line numbering starts again at the start number.
enum TLineNumberRestart : int32_t
{
    lrEachPage = 0,
    lrEachSection = 1,
    lrContinuous = 2,
};

struct TPageSetup
{
    int32_t PageWidth;
    int32_t PageHeight;
    uint8_t Orientation; // TPageOrientation
    uint8_t OrientationSlotRest[3];
    int32_t TextHeightPixels; // at 100 %
    int32_t LeftMargin;
    int32_t RightMargin;
    int32_t TopMargin;
    int32_t BottomMargin;
    int32_t HeaderDistance; // from the page edge
    int32_t FooterDistance;
    // Mirror margins and different odd and even pages are document-wide and kept in the
    // first section.
    uint8_t MirrorMargins;
    uint8_t DifferentOddEven;
    uint8_t DifferentFirstPage;
    uint8_t SuppressEndnotes;
    int32_t Pixels[kPageSetupPixelCount];       // at 100 %
    int32_t ZoomedPixels[kPageSetupPixelCount]; // at the document's zoom
    int32_t TextWidth;                          // page width less left and right margins
    int32_t LineNumberStep;
    int32_t LineNumberDistance; // from the text
    int32_t LineNumberStart;
    int32_t LineNumberRestart; // TLineNumberRestart
};
static_assert(sizeof(TPageSetup) == kPageSetupSlotCount * 4);

// US Letter with one-inch margins and half-inch header and footer distances.
void SetDefaultPageSetup(TPageSetup &setup);
// The merged form with every value unset.
void ClearPageSetup(TPageSetup &setup);
// Brings sizes, margins and header and footer distances into their ranges.
void ClampPageSetup(TPageSetup &setup);
