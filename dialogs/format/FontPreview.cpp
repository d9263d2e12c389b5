/*
 * Builds a throwaway document without a window, lays it out and paints its page into an image
 * shifted so that the sample line sits in the middle. The choice of text and the building of the
 * line stand alone, while PaintFontPreview takes a middle already chosen and has
 * MakePreviewDocument insert and format it. Pagination has to run before a page or line is asked
 * for. The document lives for one call, so two pictures share no state.
 */
#include "dialogs/format/FontPreview.h"

#include "dialogs/format/FontFormatModel.h"
#include "dialogs/format/SampleLine.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TParAttrs.h"
#include "document/TSection.h"
#include "document/styles/TStyleList.h"
#include "editing/CharFormatOperations.h"
#include "layout/BoxPainter.h"
#include "layout/BoxQueries.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

constexpr char16_t kPreviewWord[] = u"Preview";
constexpr char16_t kRule[] = u"_______";
constexpr char16_t kGap[] = u"\u00A0\u00A0\u00A0";
constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr int8_t kCentred = 1;

WideString Trimmed(const WideString &text)
{
    // Text of nothing but spaces comes back empty, which lets the caller fall through to its next
    // choice. Tabs and no-break spaces are not trimmed.
    const size_t first = text.find_first_not_of(u' ');
    if (first == WideString::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// The format shown: what the record leaves unset is the default's; "(Any)" highlight
// shows as none.
TCharAttrs ShownFormat(const TCharAttrs &attrs)
{
    TCharAttrs shown = attrs;
    if (shown[caHighlight] == kAnyHighlight)
        shown[caHighlight] = kAutoColor;
    FillUnsetCharAttrs(shown, DefaultCharAttrs());
    return shown;
}

std::unique_ptr<TDoc> MakePreviewDocument(const TCharAttrs &attrs, const WideString &middle)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    doc->Styles().AddDefaultNormal();
    SetWideSamplePage(*doc);
    TPar &par = *doc->ParagraphAt(0);
    par.Attrs() = DefaultParAttrs();
    par.Attrs().Alignment = kCentred;
    const WideString line = FontPreviewLine(middle);
    par.AppendText(line);
    par.AppendCode(icSpecialChar, scParMark);
    // The rule and the gap before the text are 7 + 3 characters, so the middle starts at 10;
    // "Preview" is formatted from 10 to 17.
    const int32_t start = static_cast<int32_t>(std::char_traits<char16_t>::length(kRule) +
                                               std::char_traits<char16_t>::length(kGap));
    TTextRange range{};
    MakeRange(0, start, 0, start + static_cast<int32_t>(middle.size()), range);
    FormatFont(*doc, nullptr, &range, ShownFormat(attrs), 0);
    return doc;
}

} // namespace

WideString ChooseFontPreviewText(const WideString &callerText, const WideString &selectedText,
                                 const WideString &fontName)
{
    if (!callerText.empty())
        return callerText;
    if (WideString selected = Trimmed(selectedText); !selected.empty())
        return selected;
    return fontName.empty() ? WideString(kPreviewWord) : fontName;
}

WideString FontPreviewLine(const WideString &middle)
{
    WideString line = WideString(kRule) + kGap + middle + kGap + kRule;
    // One character replaces one, so the length stays what the range in MakePreviewDocument counts
    // on.
    std::replace(line.begin(), line.end(), u' ', kNoBreakSpace);
    return line;
}

QImage PaintFontPreview(const TCharAttrs &attrs, const WideString &middle, QSize size,
                        const QColor &background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    std::unique_ptr<TDoc> doc = MakePreviewDocument(attrs, middle);
    Paginate(*doc, 0, 0);
    TPage *page = PageAt(*doc, 0);
    // With no page or no line the picture is just background and frame.
    const TLine *line = page ? FirstLine(page, kAllStories) : nullptr;
    if (line) {
        const TPoint top =
            LocalToAncestorTwips(line->Box, {0, line->Box->InnerMargins.top + line->Top}, nullptr);
        // The middle of the page goes to the middle of the picture: a 2000 pixel page in a 300
        // pixel picture starts at -850.
        const int32_t x = (size.width() - doc->TwipsToPixelsX(page->Width())) / 2;
        // A 20 pixel line whose top is 96 pixels down the page, in a picture 60 high, gives 20 -
        // 96 = -76 and so lands at 20.
        const int32_t y = (size.height() - line->GetPixelHeight()) / 2 - doc->TwipsToPixelsY(top.y);
        const StateFlagScope output(*doc, {sfOutsideWindow});
        platform::DeviceContext dc(image);
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        PaintBox(*page, dc, x, nullptr, y);
    }
    QPainter frame(&image);
    frame.setPen(Qt::black);
    // A one pixel pen draws the right and bottom edges at x + width and y + height, hence the
    // minus one.
    frame.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}
