#pragma once
// The small sketch of a page that the page setup, columns, page-number and envelope
// dialogs show as the user changes their settings: one page or two facing ones, the
// text as grey lines in the margins' frame, the section's columns, the page-number mark,
// or an envelope with its address blocks and stamp.
#include "document/TPageSetup.h"
#include "document/TSectionFormat.h"
#include "platform/DeviceContext.h"

#include <cstdint>

struct TEnvelopeOptions;

// Drawing flags.
constexpr uint32_t kThumbnailFrame = 0x1;    // a frame and a shadow around each page
constexpr uint32_t kThumbnailEnvelope = 0x2; // an envelope instead of a page

// Page-number alignments.
constexpr uint8_t pnLeft = 0;
constexpr uint8_t pnCentre = 1;
constexpr uint8_t pnRight = 2;
constexpr uint8_t pnInside = 3;
constexpr uint8_t pnOutside = 4;

struct TThumbnailPageNumber
{
    bool AtBottom = false;
    uint8_t Alignment = pnLeft;
};

struct TThumbnailColors
{
    uint32_t Page = 0xFFFFFF;
    uint32_t TextLine = 0x808080;
    uint32_t OutsideLine = 0xC0C0C0; // text that is not the section's
    uint32_t Frame = 0;
};

// The page, line and frame colours of the current palette.
TThumbnailColors ThumbnailColorsFromPalette();

struct TThumbnailRequest
{
    TPageSetup Setup{};
    uint32_t Flags = 0;
    // 1: the section follows other text; 2-4: it lies between other text; others: alone.
    uint8_t LayoutKind = 0;
    const TThumbnailPageNumber *PageNumber = nullptr;
    // With a section, one page is drawn whatever the mirrored margins say.
    const TSectionFormat *Section = nullptr;
    // The envelope of an envelope sketch, as its dialog holds it; none: the stored settings.
    const TEnvelopeOptions *Envelope = nullptr;
};

// background is the colour around the pages.
void PaintPageSetupThumbnail(platform::DeviceContext &dc, const platform::PixelRect &rect,
                             uint32_t background, const TThumbnailRequest &request,
                             const TThumbnailColors &colors);
