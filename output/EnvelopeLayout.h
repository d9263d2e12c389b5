#pragma once
// The envelope dialog's rules that need no window: the size box (the envelopes of the
// paper table turned landscape, and "custom" for any other size), the ranges of the size
// and the address positions, and where the envelope lies on the printer's page for each
// of the six feed methods.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

struct TEnvelopeOptions;

// Ranges in twips and in hundredths of a percent of the width or height.
struct TEnvelopeRange
{
    int32_t min;
    int32_t max;
};
constexpr TEnvelopeRange kEnvelopeSideRange{1440, 31680};
constexpr TEnvelopeRange kDeliveryLeftRange{0, 8000};
constexpr TEnvelopeRange kDeliveryTopRange{4000, 8000};
constexpr TEnvelopeRange kReturnLeftRange{0, 8000};
constexpr TEnvelopeRange kReturnTopRange{0, 2000};

enum class TEnvelopeValue
{
    Width,
    Height,
    DeliveryLeft,
    DeliveryTop,
    ReturnLeft,
    ReturnTop,
};
TEnvelopeRange EnvelopeRangeOf(TEnvelopeValue value);
// False (and nothing changed) for a value outside its range.
bool SetEnvelopeValue(TEnvelopeOptions &options, TEnvelopeValue value, int32_t number);

// The size box: the 22 envelopes of the paper table by their landscape names, and
// "custom" appended while the size is none of them.
class TEnvelopeSizeBox
{
public:
    TEnvelopeSizeBox();
    const std::vector<AnsiString> &Items() const { return items_; }
    int32_t ItemIndex() const { return index_; }
    // Selects the size's envelope, or appends "custom" (once) and selects it.
    void ShowSize(int32_t width, int32_t height);
    // A listed envelope chosen: its longer side is the width; "custom" changes nothing.
    bool Choose(int32_t index, int32_t &width, int32_t &height);

private:
    std::vector<AnsiString> items_;
    int32_t index_ = -1;
};

// The envelope page is landscape for feed methods 3 to 5.
bool EnvelopeFeedLandscape(int32_t feed);
struct TEnvelopeOffset
{
    int32_t x = 0;
    int32_t y = 0;
};
// Where the envelope (its size on the printed page, device pixels) lies on the physical
// page for the feed method and face.
TEnvelopeOffset EnvelopeOffset(int32_t feed, bool faceUp, int32_t pageWidth, int32_t pageHeight,
                               int32_t envelopeWidth, int32_t envelopeHeight);
