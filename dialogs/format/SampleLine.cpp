/*
 * Lays out one formatted paragraph in a private document and lends its first line for measuring
 * and painting. The constructor does the whole job in order: style, page, text, formatting,
 * pagination, then the lookup of page and line. Both pointers refer into the owned document and
 * are not refreshed later.
 */
#include "dialogs/format/SampleLine.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/styles/TStyleList.h"
#include "editing/CharFormatOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "layout/BoxPainter.h"
#include "layout/BoxQueries.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"

#include <QImage>

namespace {

constexpr int32_t kSamplePageTwips = 31680;

} // namespace

void SetWideSamplePage(TDoc &doc)
{
    TPageSetup &setup = doc.Sections().front()->PageSetup;
    setup.PageWidth = setup.PageHeight = kSamplePageTwips;
    setup.LeftMargin = setup.RightMargin = setup.TopMargin = setup.BottomMargin = 0;
    setup.HeaderDistance = setup.FooterDistance = 0;
    doc.UpdateSectionPixelMetrics();
}

TSampleLine::TSampleLine(const WideString &text, const TCharAttrs &chars, const TParAttrs &pars)
    : doc_(NewDocumentWithoutWindow())
{
    doc_->Styles().AddDefaultNormal();
    SetWideSamplePage(*doc_);
    TPar &par = *doc_->ParagraphAt(0);
    par.Attrs() = DefaultParAttrs();
    par.AppendText(text);
    par.AppendCode(icSpecialChar, scParMark);
    TTextRange range{};
    // The extra character takes in the paragraph mark: for "Abc" the range runs from 0 to 4.
    MakeRange(0, 0, 0, static_cast<int32_t>(text.size()) + 1, range);
    FormatFont(*doc_, nullptr, &range, chars, 0);
    FormatParagraphs(*doc_, nullptr, &range, pars);
    Paginate(*doc_, 0, 0);
    page_ = PageAt(*doc_, 0);
    // Without a page or line the pointer stays null; the measures then return 0 and Paint draws
    // nothing.
    line_ = page_ ? FirstLine(page_, kAllStories) : nullptr;
}

// Defined here because the header only declares TDoc, and unique_ptr needs the full type to delete
// it.
TSampleLine::~TSampleLine() = default;

int32_t TSampleLine::TextWidth() const
{
    return line_ ? line_->TextWidth() : 0;
}

int32_t TSampleLine::Height() const
{
    return line_ ? line_->GetPixelHeight() : 0;
}

void TSampleLine::Paint(QImage &canvas, int32_t x, int32_t y) const
{
    if (!line_)
        return;
    const TPoint top =
        LocalToAncestorTwips(line_->Box, {0, line_->Box->InnerMargins.top + line_->Top}, nullptr);
    // GetStartX is added so that the text, not the line's box, meets x. With left at 10 and x at
    // 25, the whole page is painted 15 pixels to the right.
    const int32_t left = doc_->TwipsToPixelsX(top.x) + line_->GetStartX();
    const StateFlagScope output(*doc_, {sfOutsideWindow});
    platform::DeviceContext dc(canvas);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    PaintBox(*page_, dc, x - left, nullptr, y - doc_->TwipsToPixelsY(top.y));
}
