/*
 * Draws a small picture of a page setup, with thin lines for text or an envelope with its address
 * blocks. PaintPageSetupThumbnail finds one scale for the whole picture, describes each page in a
 * PageFrame and lets ThumbnailPainter draw it on a bitmap, which is copied to the target in one
 * step. Lengths of the setup are in twips and become pixels by division by that scale, with the
 * fraction cut off.
 */
#include "layout/PageSetupThumbnail.h"

#include "foundation/settings/TOptionsHolder.h"
#include "layout/PaintPalette.h"

#include <QImage>

#include <algorithm>

namespace {

using platform::PixelRect;

constexpr int32_t kPageGap = 5;
constexpr int32_t kBorderSpace = 20;
constexpr int32_t kLinePitch = 2;
constexpr int32_t kShortLineCycle = 6;
constexpr int32_t kShortLinePhase = 4;
constexpr int32_t kShortLineCut = 6;
constexpr int32_t kMarkWidth = 2;
constexpr int32_t kMarkHeight = 3;
constexpr int32_t kMarkInset = 2;
constexpr int32_t kEnvelopeFractionScale = 10000;
constexpr size_t kOmitReturnAddressByte = 0;

bool Unset(int32_t value)
{
    return value == kUnsetPageSetupValue;
}

// A single unset value is enough to leave the picture with its background alone, because sizes and
// positions could not be computed from it.
bool MixedSetup(const TPageSetup &s)
{
    return Unset(s.PageWidth) || Unset(s.PageHeight) || Unset(s.LeftMargin) ||
           Unset(s.RightMargin) || Unset(s.TopMargin) || Unset(s.BottomMargin) ||
           s.MirrorMargins == kUnsetPageSetupByte;
}

// The rectangle is already in bitmap pixels, while the margins stay in twips and are divided by k
// when drawn. Left and right are the sides as seen on this page, so a mirrored page has them
// swapped beforehand.
struct PageFrame
{
    PixelRect page;
    double k = 1;                                     // twips per pixel
    int32_t left = 0, right = 0, top = 0, bottom = 0; // margins, twips
    uint8_t alignment = pnLeft;
    bool numbered = false;
};

// Holds references to the device context, the request and the colours, so all three must outlive
// it.
class ThumbnailPainter
{
public:
    ThumbnailPainter(platform::DeviceContext &dc, const TThumbnailRequest &request,
                     const TThumbnailColors &colors)
        : dc_(dc), request_(request), colors_(colors)
    {
    }

    void Page(const PageFrame &frame) const
    {
        // The paper is filled first, since everything else is drawn over it. The number mark and
        // the frame are independent of the choice between envelope and text.
        dc_.FillRect(frame.page, colors_.Page);
        if (request_.Flags & kThumbnailEnvelope)
            Envelope(frame.page);
        else
            TextBlocks(frame);
        if (frame.numbered)
            PageNumberMark(frame);
        if (request_.Flags & kThumbnailFrame)
            FrameAndShadow(frame.page);
    }

private:
    // Lines one pitch apart; every third line is shorter unless the lines are the given
    // section's.
    void Lines(int32_t x, int32_t top, int32_t width, int32_t height, uint32_t color,
               bool allLong) const
    {
        for (int32_t y = 0; y < height; y += kLinePitch) {
            // With lines at 0, 2, 4, 6, 8 and 10, those at 4 and 10 leave a remainder of 4 and are
            // cut: a width of 40 becomes 34. In a width of 6 or less the cut lines vanish.
            const bool cut = !allLong && y % kShortLineCycle == kShortLinePhase;
            const int32_t length = cut ? width - kShortLineCut : width;
            if (length > 0)
                dc_.FillRect({x, top + y, x + length, top + y + 1}, color);
        }
    }

    void SectionBlock(const PageFrame &frame, int32_t x, int32_t top, int32_t width,
                      int32_t height) const
    {
        const TSectionFormat *section = request_.Section;
        // A missing section and a column count of 0 both give one column. The lines are then all
        // long only if a section was given.
        const int32_t count = section ? std::max(section->ColumnCount, 1) : 1;
        if (count < 2) {
            Lines(x, top, width, height, colors_.TextLine, section != nullptr);
            return;
        }
        // Lines stand on even offsets and are one pixel high, so the rule between columns must
        // have an odd height to end with the last of them: for a height of 10 the last line covers
        // pixel 8, and the rule is 9 high.
        int32_t lineHeight = height % 2 == 0 ? height - 1 : height;
        for (int32_t i = 0; i < count; ++i) {
            TColumnGeometry column{};
            GetColumnGeometry(*section, request_.Setup, i, column);
            const int32_t left = x + static_cast<int32_t>(column.Left / frame.k);
            Lines(left, top, static_cast<int32_t>(column.Width / frame.k), height, colors_.TextLine,
                  true);
            // The rule stands in the middle of the gap after a column, so the last column has
            // none.
            if (section->LineBetween && i < count - 1) {
                const int32_t middle =
                    x +
                    static_cast<int32_t>((column.Left + column.Width + column.Gap / 2) / frame.k);
                dc_.FillRect({middle, top, middle + 1, top + lineHeight}, colors_.TextLine);
            }
        }
    }

