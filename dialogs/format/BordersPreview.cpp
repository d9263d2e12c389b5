/*
 * Builds a throwaway document from the border set, paginates it, paints its first page into an
 * image and derives the mouse bands from the laid-out lines. The order matters: Extents reads
 * boxes that exist only after Paginate, and the document must live until the bands are computed.
 * Mixed lines are replaced before the set is interned for drawing, while the spacings for the
 * bands come from the caller's set. The rest of the code paints the rows of a width list and maps
 * a width to its row, both tied to the order of kBorderWidths.
 */
#include "dialogs/format/BordersPreview.h"

#include "dialogs/format/BorderFormModel.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TParAttrs.h"
#include "document/TSection.h"
#include "document/styles/TStyleList.h"
#include "foundation/ScreenUnits.h"
#include "layout/BoxPainter.h"
#include "layout/BoxQueries.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"
#include "platform/LengthUnits.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr char16_t kCellText[] = u"    \u00B6";
constexpr int32_t kSideMargin = 720;
constexpr int32_t kTopMargin = 360;
constexpr int kBandHalf = 5;

// Works on a copy, because the caller's set must keep its mixed marks. Without this step the
// kMixedBorderLine marker would be interned and reach the painter as a border type.
TBorderSet Drawable(const TBorderSet &set)
{
    TBorderSet drawn = set;
    for (TBorderLine &line : drawn.Lines)
        if (line.Type == kMixedBorderLine) {
            line.Type = kNoBorderLine;
            line.Width = 0;
        }
    return drawn;
}

std::unique_ptr<TDoc> MakePreviewDocument(const TBorderSet &set, int32_t shading, QSize size)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    doc->Styles().AddDefaultNormal();
    TPageSetup &setup = doc->Sections().front()->PageSetup;
    // The page is given the picture's size in twips, so that pixels of the page and pixels of the
    // image coincide and the bands can be used on the image directly.
    setup.PageWidth = PixelsToTwips(size.width());
    setup.PageHeight = PixelsToTwips(size.height());
    setup.LeftMargin = setup.RightMargin = kSideMargin;
    setup.TopMargin = kTopMargin;
    setup.BottomMargin = 0;
    setup.HeaderDistance = setup.FooterDistance = 0;
    doc->UpdateSectionPixelMetrics();
    TParAttrs attrs = DefaultParAttrs();
    attrs.BorderSet = int16_t(InternBorderSet(Drawable(set)));
    attrs.Shading = shading == kUnsetParAttr ? kAutoColor : shading;
    for (int i = 0; i < 2; ++i) {
        // The new document already has its first paragraph, so only the second is appended. Both
        // get the same attributes.
        TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
        par.Attrs() = attrs;
        par.AppendText(kCellText);
        par.AppendCode(icSpecialChar, scParMark);
    }
    return doc;
}

// Top and bottom, in pixels of the page, of each paragraph's lines.
struct ParExtent
{
    // The extremes are reversed on purpose: the first line measured replaces them through min and
    // max. A paragraph without lines would keep them.
    int32_t Top = INT32_MAX;
    int32_t Bottom = INT32_MIN;
    int32_t Left = INT32_MAX;
    int32_t Right = INT32_MIN;
};

// The side lines stand their spacing outside the text.
std::array<ParExtent, 2> Extents(TDoc &doc, TPage &page, const TBorderSet &set)
{
    std::array<ParExtent, 2> extents;
    for (TLine *line : CollectLines(&page, kAllStories)) {
        // With just two paragraphs, a line that is not of the first belongs to the second.
        const int index = line->Par == doc.ParagraphAt(0) ? 0 : 1;
        const TBox &box = *line->Box;
        const TPoint origin = LocalToAncestorTwips(&box, {0, box.InnerMargins.top}, nullptr);
        // Starts at the inner left edge of the box and moves outwards by the spacing: an origin of
        // 720, no inner margin and a spacing of 80 give 640 twips. The right side mirrors this by
        // adding its spacing.
        const int32_t left = origin.x + box.InnerMargins.left - set.Lines[bsLeft].Spacing;
        const int32_t right =
            origin.x + box.Width() - box.InnerMargins.right + set.Lines[bsRight].Spacing;
        ParExtent &e = extents[size_t(index)];
        e.Top = std::min(e.Top, doc.TwipsToPixelsY(origin.y + line->Top));
        e.Bottom = std::max(e.Bottom, doc.TwipsToPixelsY(origin.y + line->Top + line->Height));
        e.Left = std::min(e.Left, doc.TwipsToPixelsX(left));
        e.Right = std::max(e.Right, doc.TwipsToPixelsX(right));
    }
    return extents;
}

