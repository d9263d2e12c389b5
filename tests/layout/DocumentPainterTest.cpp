/*
 * Paints real documents through PaintDocument, into the shared service bitmap or a canvas of its
 * own, or through PaintPageImage into a page image, and then checks single pixels. The fixture
 * installs a paint context with fixed colours, so the expected pixels can be computed from the
 * constants below instead of from a colour scheme. Window tests locate text by turning layout
 * boxes in twips into window pixels, and page tests measure from the page's own corner. The nested
 * paint test uses the same context to ask for further paints while one is running. The layout must
 * have been built by a paint before its boxes are read for positions.
 */
#include "PageLayoutFixture.h"
#include "tests/support/RecordingPrinters.h"

#include "document/TInlineCode.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/DocumentPaintQueue.h"
#include "layout/DocumentPaintSession.h"
#include "layout/DocumentPainter.h"
#include "layout/PageArrangement.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "layout/Spotlight.h"
#include "layout/lines/SelectionHighlight.h"
#include "layout/lines/TLine.h"

#include "platform/DeviceContext.h"

#include <QImage>

#include <optional>

namespace {

// The desk is a neutral grey with all three channels equal, which the spotlight test relies on
// when it divides just the red channel.
constexpr uint32_t kDesk = 0x808080;
constexpr uint32_t kSelection = 0xEFC999; // 0x00BBGGRR: light blue
// In the same byte order as the selection colour, this is red F0, green F0 and blue E0.
constexpr uint32_t kTint = 0xE0F0F0;

// Fixed colours; optionally paints the document again from inside a paint, once
// directly and once through the queue.
class TestDocumentPaint : public DocumentPaintContext
{
public:
    // Slots that are not named here come out white, so a test that expects white paper needs no
    // setup of its own.
    uint32_t PaletteColor(TColorSchemeSlot slot) const override
    {
        switch (slot) {
        case csAutoText:
            return 0;
        case csSelection:
            return kSelection;
        case csInterpageSpace:
            return kDesk;
        case csPageMargin:
            return tint;
        default:
            return 0xFFFFFF;
        }
    }
    // Colours pass through unchanged, so ink and marks are painted in the colours the document
    // gives them.
    uint32_t AdjustToBackground(uint32_t color) const override { return color; }
    LinePaintView View(const ParagraphOwner &owner) const override
    {
        // View is called while a paint is running, which makes it the place to start a nested one.
        // The flag is set before the nested calls because the queued paint comes through View
        // again, and without the flag it would queue another paint each time.
        if (nestedDoc && nestedCanvas && !nestedRequested) {
            nestedRequested = true;
            directResult = PaintDocument(*nestedDoc, *nestedCanvas, nullptr);
            RequestDocumentPaint([this] {
                // This is read when the queued paint starts and before it opens a session of its
                // own, so a non-null session here could only be the outer one.
                queuedRanInsideOuter = CurrentPaintSession() != nullptr;
                queuedResult = PaintDocument(*nestedDoc, *nestedCanvas, nullptr);
            });
        }
        return DocumentPaintContext::View(owner);
    }

    uint32_t tint = 0xFFFFFF;
    TDoc *nestedDoc = nullptr;
    PixelCanvas *nestedCanvas = nullptr;
    // These members are mutable because View is const but has to record what happened. The
    // optionals tell a paint that never ran (empty) from one that ran and was refused (false).
    mutable bool nestedRequested = false;
    mutable std::optional<bool> directResult;
    mutable std::optional<bool> queuedResult;
    mutable bool queuedRanInsideOuter = false;
};

// Stands in as the highlight source for as long as the object lives. Matches are reported for
// whatever document is asked about, while hits are reported only after showHits is set, and null
// means there are none to show.
class Matches : public HighlightSource
{
public:
    ScopedService<HighlightSource> installed_{HighlightSourceSlot(), *this};
    const TCompoundFragment *ShownMatches(const TDoc &) const override { return &matches; }
    const TCompoundFragment *FindHits(const TDoc &) const override
    {
        return showHits ? &hits : nullptr;
    }