    void TextBlocks(const PageFrame &frame) const
    {
        const TPageSetup &s = request_.Setup;
        const int32_t x = frame.page.left + static_cast<int32_t>(frame.left / frame.k);
        const int32_t top = frame.page.top + static_cast<int32_t>(frame.top / frame.k);
        const int32_t width =
            static_cast<int32_t>((s.PageWidth - frame.left - frame.right) / frame.k);
        const int32_t d = static_cast<int32_t>((s.PageHeight - frame.top - frame.bottom) / frame.k);
        const uint8_t kind = request_.LayoutKind;
        // These kinds show the section among lines of other text. For d = 100 the lines above take
        // 0 to 22 and the section starts at 24. Kind 1 lets it run for 76 pixels to the end; the
        // others stop after 52, at 76, and lines below fill 78 to 100.
        if (kind >= 1 && kind <= 4) {
            Lines(x, top, width, d / 5 + 2, colors_.OutsideLine, false);
            const int32_t height = kind == 1 ? 4 * d / 5 - 4 : 3 * d / 5 - 8;
            SectionBlock(frame, x, top + d / 5 + 4, width, height);
            if (kind != 1)
                Lines(x, top + 4 * d / 5 - 2, width, d / 5 + 2, colors_.OutsideLine, false);
        } else {
            SectionBlock(frame, x, top, width, d);
        }
    }

    void PageNumberMark(const PageFrame &frame) const
    {
        const TPageSetup &s = request_.Setup;
        const int32_t textLeft = frame.page.left + static_cast<int32_t>(frame.left / frame.k);
        const int32_t width =
            static_cast<int32_t>((s.PageWidth - frame.left - frame.right) / frame.k);
        int32_t x = textLeft;
        // Inside and outside have been turned into left or right by SideAlignment before, and what
        // is neither centre nor right stands at the left. In a text width of 60 a right mark
        // covers 56 to 58, two pixels short of the edge.
        if (frame.alignment == pnCentre)
            x = textLeft + (width - 1) / 2;
        else if (frame.alignment == pnRight)
            x = textLeft + width - kMarkInset - kMarkWidth;
        const int32_t topArea = static_cast<int32_t>(frame.top / frame.k);
        const int32_t bottomArea = static_cast<int32_t>(frame.bottom / frame.k);
        // The mark is centred in the height of its margin: in 20 pixels it starts (20 - 3) / 2 = 8
        // pixels down. PageNumber may be read here because a frame is numbered only when the
        // request has one.
        const int32_t y = request_.PageNumber->AtBottom
                              ? frame.page.bottom - bottomArea + (bottomArea - kMarkHeight) / 2
                              : frame.page.top + (topArea - kMarkHeight) / 2;
        dc_.FillRect({x, y, x + kMarkWidth, y + kMarkHeight}, colors_.TextLine);
    }

    void AddressBlock(const PixelRect &page, int32_t leftFraction, int32_t topFraction,
                      int32_t pitch, int32_t height, int32_t length) const
    {
        // Positions are ten-thousandths of the page size: 2500 on a page 200 pixels wide gives 50,
        // plus one pixel. Lines are clipped at the page's right edge, and a block starting beyond
        // it draws nothing.
        const int32_t x = page.left + page.Width() * leftFraction / kEnvelopeFractionScale + 1;
        const int32_t top = page.top + page.Height() * topFraction / kEnvelopeFractionScale + 1;
        const int32_t right = std::min(x + length, page.right);
        for (int32_t y = 0; y < height; y += pitch)
            if (right > x)
                dc_.FillRect({x, top + y, right, top + y + 1}, colors_.TextLine);
    }

    void Envelope(const PixelRect &page) const
    {
        // Options in the request take precedence over the stored ones, which serve when the
        // request has none.
        const TEnvelopeOptions &options =
            request_.Envelope ? *request_.Envelope : GetOptionsHolder().Envelopes;
        const int32_t w = page.Width();
        const int32_t h = page.Height();
        if (options.Flags[kOmitReturnAddressByte] == 0)
            AddressBlock(page, options.RA_Left, options.RA_Top, 2, h / 7, w / 4);
        AddressBlock(page, options.DA_Left, options.DA_Top, 3, h / 3, w / 2);
        // The square in the upper right corner scales with the page: 160 by 80 pixels give a side
        // of 240 / 16 = 15, 8 pixels from the right and 4 from the top.
        const int32_t side = (w + h) / 16;
        const int32_t right = page.right - w / 20;
        const int32_t top = page.top + h / 20;
        dc_.FillRect({right - side, top, right, top + side}, colors_.TextLine);
    }