QRect VerticalBand(int32_t x, int32_t top, int32_t bottom)
{
    // A QRect made from two points includes both, hence the minus 1: for x = 50 the band runs from
    // 45 to 54, which is 10 pixels. HorizontalBand does the same for y.
    return QRect(QPoint(x - kBandHalf, top), QPoint(x + kBandHalf - 1, bottom));
}

QRect HorizontalBand(int32_t y, int32_t left, int32_t right)
{
    return QRect(QPoint(left, y - kBandHalf), QPoint(right, y + kBandHalf - 1));
}

} // namespace

BordersPicture PaintBordersPreview(const TBorderSet &set, int32_t shading, QSize size,
                                   const QColor &background)
{
    BordersPicture picture;
    picture.Image = QImage(size, QImage::Format_RGB32);
    picture.Image.fill(background);
    std::unique_ptr<TDoc> doc = MakePreviewDocument(set, shading, size);
    Paginate(*doc, 0, 0);
    TPage *page = PageAt(*doc, 0);
    // Without a page the caller gets the plain background and empty bands, which no point can hit.
    if (!page)
        return picture;
    {
        // The inner block limits the state flag and the device context to the painting, so both
        // have ended before the lines are measured and the image is returned.
        const StateFlagScope output(*doc, {sfOutsideWindow});
        platform::DeviceContext dc(picture.Image);
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        PaintBox(*page, dc, 0, nullptr, 0);
    }
    const std::array<ParExtent, 2> e = Extents(*doc, *page, set);
    // The outermost edges of both paragraphs are used, so the top, bottom and between bands share
    // one length.
    const int32_t left = std::min(e[0].Left, e[1].Left);
    const int32_t right = std::max(e[0].Right, e[1].Right);
    picture.Bands[bsLeft] = VerticalBand(left, e[0].Top, e[1].Bottom);
    picture.Bands[bsRight] = VerticalBand(right, e[0].Top, e[1].Bottom);
    picture.Bands[bsTop] = HorizontalBand(e[0].Top, left, right);
    picture.Bands[bsBottom] = HorizontalBand(e[1].Bottom, left, right);
    // Any gap between the paragraphs is split evenly: a first bottom at 60 and a second top at 64
    // put the centre at 62.
    picture.Bands[bsBetween] = HorizontalBand((e[0].Bottom + e[1].Top) / 2, left, right);
    return picture;
}

namespace {

constexpr int kLabelGap = 5;
constexpr int kBarGap = 15;
constexpr int kBarEndGap = 10;
// Must stay in step with kBorderWidths, since one row number indexes both: row 5 is 45 twips and
// reads 2 1/4 pt. The labels are decoded as UTF-8 when measured and drawn.
constexpr const char *kWidthLabels[kBorderWidthCount] = {"\u00BC pt", "\u00BD pt",   "\u00BE pt",
                                                         "1 pt",      "1 \u00BD pt", "2 \u00BC pt",
                                                         "3 pt",      "4 \u00BD pt", "6 pt"};

} // namespace

// A width row: its label right-aligned in a column as wide as the widest label, then a
// bar as thick as the width on screen.
void PaintBorderWidthRow(QPainter &painter, const QRect &rect, int row, const QColor &ink,
                         const QFont &font)
{
    const QFontMetrics metrics(font);
    int column = 0;
    // All labels are measured, not just this row's, so the bars of rows with the same left edge
    // and font line up.
    for (const char *label : kWidthLabels)
        column = std::max(column, metrics.horizontalAdvance(QString::fromUtf8(label)));
    column += kLabelGap;
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawText(QRect(rect.left(), rect.top(), column, rect.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(kWidthLabels[row]));
    // Integer division yields 0 for a width under one pixel; the lower bound of 1 keeps such a bar
    // visible.
    const int thickness = std::max(1, kBorderWidths[row] / kTwipsPerStandardPixel);
    const int left = rect.left() + column + kBarGap;
    painter.fillRect(QRect(left, rect.center().y() - thickness / 2,
                           std::max(0, rect.right() - kBarEndGap - left), thickness),
                     ink);
}

int BorderWidthRow(int32_t width)
{
    const auto at = std::find(std::begin(kBorderWidths), std::end(kBorderWidths), width);
    return at == std::end(kBorderWidths) ? 1 : int(at - std::begin(kBorderWidths));
}
