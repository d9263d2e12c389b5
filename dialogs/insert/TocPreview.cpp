/*
 * Paints a sample table of contents from a temporary document. CustomLines or HeadingLines choose
 * the sample paragraphs, and RenderTocPreview types them, gives them their styles, builds the
 * table above them and paints the first page. The steps depend on their order: styles must be set
 * before the table is built, and pages laid out before page numbers are updated.
 */
#include "dialogs/insert/TocPreview.h"

#include "dialogs/insert/TocDialogModel.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/fields/TableOfContents.h"
#include "editing/notes/NoteOperations.h"
#include "editing/text/Typing.h"
#include "foundation/TMemory.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "platform/LengthUnits.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

constexpr char16_t kParagraphEnd = 0x000D;

struct PreviewLine
{
    WideString Text;
    int32_t Style = 0;
};

// The custom list "name,level,name,level...": per level the names joined by ", ", the
// line in the first one's style.
std::vector<PreviewLine> CustomLines(TDoc &doc, const WideString &list)
{
    const std::vector<std::pair<WideString, int32_t>> pairs = ParseTocStyleList(list);
    std::vector<PreviewLine> lines;
    for (int32_t level = 1; level <= kTocLevels; ++level) {
        PreviewLine line;
        for (const auto &[name, styleLevel] : pairs) {
            if (styleLevel != level)
                continue;
            // The first name of a level sets the line's style, with style 0 when the document
            // lacks it. "A,1,B,1,C,2" gives the line "A, B" in style A and the line "C" in style
            // C.
            if (line.Text.empty())
                line.Style = std::max(doc.Styles().FindStyle(name), 0);
            else
                line.Text += u", ";
            line.Text += name;
        }
        if (!line.Text.empty())
            lines.push_back(line);
    }
    return lines;
}

std::vector<PreviewLine> HeadingLines(TDoc &doc, int32_t highest)
{
    std::vector<PreviewLine> lines;
    for (int32_t level = 1; level <= std::min<int32_t>(highest, kTocLevels); ++level) {
        // The level itself serves as the built-in style id, so headings 1 to 9 are ids 1 to 9.
        const int32_t style = EnsureBuiltInStyle(doc, level);
        if (style >= 0)
            lines.push_back({doc.Styles()[style].DisplayName, style});
    }
    return lines;
}

} // namespace

bool RenderTocPreview(const TTOC_Options &options, int32_t widthPixels, QImage &image)
{
    // The document belongs to this function and goes away on return; the user's document is not
    // touched.
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    const std::vector<PreviewLine> lines = options.StyleList.empty()
                                               ? HeadingLines(*doc, options.HighestLevel)
                                               : CustomLines(*doc, options.StyleList);
    if (lines.empty())
        return false;
    WideString text;
    for (const PreviewLine &line : lines)
        text += kParagraphEnd + line.Text;
    TMemory memory;
    // The length is given in bytes, hence the factor for the character size.
    memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
    doc->Caret = {0, 0};
    Perform(*doc, TTypeTextRequest{&memory});
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t par = static_cast<int32_t>(i) + 1;
        if (par < doc->MainCount())
            doc->ParagraphAt(par)->Attrs().Style = static_cast<int16_t>(lines[i].Style);
    }
    for (TSection *section : doc->Sections()) {
        TPageSetup &setup = section->PageSetup;
        // The page is made as wide as the preview, at least 100 pixels, with no side margins, so
        // the text fills the image's width.
        setup.PageWidth = std::max(widthPixels, 100) * kTwipsPerStandardPixel;
        setup.LeftMargin = setup.RightMargin = setup.TopMargin = 0;
        setup.TextWidth = setup.PageWidth;
    }
    doc->UpdateSectionPixelMetrics();
    doc->Caret = {0, 0};
    TTOC_Options shown = options;
    // The new document has no such bookmark, so the table must collect from the whole text.
    shown.Bookmark.clear();
    doc->Selection().SetRange(0, 0, 0, 0);
    Perform(*doc, TBuildTableOfContentsRequest{shown});
    // The entries' page numbers come from the laid-out pages.
    PaginateAll(*doc);
    TTextRange body;
    MakeBodyAndNotesRange(*doc, body);
    Perform(*doc, TUpdateFieldsRequest{.Range = body, .Types = PageDependentFieldTypes()});
    // These pages were laid out before the numbers were updated, so they are dropped before
    // painting.
    ClearPages(*doc);
    return PaintPageImage(*doc, 0, image);
}