    TCompoundFragment matches;
    TCompoundFragment hits;
    bool showHits = false;
};

// Converts a colour with red in its low byte to Qt's pixel format. The selection colour 0xEFC999
// becomes qRgb(0x99, 0xC9, 0xEF).
QRgb Pixel(uint32_t color)
{
    return qRgb(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

// Declares the context before the object that installs it, so the context is constructed first and
// destroyed last and the installed reference stays valid throughout.
class DocumentPainterTest : public PageLayoutTest
{
protected:
    static void SetUpTestSuite()
    {
        PageLayoutTest::SetUpTestSuite();
        // The bitmap is shared by the whole process, so it is created only if no earlier suite has
        // done so.
        if (!ServiceBitmapExists())
            CreateServiceBitmap();
    }

    // Pixels of the window area of the bitmap that have the colour.
    int32_t CountInWindow(QRgb pixel) const
    {
        // Only the 400 x 300 window area is scanned, so pixels elsewhere in the bitmap don't
        // affect the count.
        const QImage &image = ServiceBitmap().Image();
        int32_t count = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                count += image.pixel(x, y) == pixel;
        return count;
    }

    // The window rectangle of line i of paragraph par.
    TRect LineRect(int32_t par, size_t i)
    {
        // Works in twips up to the outermost box and converts to pixels at the end, so rounding
        // doesn't add up from box to box. The outermost box's own Bounds are left out of the sum,
        // because its PixelBounds already give its place in the window. The result is as wide as
        // the box that holds the line, not as wide as the text. The document must have been laid
        // out first.
        const TLine &line = *doc->ParagraphAt(par)->Lines()[i];
        TPoint origin;
        const TBox *box = line.Box;
        for (; box->Parent; box = box->Parent)
            origin = {origin.x + box->Bounds.left, origin.y + box->Bounds.top};
        // Line.Top counts from below the box's top inner margin, so the margin is added
        // separately.
        const int32_t top = origin.y + line.Box->InnerMargins.top + line.Top;
        return {box->PixelBounds.left + doc->TwipsToPixelsX(origin.x),
                box->PixelBounds.top + doc->TwipsToPixelsY(top),
                box->PixelBounds.left + doc->TwipsToPixelsX(origin.x + line.Box->Width()),
                box->PixelBounds.top + doc->TwipsToPixelsY(top + line.Height)};
    }

    TestDocumentPaint paint;
    ScopedLinePaintContext installedPaint{paint};
};

TEST_F(DocumentPainterTest, PaintsPagesOnTheDeskAndHighlightsTheSelection)
{
    MakeDocument(true);
    AddText(u"painted words");
    // Offsets 0 to 7 cover the word "painted" and leave the rest of the line unselected.
    doc->Selection().SetRange(0, 0, 0, 7);
    ASSERT_TRUE(PaintDocument(*doc, ServiceBitmap(), nullptr));
    ASSERT_GT(PageCount(*doc), 0) << "painting paginates the visible pages";
    const QImage &image = ServiceBitmap().Image();
    // The point (2, 2) lies outside the page, where the desk shows. The point 5 pixels inside the
    // page corner is in the margin, which is white here because the tint keeps its default.
    EXPECT_EQ(image.pixel(2, 2), Pixel(kDesk));
    const TRect page = PageAt(*doc, 0)->PixelBounds;
    EXPECT_EQ(image.pixel(page.left + 5, page.top + 5), Pixel(0xFFFFFF));
    // White paper under the selection takes the selection colour; black ink stays dark.
    EXPECT_GT(CountInWindow(Pixel(kSelection)), 100);
    const TRect line = LineRect(0, 0);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (image.pixel(x, y) == Pixel(kSelection)) {
                // The selection colour may not spill above or below the selected line.
                ASSERT_TRUE(y >= line.top && y < line.bottom) << x << "," << y;
            }

    // An empty range must remove the highlight completely on the next paint.
    doc->Selection().SetRange(0, 0, 0, 0);
    ASSERT_TRUE(PaintDocument(*doc, ServiceBitmap(), nullptr));
    EXPECT_EQ(CountInWindow(Pixel(kSelection)), 0);
}

// A second view asks for a paint from inside the first one's: a direct paint is refused,
// the requested one waits for the first to end and then paints its own canvas.
TEST_F(DocumentPainterTest, APaintRequestedDuringAPaintRunsWhenItEnds)
{
    MakeDocument(true);
    AddText(u"text");
    QImage second(400, 300, QImage::Format_RGB32);
    second.fill(Qt::black);
    platform::DeviceContext secondDc(second);
    PixelCanvas secondCanvas(second, secondDc);
    // Both views show the same document, so the refusal covers a paint of a document that is
    // already being painted.
    paint.nestedDoc = doc.get();
    paint.nestedCanvas = &secondCanvas;
    EXPECT_TRUE(PaintDocument(*doc, ServiceBitmap(), nullptr));
    paint.nestedDoc = nullptr;
    // An empty optional would fail here too, so this also proves that the nested call was made.
    EXPECT_EQ(paint.directResult, std::optional<bool>(false));
    ASSERT_EQ(paint.queuedResult, std::optional<bool>(true)) << "the queued paint ran";
    EXPECT_FALSE(paint.queuedRanInsideOuter) << "it started once the first had ended";
    EXPECT_EQ(second.pixel(2, 2), Pixel(kDesk)) << "the second canvas shows the document";
    const TRect page = PageAt(*doc, 0)->PixelBounds;
    EXPECT_EQ(second.pixel(page.left + 5, page.top + 5), Pixel(0xFFFFFF));
    EXPECT_EQ(ServiceBitmap().Image().pixel(2, 2), Pixel(kDesk)) << "and so does the first";
    EXPECT_TRUE(PaintDocument(*doc, ServiceBitmap(), nullptr)) << "no paint is left running";
}

TEST_F(DocumentPainterTest, ADocumentWithoutWindowIsNotPainted)
{
    MakeDocument(false);
    AddText(u"text");
    EXPECT_FALSE(PaintDocument(*doc, ServiceBitmap(), nullptr));
}

TEST_F(DocumentPainterTest, OccurrencesLeaveOutTheSelectedOne)
{
    MakeDocument(true);
    AddText(u"word word word");
    Matches source;
    source.matches.SetCount(0);
    // The three words start at 0, 5 and 10 and are four letters long. Inserting at Count()
    // appends, so the ranges stay in text order.
    for (int32_t start : {0, 5, 10})
        source.matches.InsertRange(source.matches.Count(), {{0, start}, {0, start + 4}});
    // The selection 5 to 9 is exactly the second match, so the ranges at 0 and 10 remain and keep
    // their order.
    doc->Selection().SetRange(0, 5, 0, 9);
    DocumentPaintSession session;
    session.Doc = doc.get();
    ASSERT_TRUE(BeginPaintWithAltSelection(session, hkOccurrences));
    const TCompoundFragment &shown = *session.AltRanges[hkOccurrences];
    ASSERT_EQ(shown.Count(), 2);
    EXPECT_EQ(shown.GetRange(0)->Start.Offset, 0);
    EXPECT_EQ(shown.GetRange(1)->Start.Offset, 10);
    EXPECT_FALSE(BeginPaintWithAltSelection(session, hkLocked));

    // Not while the find panel shows its hits, nor in print preview.
    source.hits.SetRange(0, 0, 0, 4);
    // With hits present the same session refuses occurrences and accepts the hits, so the two
    // kinds are not shown together. The flag is cleared again before the paint below, which needs
    // the occurrences.
    source.showHits = true;
    EXPECT_FALSE(BeginPaintWithAltSelection(session, hkOccurrences));
    EXPECT_TRUE(BeginPaintWithAltSelection(session, hkFindHits));
    source.showHits = false;

    // Painted as a checkerboard of the paler colour.
    ASSERT_TRUE(PaintDocument(*doc, ServiceBitmap(), nullptr));
    const QImage &image = ServiceBitmap().Image();
    // The pale colour is derived from the selection colour, so the two can be counted apart: pale
    // for the two other words, full for the selected one.
    const QRgb pale = Pixel(HighlightBaseColor(kSelection, hkOccurrences));
    EXPECT_GT(CountInWindow(pale), 20);
    EXPECT_GT(CountInWindow(Pixel(kSelection)), 20);
    // In a checkerboard no two neighbours in a row share the colour. The loop stops one column
    // early so that x + 1 stays inside the window.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x + 1 < 400; ++x)
            if (image.pixel(x, y) == pale) {
                ASSERT_NE(image.pixel(x + 1, y), pale) << x << "," << y;
            }
}

TEST_F(DocumentPainterTest, SpotlightGreysAllButTheLitLines)
{
    MakeDocument(true);
    AddText(u"first");
    AddText(u"second");
    SpotlightView spotlight;
    spotlight.On = true;
    spotlight.Bits = kSpotlightLevel4;
    // The range covers only three letters of the second paragraph, but the lit rectangle takes the
    // line's full height plus one pixel above and below.
    spotlight.Range = {{1, 0}, {1, 3}};
    ASSERT_TRUE(PaintDocument(*doc, ServiceBitmap(), nullptr, nullptr, spotlight));
    const QImage &image = ServiceBitmap().Image();
    const TRect lit = SpotlightRect(*doc, spotlight.Range);
    const TRect second = LineRect(1, 0);
    EXPECT_EQ(lit.top, second.top - 1);
    EXPECT_EQ(lit.bottom, second.bottom + 1);
    const QRgb desk = Pixel(kDesk);
    // Outside the lit area each channel falls to a third: the desk goes from 128 to 42 and white
    // paper from 255 to 85.
    EXPECT_EQ(image.pixel(2, 2), qRgb(qRed(desk) / 3, qRed(desk) / 3, qRed(desk) / 3));
    const TRect first = LineRect(0, 0);
    EXPECT_EQ(image.pixel(200, first.top + 1), qRgb(85, 85, 85));
    EXPECT_EQ(image.pixel(200, second.top + 1), qRgb(255, 255, 255));
}

// One-inch margins at 96 DPI: bands of the tint around the text area, corners a shade
// off, the text area white.
TEST_F(DocumentPainterTest, PageMarginsAreTinted)
{
    MakeDocument();
    AddText(u"text");
    paint.tint = kTint;
    QImage image;
    ASSERT_TRUE(PaintPageImage(*doc, 0, image));
    EXPECT_FALSE(PaintPageImage(*doc, 1, image)) << "a one-page document";
    // The refused call was given the same image, so page 0 is painted again before its pixels are
    // read.
    ASSERT_TRUE(PaintPageImage(*doc, 0, image));
    // Corners are 4 lower than the tint in each channel: F0, F0, E0 becomes EC, EC, DC.
    const QRgb corner = qRgb(0xF0 - 4, 0xF0 - 4, 0xE0 - 4);
    const struct
    {
        int x, y;
        QRgb pixel;
    } samples[] = {
        {10, 10, corner},
        {image.width() - 10, image.height() - 10, corner},
        {400, 10, Pixel(kTint)},
        {10, 500, Pixel(kTint)},
        {image.width() - 10, 500, Pixel(kTint)},
        {400, image.height() - 10, Pixel(kTint)},
        {400, 500, Pixel(0xFFFFFF)},
        {96, 96 + 100, Pixel(0xFFFFFF)},
        {95, 96 + 100, Pixel(kTint)},
    };
    for (const auto &s : samples)
        EXPECT_EQ(image.pixel(s.x, s.y), s.pixel) << s.x << "," << s.y;
}

// The separator above the footnotes: silver, at the notes' left inset, centred in their
// top gap, drawn only when the document asks for it.
TEST_F(DocumentPainterTest, FootnotesGetTheirSeparatorWhenAsked)
{
    MakeDocument();
    TestNoteSource notes;
    AddNoteReference(notes, spFootnotes);
    for (uint8_t separators : {1, 0}) {
        SCOPED_TRACE(int(separators));
        doc->NoteSeparators = separators;
        // Dropping the pages makes the next paint build them again under the changed setting.
        ClearPages(*doc);
        QImage image;
        ASSERT_TRUE(PaintPageImage(*doc, 0, image));
        // Down the section body and the column to the notes box.
        const TBox *box = PageAt(*doc, 0);
        TPoint origin;
        // A footnote box wins over its siblings; otherwise the descent takes the first child that
        // has children of its own. If no such child is left, box becomes null and the assertion
        // below fails. The page's own Bounds are not added, because the image starts at the page
        // corner.
        while (box && box->Story != spFootnotes) {
            const TBox *next = nullptr;
            for (const TBox *child : box->Children)
                if (child->Story == spFootnotes || (!next && !child->Children.empty()))
                    next = child;
            box = next;
            if (box)
                origin = {origin.x + box->Bounds.left, origin.y + box->Bounds.top};
        }
        ASSERT_NE(box, nullptr);
        const int32_t x = doc->TwipsToPixelsX(origin.x + box->InnerMargins.left);
        // For a gap of 11 pixels this gives row 5, with five rows free above and below the line.
        const int32_t y = doc->TwipsToPixelsY(origin.y) +
                          (doc->TwipsToPixelsY(box->InnerMargins.top) - 1) / 2; // one pixel thick
        const QRgb expected = separators ? qRgb(0xC0, 0xC0, 0xC0) : Pixel(0xFFFFFF);
        // 2880 twips are 192 pixels at 96 DPI, so x + 190 is still on the line and x + 200 is past
        // its end.
        EXPECT_EQ(image.pixel(x + 1, y), expected);
        EXPECT_EQ(image.pixel(x + 190, y), expected);
        EXPECT_EQ(image.pixel(x + 200, y), Pixel(0xFFFFFF)) << "2880 twips long";
    }
}

// Header boxes keep only their size; each painted page lays the header text out for
// itself and lets it go again.
TEST_F(DocumentPainterTest, EveryPageShowsItsHeader)
{
    MakeDocument();
    AddLines(1);
    // The page break gives the document a second page, so the loop can check that one header
    // serves both.
    AddLines(1).Attrs().PageBreakBefore = 1;
    const ObjectHandle field = doc->AddField(std::make_unique<TField>(fkHeaderFooter));
    doc->FieldRegistry().AddField(field);
    TPar &header = doc->AppendParagraph(spHeadersFooters, NewPar(*doc));
    header.Attrs() = DefaultParAttrs();
    // The header's text lies between the begin and end codes of its field, and the section refers
    // to it by the same field handle.
    header.AppendCode(icFieldBegin, field);
    header.AppendText(u"HEAD");
    header.AppendCode(icFieldEnd, field);
    header.AppendCode(icSpecialChar, scParMark);
    // The field codes were appended by hand, so the stored field positions have to be worked out
    // anew before the header can be found.
    doc->SetStateFlag(sfFieldPositionsStale, true);
    doc->Sections().front()->HeaderFooter[hfOddHeader] = field;
    for (int32_t page : {0, 1}) {
        SCOPED_TRACE(page);
        QImage image;
        ASSERT_TRUE(PaintPageImage(*doc, page, image));
        const TPage &built = *PageAt(*doc, page);
        ASSERT_NE(built.HeaderBox, nullptr);
        // The box is still there after the paint, but the lines laid out for painting have been
        // released.
        EXPECT_TRUE(built.HeaderBox->Children.empty());
        const int32_t top = doc->TwipsToPixelsY(built.HeaderBox->Bounds.top);
        int32_t ink = 0;
        // Counts ink over one line height from the header's top, starting at the left margin of 96
        // pixels. The threshold of 240 is high because dimmed text is much lighter than black.
        for (int y = top; y < top + doc->TwipsToPixelsY(LineHeight()); ++y)
            for (int x = 96; x < 200; ++x)
                ink += qGray(image.pixel(x, y)) < 240; // dimmed: the body is edited
        EXPECT_GT(ink, 30);
    }
}

// Print preview shows nothing in the default printer's unprintable border: with a border
// wider than the one-inch margin, the text's first letters are cut off.
TEST_F(DocumentPainterTest, PrintPreviewCutsPagesToThePrintableArea)
{
    RecordingPrinters printers({"Preview border printer"});
    constexpr int32_t kBorderTwips = 2160; // 1.5 inches: 144 pixels at 100 %
    printers.Border = {kBorderTwips, 0, 0, 0};
    MakeDocument();
    AddText(u"MMMMMMMMMMMMMMMM");
    const auto firstInk = [this] {
        QImage image;
        EXPECT_TRUE(PaintPageImage(*doc, 0, image));
        // The inner loop runs only up to the leftmost ink found so far, so first can only shrink.
        // A page without ink gives the image width.
        int32_t first = image.width();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < first; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    first = x;
        return first;
    };
    // Outside preview the text starts at the one-inch margin, 96 pixels, well left of the border's
    // edge at 144.
    EXPECT_LT(firstInk(), 144);
    doc->SetPrintPreview(true);
    EXPECT_GE(firstInk(), doc->TwipsToPixelsX(kBorderTwips));
    doc->SetPrintPreview(false);
}

} // namespace
