/*
 * Answers the line painter's questions about a paragraph's owner, a paragraph or a line by casting
 * the owner to TDoc and reading that document's state. Where the owner is another kind of object,
 * the cast gives null and the answer is the neutral one: false, a default view, no highlight, no
 * marker or no numbering. The text of a note number is the exception, as it is asked of the owner
 * itself whatever its type.
 */
#include "layout/TDocPaintContext.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "document/view/CollapsedHeadings.h"
#include "layout/PageLayoutState.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"

#include <algorithm>

namespace {

// "View" "Flags": formatting marks shown.
constexpr uint32_t kViewFlagFormattingMarks = 0x40;
// "General" "FlagsDOn": spaces as dots, paragraph property marks.
constexpr uint32_t kFlagsDOnSpacesAsDots = 0x4;
constexpr uint32_t kFlagsDOnParPropertyMarks = 0x8;

const TDoc *AsDoc(const ParagraphOwner &owner)
{
    // The pointer form of dynamic_cast yields null instead of throwing, so callers test the result
    // before use.
    return dynamic_cast<const TDoc *>(&owner);
}

// Line numbers stand this far from the text when the section gives no distance.
constexpr int32_t kLineNumberDistance = 360;
// Half the single-column distance, for sections with two or more columns.
constexpr int32_t kLineNumberDistanceInColumns = 180;

} // namespace

bool TDocPaintContext::IsPreviewOutput(const ParagraphOwner &owner) const
{
    const TDoc *doc = AsDoc(owner);
    return doc && doc->StateFlag(sfOutsideWindow);
}

LinePaintView TDocPaintContext::View(const ParagraphOwner &owner) const
{
    LinePaintView view;
    const TDoc *doc = AsDoc(owner);
    if (!doc)
        return view;
    const uint32_t flags = LineLayout().Context().FlagsDOn();
    view.FormattingMarks = GetDocumentSettings().Options().ViewFlags & kViewFlagFormattingMarks;
    view.SpacesAsDots = flags & kFlagsDOnSpacesAsDots;
    view.ParPropertyMarks = flags & kFlagsDOnParPropertyMarks;
    view.PrintPreview = doc->PrintPreview();
    view.PicturePlaceholders =
        GetDocumentSettings().Options().ViewFlags & kViewFlagPicturePlaceholders;
    return view;
}

bool TDocPaintContext::IsDimmed(const TPar &par) const
{
    const TDoc *doc = AsDoc(*par.Owner());
    return doc && doc->IsParInInactiveLayer(par.GetIndex());
}

WideString TDocPaintContext::NoteNumberText(const TPar &par, int32_t offset) const
{
    return par.Owner()->NoteNumberTextAt(par, offset);
}

const TCompoundFragment *TDocPaintContext::HighlightRanges(const ParagraphOwner &owner,
                                                           int32_t kind) const
{
    const TDoc *doc = AsDoc(owner);
    // The pointer leads into the document's own selection, so it must not outlive the document.
    return doc && kind == hkSelection ? &doc->Selection() : nullptr;
}

CollapseMarker TDocPaintContext::CollapseMarkerOf(const TLine &line) const
{
    TDoc *doc = const_cast<TDoc *>(AsDoc(*line.Par->Owner()));
    if (!doc || doc->EditedHeaderFooter != kNoHandle)
        return CollapseMarker::None;
    const int32_t index = line.Par->GetIndex();
    const bool collapsed = line.Par->Attrs().Collapsed == 1;
    // LayoutState() is tested before LayoutStateOf is called, so a document without layout state
    // counts as not hovered.
    const bool hovered = doc->LayoutState() && LayoutStateOf(*doc).HoverHeading == index;
    if ((!collapsed && !hovered) || doc->StoryOfPar(index) != spMain ||
        !CollapsedHeadings(*doc).CanCollapseHeading(index))
        return CollapseMarker::None;
    // A heading that is both collapsed and hovered shows Collapsed; Expanded therefore appears
    // only under the mouse.
    return collapsed ? CollapseMarker::Collapsed : CollapseMarker::Expanded;
}

LineNumbering TDocPaintContext::LineNumberingOf(const TLine &line) const
{
    TDoc *doc = const_cast<TDoc *>(AsDoc(*line.Par->Owner()));
    const int32_t index = line.Par->GetIndex();
    if (!doc || doc->ViewMode() != vmPrintLayout || doc->StoryOfPar(index) != spMain)
        return {};
    const TPageSetup &setup = doc->PageSetupSectionOf(index)->PageSetup;
    LineNumbering numbering;
    // A negative step is raised to 0.
    numbering.Step = std::max(setup.LineNumberStep, 0);
    numbering.Distance = setup.LineNumberDistance;
    // A distance of 200 is kept as it is; a distance of 0 becomes 360 with one column and 180 with
    // two or more.
    if (numbering.Distance <= 0)
        numbering.Distance = doc->SectionOfPar(index)->Format.ColumnCount < 2
                                 ? kLineNumberDistance
                                 : kLineNumberDistanceInColumns;
    return numbering;
}