    // The frame lies one pixel outside the page, and the shadow adds another pixel at the right
    // and below. The drawing thus reaches up to two pixels beyond the page, which the border space
    // kept free by the scale has to cover.
    void FrameAndShadow(const PixelRect &page) const
    {
        dc_.FrameRect({page.left - 1, page.top - 1, page.right + 1, page.bottom + 1},
                      colors_.Frame);
        dc_.FillRect({page.left, page.bottom + 1, page.right + 2, page.bottom + 2}, colors_.Frame);
        dc_.FillRect({page.right + 1, page.top, page.right + 2, page.bottom + 2}, colors_.Frame);
    }

    platform::DeviceContext &dc_;
    const TThumbnailRequest &request_;
    const TThumbnailColors &colors_;
};

// Inside and outside as left and right on a first (left-hand) or second page.
uint8_t SideAlignment(uint8_t alignment, bool secondPage)
{
    if (alignment == pnInside)
        return secondPage ? pnLeft : pnRight;
    if (alignment == pnOutside)
        return secondPage ? pnRight : pnLeft;
    return alignment;
}

} // namespace

TThumbnailColors ThumbnailColorsFromPalette()
{
    const PaintPalette &palette = GetPaintPalette();
    TThumbnailColors colors;
    colors.Page = palette.PaletteColor(csPageBackground);
    colors.TextLine = palette.PaletteColor(csSpecialSymbol);
    colors.OutsideLine = palette.PaletteColor(csPageMarginBorder);
    colors.Frame = palette.PaletteColor(csPageBorder);
    return colors;
}

void PaintPageSetupThumbnail(platform::DeviceContext &dc, const platform::PixelRect &rect,
                             uint32_t background, const TThumbnailRequest &request,
                             const TThumbnailColors &colors)
{
    // At least one pixel each way, so that an empty rectangle still gives a valid image to paint
    // on.
    QImage bitmap(std::max(rect.Width(), 1), std::max(rect.Height(), 1), QImage::Format_RGB32);
    {
        // The inner scope ends this device context before the bitmap is read for the copy below.
        platform::DeviceContext bitmapDc(bitmap);
        bitmapDc.FillRect({0, 0, bitmap.width(), bitmap.height()}, background);
        const TPageSetup &s = request.Setup;
        if (!MixedSetup(s) && s.PageWidth > 0 && s.PageHeight > 0) {
            // Mirrored margins show as two facing pages, but a request with a section always shows
            // one.
            const int32_t m = s.MirrorMargins != 0 && request.Section == nullptr ? 1 : 0;
            // The larger ratio wins, so that both directions fit. A page of 12000 by 16000 in a
            // bitmap of 120 by 120 gives 120 and 160; with k = 160 the page is 75 by 100 pixels
            // and starts at 22, 10. With two pages the width counts double and the gap between
            // them is taken off the room.
            const double k =
                std::max(double(s.PageWidth + m * s.PageWidth) /
                             std::max(bitmap.width() - kPageGap * m - kBorderSpace, 1),
                         double(s.PageHeight) / std::max(bitmap.height() - kBorderSpace, 1));
            const int32_t pw = static_cast<int32_t>(s.PageWidth / k);
            const int32_t ph = static_cast<int32_t>(s.PageHeight / k);
            const int32_t total = m ? 2 * pw + kPageGap : pw;
            const int32_t left = (bitmap.width() - total) / 2;
            const int32_t top = (bitmap.height() - ph) / 2;
            ThumbnailPainter painter(bitmapDc, request, colors);
            const uint8_t alignment = request.PageNumber ? request.PageNumber->Alignment : pnLeft;
            PageFrame first{{left, top, left + pw, top + ph},
                            k,
                            s.LeftMargin,
                            s.RightMargin,
                            s.TopMargin,
                            s.BottomMargin,
                            SideAlignment(alignment, false),
                            request.PageNumber != nullptr};
            if (m) {
                // The first page lies on the left, so the left margin of the setup goes to its
                // right side, next to the gap: 1800 left and 1440 right become 1440 and 1800. The
                // second page copies the rest of the frame and takes the margins unswapped.
                std::swap(first.left, first.right);
                PageFrame second = first;
                second.page = {left + pw + kPageGap, top, left + 2 * pw + kPageGap, top + ph};
                second.left = s.LeftMargin;
                second.right = s.RightMargin;
                second.alignment = SideAlignment(alignment, true);
                painter.Page(second);
            }
            painter.Page(first);
        }
    }
    // Also reached when no page was drawn; the rectangle then shows the plain background.
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), bitmap, 0, 0,
              platform::BlitMode::Copy);
}
