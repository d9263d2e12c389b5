/*
 * Shows what an index would look like by building a real one in a temporary document.
 * RenderIndexPreview turns the pixel width into twips, has BuildIndexPreviewDocument prepare the
 * sample, then paginates it and paints a page. The active document supplies the styles, the
 * default language and, for automatic columns, the column count. The build runs in one column, and
 * the requested columns are set only after the text before the index is gone.
 */
#include "dialogs/insert/IndexPreview.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyleList.h"
#include "editing/text/TextDeletion.h"
#include "embedded/INDEXPREVIEW.h"
#include "files/RtfTextDocument.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "platform/LengthUnits.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr int32_t kPreviewInsetPixels = 20;

ObjectHandle FirstIndexField(TDoc &doc, TTextRange &range)
{
    // Field positions are brought up to date before any range is read. The scan then goes by
    // handle, not by place in the text, and a handle may have no field.
    UpdateFieldPositions(doc);
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        if (field && field->Kind == fkCode && field->Type == ftIndex &&
            GetFieldRange(doc, h, range))
            return h;
    }
    return kNoHandle;
}

void SetPreviewPage(TDoc &doc, int32_t widthTwips, int32_t columns)
{
    for (TSection *section : doc.Sections()) {
        TPageSetup &setup = section->PageSetup;
        setup.PageWidth = widthTwips;
        setup.PageHeight = kIndexPreviewHeight;
        setup.LeftMargin = setup.RightMargin = setup.BottomMargin = kIndexPreviewGap;
        setup.TopMargin = 0;
        // Keeps a narrow page from getting a tiny or negative text width: 400 twips would leave
        // 400 - 288 = 112, which is raised to 144.
        setup.TextWidth = std::max(widthTwips - 2 * kIndexPreviewGap, kIndexPreviewGap);
        section->Format.ColumnCount = std::max(columns, 1);
        section->Format.EqualWidths = 1;
        section->Format.ColumnGap = kIndexPreviewGap;
    }
    doc.UpdateSectionPixelMetrics();
}

} // namespace

WideString IndexPreviewCode(TDoc &active, IndexChoices choices, bool columnsAllowed)
{
    // A count of 0 would make the code leave out \c, so the section's own count is filled in,
    // limited to 1 to 4, and columnsAllowed is forced on to have it written.
    if (choices.Options.Columns == 0) {
        const TSection *section = active.SectionOfPar(active.Caret.Par);
        choices.Options.Columns = section ? std::clamp(section->Format.ColumnCount, 1, 4) : 1;
        columnsAllowed = true;
    }
    return IndexSettingCode(choices, columnsAllowed);
}

std::unique_ptr<TDoc> BuildIndexPreviewDocument(TDoc &active, const WideString &code,
                                                int32_t widthTwips)
{
    std::unique_ptr<TDoc> doc = LoadRtfTextDocument(embedded::INDEXPREVIEW());
    if (!doc)
        return nullptr;
    doc->Styles().Assign(active.Styles());
    TIndexOptions options;
    // The code is parsed here only for its column count, used at the end; the build request takes
    // the code text itself.
    ParseIndexCode(code, options, active.DefaultLanguage);
    // One column while the index is built; the columns come once only the index is left.
    SetPreviewPage(*doc, widthTwips, 1);
    // Caret and empty selection move to the start of the last paragraph before the build is
    // performed.
    const int32_t last = doc->MainCount() - 1;
    doc->Caret = {last, 0};
    doc->Selection().SetRange(last, 0, last, 0);
    Perform(*doc, TBuildIndexRequest{code});
    TTextRange index;
    // Nothing is deleted when no index was built or when it already starts the document.
    if (FirstIndexField(*doc, index) != kNoHandle && ComparePos(index.Start, {0, 0}) > 0) {
        std::unique_ptr<TCompoundFragment> before = FragmentFromRange({{0, 0}, index.Start});
        // The request holds only a raw pointer, so the fragment must stay alive until Perform
        // returns and is released after that.
        Perform(*doc, TDeleteTextRequest{.Fragment = before.get()});
        ReleaseFragment(std::move(before));
    }
    SetPreviewPage(*doc, widthTwips, options.Columns);
    return doc;
}

bool RenderIndexPreview(TDoc &active, const WideString &code, int32_t widthPixels, QImage &image)
{
    // A preview of 220 pixels gives a page 200 pixels wide; anything under 120 is treated as 100
    // pixels.
    const int32_t width = std::max(widthPixels - kPreviewInsetPixels, 100) * kTwipsPerStandardPixel;
    std::unique_ptr<TDoc> doc = BuildIndexPreviewDocument(active, code, width);
    if (!doc)
        return false;
    PaginateAll(*doc);
    ClearPages(*doc);
    // Only page 0 is painted, so whatever runs past it does not appear.
    return PaintPageImage(*doc, 0, image);
}
