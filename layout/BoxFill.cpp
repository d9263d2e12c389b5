// Filling a box from a text range: paragraphs are reflowed and their lines placed one
// below the other, with space before and after, keep-with-next chains, widow and
// orphan control, breaks and footnotes.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/FieldResults.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/view/CollapsedHeadings.h"
#include "layout/HiddenParagraphs.h"
#include "layout/MeasureScale.h"
#include "layout/NoteBoxes.h"
#include "layout/NoteTextSource.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"
#include "layout/tables/TTableBox.h"
#include "layout/tables/TableFill.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kAutomaticSpace = 280;      // twips
constexpr int32_t kMinSectionMarkWidth = 150; // measuring units
// A page (or a table cell on it) is made again at most this often for the shapes its lines
// place; afterwards the layout it has is kept, so many shapes never make it quadratic. Only
// shapes that reach text already placed ask for it.
constexpr int32_t kMaxShapeRebuilds = 8;
constexpr int32_t kDropCapFrameSlack = 280; // twips left of a drop cap's letters

bool IsPrintLayout(const TDoc &doc)
{
    return doc.ViewMode() == vmPrintLayout;
}

bool IsBalancing(TDoc &doc)
{
    return LayoutStateOf(doc).Balancing;
}

bool KeepsWithNext(const TPar &par)
{
    return par.Attrs().KeepWithNext == 1 && !par.HasBreakChar(true);
}

bool SameList(const TPar *a, const TPar *b)
{
    return a && b && a->Attrs().List != 0 && a->Attrs().List == b->Attrs().List;
}

bool SameStyle(const TPar *a, const TPar *b)
{
    return a && b && a->Attrs().Style == b->Attrs().Style;
}

bool EndsWithBreakMark(const TPar &par)
{
    const char16_t last = par.Length() > 1 ? par.CharAt(par.Length() - 2) : 0;
    return last == scColumnBreak || last == scPageBreak || par.LastChar() == kSectionBreakChar ||
           last == kSectionBreakChar;
}

bool HoldsStoryLines(const TBox &box, uint8_t story)
{
    if (box.Story == story && !box.IsEmpty())
        return true;
    return std::any_of(box.Children.begin(), box.Children.end(),
                       [story](const TBox *child) { return HoldsStoryLines(*child, story); });
}

// The fill flags a placed line ends the fill with.
uint32_t BreakFlagsOf(const TLine &line, bool print)
{
    const int32_t end = line.StartOffset + line.Length;
    const char16_t last =
        line.Length > 0 ? line.Par->CharAtFrom(line.StartByte, line.StartOffset, end - 1) : 0;
    const char16_t before =
        line.Length > 1 ? line.Par->CharAtFrom(line.StartByte, line.StartOffset, end - 2) : 0;
    if (last == kSectionBreakChar)
        return kFillSectionBreak;
    if (!print)
        return 0;
    if (last == scColumnBreak)
        return kFillColumnBreak;
    if (last == scPageBreak ||
        (before == scPageBreak && (line.Flags & kLineKeepsParMarkAfterPageBreak)))
        return kFillPageBreak;
    return 0;
}

// One paragraph of the range placed into a paragraph box.
class ParagraphFlow
{
public:
    ParagraphFlow(TBox &box, TTextRange &range)
        : box_(box), doc_(*box.Doc), page_(box.RootPage()), range_(range), index_(range.Start.Par),
          par_(*doc_.ParagraphAt(index_)), print_(IsPrintLayout(doc_))
    {
    }

    uint32_t Run();

private:
    bool BreaksPageBefore() const;
    TPar *Neighbour(int32_t delta) const;
    int32_t SpaceBefore() const;
    int32_t SpaceAfter() const;
    int32_t RightIndent() const;
    void Reflow();
    // Lines made again around the obstacles of the box from firstLine on; false when the
    // box has none in the paragraph's way. normalize: the codes are not normalized yet.
    bool FlowReflow(int32_t firstLine, bool normalize);
    bool StopsForShapes() const;
    bool HasDropCap();
    bool PlaceDropCap(TLine &line);
    void PlaceDropCapFrame(TBox &frame, const TLine &line) const;
    bool WaitsForItsShapes() const;
    // After line lineIndex placed shapes: true when what was placed must be made again;
    // otherwise the rest of the paragraph flows around them and count follows.
    bool ShapesNeedRebuild(int32_t lineIndex, size_t knownShapes, int32_t &count);
    void GrowCellForShapes();
    bool PlaceLine(TLine &line);
    bool JoinsPreviousLine(TLine &line);
    bool Fits(TLine &line);
    bool PlaceNotesOf(const TLine &line);
    void NumberOnPage(ObjectHandle reference, const TTextRange &note);
    void NumberLine(TLine &line);
    const TLine *PreviousNumberedLine(const TLine &line, int32_t first) const;
    uint32_t NotPlaced(int32_t lineIndex, int32_t placed);
    void DropSaves();

    TBox &box_;
    TDoc &doc_;
    TPage &page_;
    TTextRange &range_;
    int32_t index_;
    TPar &par_;
    bool print_;
    bool firstSaved_ = false;
    bool penultimateSaved_ = false;
    bool waitsForShapes_ = false; // the lines are the last flow layout's, until a rebuild
};

TPar *ParagraphFlow::Neighbour(int32_t delta) const
{
    const int32_t i = index_ + delta;
    const TStoryPart story = doc_.StoryOfPar(index_);
    if (i < doc_.StoryFirstPar(story) || i > doc_.StoryLastPar(story))
        return nullptr;
    return doc_.ParagraphAt(i);
}

bool ParagraphFlow::BreaksPageBefore() const
{
    if (par_.Attrs().PageBreakBefore != 1 || box_.Story != spMain || !print_ || index_ == 0)
        return false;
    const TPar *previous = Neighbour(-1);
    if (previous && previous->Attrs().Collapsed == 1)
        return false;
    return HoldsStoryLines(page_, spMain);
}

int32_t ParagraphFlow::SpaceBefore() const
{
    const TPar *previous = Neighbour(-1);
    int32_t space = par_.Attrs().SpaceBefore;
    const TLine *last = box_.LastLine();
    if (space == kAutoSpacing)
        space = !last || SameList(previous, &par_) ? 0 : kAutomaticSpace;
    if (par_.Attrs().ContextualSpacing == 1 && SameStyle(previous, &par_))
        space = 0;
    if (print_ && last)
        space -= last->Par->SpaceAfterInEffect;
    else if (!print_ && previous)
        space -= previous->SpaceAfterInEffect;
    space = std::max(space, 0);
    const bool mainText = box_.Story == spMain && !par_.Attrs().InTable;
    if (print_ && mainText && box_.IsAtTop() && index_ != 0 && par_.Attrs().PageBreakBefore != 1 &&
        !(previous && EndsWithBreakMark(*previous)))
        space = 0;
    return space;
}

int32_t ParagraphFlow::SpaceAfter() const
{
    const TPar *next = Neighbour(1);
    int32_t space = par_.Attrs().SpaceAfter;
    if (space == kAutoSpacing)
        space = !next || SameList(&par_, next) ? 0 : kAutomaticSpace;
    if (par_.Attrs().ContextualSpacing == 1 && SameStyle(&par_, next))
        space = 0;
    return space;
}

int32_t ParagraphFlow::RightIndent() const
{
    const int32_t right = par_.Attrs().RightIndent;
    return right < 0 && !print_ ? 0 : right;
}

bool ParagraphFlow::FlowReflow(int32_t firstLine, bool normalize)
{
    const std::vector<TRect> obstacles = GatherObstacles(box_, par_);
    if (!HasObstacleBelow(obstacles, box_.FillY))
        return false;
    const int32_t width = box_.GetTextWidth(par_) - RightIndent();
    // Lines made around the same obstacles, from the same top at the same width are kept.
    const uint64_t key = firstLine == 0 ? FlowLayoutKey(par_, obstacles, box_.FillY, width) : 0;
    if (key != 0 && !normalize && HasFlowLayout(par_, key))
        return true;
    if (normalize)
        par_.NormalizeCodes();
    LineLayout().FlowReflow(par_, firstLine, width, obstacles, box_.FillY);
    if (key != 0)
        MarkFlowLayout(par_, key);
    return true;
}

// The page is built again as soon as the first line places the paragraph's shapes: until
// then the lines of the last flow layout serve, when its first line holds every anchor
// still to place and starts where a new line would.
bool ParagraphFlow::WaitsForItsShapes() const
{
    if (!StopsForShapes() || !HasAnyFlowLayout(par_))
        return false;
    const TLine &first = *par_.Lines().front();
    if ((first.Flags & kLineTopFixed) && first.Top != box_.FillY)
        return false;
    bool waits = false;
    for (ObjectHandle handle : par_.ShapeFields()) {
        const TShape *shape = doc_.Shape(handle);
        if (!shape || shape->Props.WrapKind == kWrapInline || (shape->Flags & kShapeRemoved) ||
            std::find(page_.Shapes.begin(), page_.Shapes.end(), handle) != page_.Shapes.end())
            continue;
        if (shape->AnchorOffset < first.StartOffset ||
            shape->AnchorOffset >= first.StartOffset + first.Length)
            return false;
        waits = true;
    }
    return waits;
}

// Lines are made again when the spacing or the width they were made for changed, and
// always where they flow around obstacles or did so before.
void ParagraphFlow::Reflow()
{
    const int32_t width = box_.GetTextWidth(par_);
    const bool laidOut = (par_.Flags() & kParLaidOut) && par_.LineCount() > 0;
    const bool flowed = par_.Flags() & kParFlowsAroundObjects;
    const bool fromStart = range_.Start.Offset == 0;
    if (!fromStart && laidOut) {
        const int32_t first =
            std::max(par_.FindLine(range_.Start.Offset, par_.LineCount(), false), 0);
        if (!FlowReflow(first, false) && flowed)
            LineLayout().Reflow(par_, first, width - RightIndent());
        return;
    }
    const int32_t before = SpaceBefore();
    const int32_t after = SpaceAfter();
    const bool spacing = before != par_.SpaceBeforeInEffect || after != par_.SpaceAfterInEffect;
    const bool changed = !laidOut || flowed || spacing ||
                         par_.Lines().front()->AvailableWidth != width - RightIndent();
    par_.SpaceBeforeInEffect = before;
    par_.SpaceAfterInEffect = after;
    // The letters of a drop cap get their line first; the rest follows once they stand.
    if (HasDropCap()) {
        par_.ResetLayout(true, width);
    } else if (FlowReflow(0, !laidOut)) {
        par_.SetFlags(par_.Flags() | kParLaidOut);
    } else if (laidOut && flowed && !spacing && (par_.Flags() & kParHasShapeFields) &&
               WaitsForItsShapes()) {
        waitsForShapes_ = true;
    } else if (changed) {
        par_.ResetLayout(true, width);
    }
}

bool ParagraphFlow::HasDropCap()
{
    par_.NormalizeCodes();
    return (par_.Flags() & kParHasDropCap) && box_.Story == spMain && !par_.Attrs().InTable;
}

// The frame of the letters, twips from the paragraph box's origin: from 280 twips left of
// the line to the letters' end plus the distance from the text; in the margin it moves
// left by its own width. It never starts left of the flow box, nor a margin frame left
// of the page. The letters keep their place when the frame is cut at the left.
void ParagraphFlow::PlaceDropCapFrame(TBox &frame, const TLine &line) const
{
    const DropCapRecord record = DropCapRecordOfPar(par_);
    const MeasureScale scale = LineLayout().ScaleFor(*par_.Owner(), false);
    const int32_t letters =
        line.Positions.empty() ? 0 : scale.ToTwips(line.Positions.back() - line.Positions.front());
    const int32_t width = letters + record.Distance + kDropCapFrameSlack;
    const bool margin = record.Position == kDropCapInMargin;
    const int32_t lineX = box_.InnerMargins.left + par_.Attrs().LeftIndent;
    const int32_t edge = margin ? box_.InnerMargins.left - TextAreaOrigin(box_).x : 0;
    const int32_t letterX = margin ? std::max(lineX - width, edge + kDropCapFrameSlack) : lineX;
    const int32_t top = box_.InnerMargins.top + box_.FillY;
    frame.Bounds = {std::max(letterX - kDropCapFrameSlack, edge), top,
                    letterX + letters + record.Distance, top + line.Height};
    frame.InnerMargins.left = letterX - frame.Bounds.left;
}

// The letters stand in a frame box of their own, an obstacle the rest of the paragraph
// flows around.
bool ParagraphFlow::PlaceDropCap(TLine &line)
{
    if (!Fits(line))
        return false;
    TBox *frame = NewBox(&box_, bkBox, doc_);
    frame->Flags = kBoxHoldsLines | kBoxDropCapFrame;
    frame->Story = spMain;
    PlaceDropCapFrame(*frame, line);
    line.Top = 0;
    frame->FillY = line.Height;
    frame->AddLine(line);
    if (!FlowReflow(1, false))
        LineLayout().Reflow(par_, 1, box_.GetTextWidth(par_) - RightIndent());
    return true;
}

bool ParagraphFlow::StopsForShapes() const
{
    const bool cell = box_.Parent && box_.Parent->Kind == bkCell;
    return box_.Story == spMain && par_.Attrs().InTable == cell &&
           page_.ShapeRebuilds < kMaxShapeRebuilds;
}

bool ParagraphFlow::ShapesNeedRebuild(int32_t lineIndex, size_t knownShapes, int32_t &count)
{
    if (NewObstaclesMeetPlacedLines(page_, knownShapes, box_.Story) && StopsForShapes())
        return true;
    if (lineIndex + 1 < count && FlowReflow(lineIndex + 1, false))
        count = par_.LineCount();
    return false;
}

// A cell holds the shapes anchored in it: it grows to their lowest obstacle bottom.
void ParagraphFlow::GrowCellForShapes()
{
    if (!box_.Parent || box_.Parent->Kind != bkCell || page_.Shapes.empty())
        return;
    const TTextRange &cell = static_cast<const TCellBox *>(box_.Parent)->TextRange;
    const int32_t need =
        LowestAnchoredObstacle(box_, cell.Start.Par, cell.End.Par) - box_.InnerHeight();
    int32_t granted = 0;
    if (need > 0)
        box_.Parent->TryGrow(box_, need, box_.IsAtTop(), granted);
}

bool ParagraphFlow::Fits(TLine &line)
{
    const int32_t top = (line.Flags & kLineTopFixed) ? line.Top : box_.FillY;
    const int32_t need = top + line.Height - box_.InnerHeight();
    if (need <= 0)
        return true;
    const bool balancing = IsBalancing(doc_);
    const bool headerFooter = box_.Story == spHeadersFooters;
    const bool force = !balancing && (box_.IsAtTop() || line.IsLoneBreak() || headerFooter);
    int32_t granted = 0;
    if (box_.Parent->TryGrow(box_, need, force, granted))
        return true;
    if (headerFooter || (line.IsLoneBreak() && !balancing) || doc_.StateFlag(sfForcedGrowth))
        return true;
    // At the page bottom a last line goes in when only its space after does not fit.
    const bool mainText = box_.Story == spMain && !par_.Attrs().InTable;
    return print_ && mainText && !balancing && line.IsLastOfPar() &&
           top + line.Height - par_.SpaceAfterInEffect <= box_.InnerHeight();
}

bool ParagraphFlow::PlaceNotesOf(const TLine &line)
{
    NoteTextSource &source = GetNoteTextSource();
    bool found = false;
    for (ObjectHandle reference : line.FootnoteReferences) {
        TTextRange note;
        if (!source.NoteTextRange(doc_, reference, note))
            continue;
        page_.Footnotes.push_back(note);
        NumberOnPage(reference, note);
        found = true;
    }
    if (!found)
        return true;
    // A reference in a table cell sends its note to the column's notes like any other.
    TBox *column = box_.Parent;
    while (column && !(column->Flags & kBoxColumn))
        column = column->Parent;
    return column && PlaceNotes(*column, spFootnotes, page_.Footnotes);
}

// The page's next footnote number goes to an automatic note whose section numbers its
// notes again on every page; what shows the number is laid out again after the pass.
void ParagraphFlow::NumberOnPage(ObjectHandle reference, const TTextRange &note)
{
    TField *field = doc_.Field(reference);
    if (!field || !(field->NoteFlags & kNoteAutoNumbered))
        return;
    const int32_t number = page_.NextFootnoteNumber++;
    const TSection *section = doc_.SectionOfPar(index_);
    if (!section || section->Footnotes.Restart != nrEachPage ||
        !UpdateNoteMarkText(doc_, *field, *section, number))
        return;
    std::vector<int32_t> &numbered = LayoutStateOf(doc_).NumberedOnPage;
    numbered.push_back(index_);
    numbered.push_back(note.Start.Par);
}

// The numbered line before line, searched back to paragraph first; nil when there is none.
const TLine *ParagraphFlow::PreviousNumberedLine(const TLine &line, int32_t first) const
{
    if (line.Index > 0) {
        const TLine *previous = par_.Lines()[size_t(line.Index - 1)];
        return previous->LineNumber > 0 ? previous : nullptr;
    }
    CollapsedHeadings collapsed(doc_);
    for (int32_t i = index_ - 1; i >= first; --i) {
        const TPar &previous = *doc_.ParagraphAt(i);
        if (previous.Attrs().InTable)
            continue;
        // Text hidden under a collapsed heading is not numbered: the count goes on
        // from the heading.
        if (const int32_t hidden = collapsed.GetCollapsedRange(i).first; hidden >= 0) {
            i = hidden;
            continue;
        }
        for (auto it = previous.Lines().rbegin(); it != previous.Lines().rend(); ++it) {
            if ((*it)->Box && (*it)->LineNumber > 0)
                return *it;
        }
    }
    return nullptr;
}

void ParagraphFlow::NumberLine(TLine &line)
{
    line.LineNumber = 0;
    const bool onlySectionMark = par_.Length() == 1 && par_.LastChar() == kSectionBreakChar;
    if (!print_ || box_.Story != spMain || par_.Attrs().InTable ||
        par_.Attrs().NoLineNumbers == 1 || onlySectionMark)
        return;
    TSection &section = *doc_.SectionOfPar(index_);
    const TPageSetup &setup = doc_.PageSetupSectionOf(index_)->PageSetup;
    if (setup.LineNumberStep <= 0)
        return;
    const int32_t first = setup.LineNumberRestart == lrEachSection ? section.FirstPar : 0;
    const TLine *previous = PreviousNumberedLine(line, first);
    const bool newPage = setup.LineNumberRestart == lrEachPage && previous && previous->Box &&
                         &previous->Box->RootPage() != &box_.RootPage();
    line.LineNumber = previous && !newPage ? previous->LineNumber + 1 : setup.LineNumberStart;
}

// A paragraph of only a section-break mark stands at the end of the line before it.
bool ParagraphFlow::JoinsPreviousLine(TLine &line)
{
    TLine *previous = box_.LastLine();
    if (par_.Length() != 1 || par_.LastChar() != kSectionBreakChar || !previous ||
        line.Positions.size() < 2 || previous->Positions.empty())
        return false;
    previous->Flags |= kLineFollowedBySectionPar;
    line.Flags |= kLineIsSectionPar;
    const int32_t width = std::max(line.Positions[1] - line.Positions[0], kMinSectionMarkWidth);
    line.Positions[0] = previous->Positions.back();
    line.Positions[1] = line.Positions[0] + width;
    line.Top = previous->Top;
    box_.AddLine(line);
    return true;
}

bool ParagraphFlow::PlaceLine(TLine &line)
{
    if (JoinsPreviousLine(line))
        return true;
    if (!Fits(line))
        return false;
    const bool notes = !line.FootnoteReferences.empty() && box_.Story == spMain;
    const bool atTop = notes && box_.IsAtTop();
    if (notes)
        page_.SaveState();
    // Lines in flow keep the row top the reflow gave them; the rows' lines share it.
    if (!(line.Flags & kLineTopFixed))
        line.Top = box_.FillY;
    box_.FillY = std::max(box_.FillY, line.Top + line.Height);
    box_.AddLine(line);
    NumberLine(line);
    if (!notes)
        return true;
    // Notes that do not fit stay pending at the top of a box; elsewhere the line
    // moves on with them.
    if (!PlaceNotesOf(line) && !atTop) {
        page_.RestoreState();
        page_.DropState();
        return false;
    }
    page_.DropState();
    return true;
}

void ParagraphFlow::DropSaves()
{
    if (penultimateSaved_)
        page_.DropState();
    if (firstSaved_)
        page_.DropState();
    penultimateSaved_ = firstSaved_ = false;
}

// Widow and orphan control when line lineIndex did not fit after placed lines.
uint32_t ParagraphFlow::NotPlaced(int32_t lineIndex, int32_t placed)
{
    const int32_t count = par_.LineCount();
    if (penultimateSaved_) {
        page_.RestoreState();
        page_.DropState();
        penultimateSaved_ = false;
        range_.Start.Offset = par_.Lines()[size_t(count - 2)]->StartOffset;
        DropSaves();
        return kFillBoxFull;
    }
    const bool together = par_.Attrs().KeepTogether == 1;
    if (firstSaved_ && (placed <= 1 || (together && lineIndex < count))) {
        page_.RestoreState();
        page_.DropState();
        firstSaved_ = false;
        range_.Start.Offset = 0;
        return kFillNothingPlaced;
    }
    DropSaves();
    return placed > 0 ? kFillBoxFull : kFillNothingPlaced;
}

uint32_t ParagraphFlow::Run()
{
    if (range_.Start.Offset == 0 && BreaksPageBefore())
        return kFillPageBreak | kFillNothingPlaced;
    Reflow();
    int32_t count = par_.LineCount();
    const bool controlled = print_ && box_.Story < spHeadersFooters && count >= 2;
    const bool widow = controlled && par_.Attrs().WidowControl == 1;
    const bool together = controlled && par_.Attrs().KeepTogether == 1;
    const bool toEnd = range_.Start.Par < range_.End.Par || range_.End.Offset >= par_.Length();
    int32_t placed = 0;
    // The fill goes on with the line that starts at the range start; a hint past every
    // line keeps the search from answering the line before, which ends there.
    const int32_t first = std::max(par_.FindLine(range_.Start.Offset, count, false), 0);
    for (int32_t i = first; i < count; ++i) {
        TLine &line = *par_.Lines()[size_t(i)];
        if (i == 0 && (widow || together) && !box_.IsAtTop()) {
            page_.SaveState();
            firstSaved_ = true;
        }
        if (widow && !together && count >= 4 && i == count - 2 && placed > 0 && toEnd) {
            page_.SaveState();
            penultimateSaved_ = true;
        }
        const bool dropCap = (line.Flags & kLineDropCap) != 0;
        if (dropCap ? !PlaceDropCap(line) : !PlaceLine(line))
            return NotPlaced(i, placed);
        count = par_.LineCount();
        ++placed;
        range_.Start.Offset = line.StartOffset + line.Length;
        // The page (or cell) is built again with the shapes as obstacles.
        const size_t knownShapes = page_.Shapes.size();
        if (PlaceAnchoredShapes(box_, line) &&
            (waitsForShapes_ || ShapesNeedRebuild(i, knownShapes, count))) {
            DropSaves();
            return kFillShapesMoved;
        }
        if (const uint32_t stop = BreakFlagsOf(line, print_)) {
            DropSaves();
            return stop | (line.IsLastOfPar() ? kFillComplete : 0);
        }
    }
    DropSaves();
    range_.Start.Offset = par_.Length();
    GrowCellForShapes();
    return kFillComplete;
}

// One call of TBox::Fill: the tags of the states it saved and the keep-with-next chain
// it may have open.
class BoxFiller
{
public:
    explicit BoxFiller(TBox &box) : box_(box), doc_(*box.Doc), page_(box.RootPage()) {}

    uint32_t Run(TTextRange &range);

private:
    void StartChain(const TTextRange &range);
    bool IsPastChain(const TTextRange &range) const;
    void RestoreChain(TTextRange &range);
    void DropChain();
    // The paragraph box the range's paragraph goes into; true when it was made (and,
    // outside cells, a state saved before it).
    bool TakeParagraphBox(TBox *&box);
    // Takes back a paragraph box just made that placed nothing.
    void DropParagraphBox(TBox &box);
    void AdvancePastParagraph(TTextRange &range) const;
    // Past a collapsed heading the range goes on after what it hides; true when that
    // crossed into another section.
    bool SkipHiddenParagraphs(TTextRange &range) const;
    // A table at the range start; false when the fill ends with it.
    bool FlowTable(TTextRange &range, uint32_t &result);

    TBox &box_;
    TDoc &doc_;
    TPage &page_;
    bool chainOpen_ = false;
    bool chainAtTop_ = false;
    TTextPos chainStart_{};
    int32_t chainNext_ = 0; // the paragraph after the chain
    bool placedTable_ = false;
};

void BoxFiller::StartChain(const TTextRange &range)
{
    const int32_t i = range.Start.Par;
    if (chainOpen_ || range.Start.Offset != 0 || box_.Story >= spHeadersFooters ||
        !KeepsWithNext(*doc_.ParagraphAt(i)))
        return;
    const int32_t last = doc_.StoryLastPar(doc_.StoryOfPar(i));
    int32_t next = i + 1;
    while (next < last && KeepsWithNext(*doc_.ParagraphAt(next)))
        ++next;
    chainOpen_ = true;
    chainAtTop_ = box_.IsAtTop();
    chainStart_ = range.Start;
    chainNext_ = next;
    page_.SaveState();
}

bool BoxFiller::IsPastChain(const TTextRange &range) const
{
    return range.Start.Par > chainNext_ ||
           (range.Start.Par == chainNext_ && range.Start.Offset > 0);
}

void BoxFiller::RestoreChain(TTextRange &range)
{
    page_.RestoreState();
    page_.DropState();
    chainOpen_ = false;
    range.Start = chainStart_;
}

void BoxFiller::DropChain()
{
    page_.DropState();
    chainOpen_ = false;
}

bool BoxFiller::TakeParagraphBox(TBox *&box)
{
    TBox *last = box_.Children.empty() ? nullptr : box_.Children.back();
    if (last && (last->Flags & kBoxHoldsLines) && !(last->Flags & kBoxDropCapFrame)) {
        box = last;
        return false;
    }
    // In a cell the state saved for the row covers the new box: saving the page for
    // every cell would cost a table's page the square of its boxes.
    if (box_.Kind != bkCell)
        page_.SaveState();
    box = NewBox(&box_, bkBox, doc_);
    box->Flags = kBoxHoldsLines;
    box->Story = box_.Story;
    box->Bounds = {0, 0, box_.Width(), 0};
    box->Bounds.top = box->Bounds.bottom = last ? last->Bounds.bottom : box_.InnerMargins.top;
    box->InnerMargins.left = box_.InnerMargins.left;
    box->InnerMargins.right = box_.InnerMargins.right;
    return true;
}

void BoxFiller::DropParagraphBox(TBox &box)
{
    if (box_.Kind != bkCell) {
        page_.RestoreState();
        page_.DropState();
        return;
    }
    box_.Children.pop_back();
    ReleaseBox(&box);
}

void BoxFiller::AdvancePastParagraph(TTextRange &range) const
{
    if (range.Start.Offset >= doc_.ParagraphAt(range.Start.Par)->Length())
        range.Start = {range.Start.Par + 1, 0, 0, 0};
}

bool BoxFiller::SkipHiddenParagraphs(TTextRange &range) const
{
    if (box_.Story != spMain || range.Start.Offset != 0 || range.Start.Par == 0)
        return false;
    const int32_t heading = range.Start.Par - 1;
    const int32_t next = NextShownPar(doc_, heading);
    if (next == range.Start.Par)
        return false;
    if (next > range.End.Par)
        range.Start = range.End;
    else
        range.Start = {next, 0, 0, 0};
    return next < doc_.MainCount() && doc_.SectionOfPar(next) != doc_.SectionOfPar(heading);
}

bool BoxFiller::FlowTable(TTextRange &range, uint32_t &result)
{
    const uint32_t flow = FillTable(box_, range);
    // A row that goes on in the next box leaves the range at its start.
    placedTable_ = placedTable_ || !(flow & kFillNothingPlaced);
    if (flow & (kFillNothingPlaced | kFillBoxFull)) {
        if (chainOpen_ && !chainAtTop_)
            RestoreChain(range);
        result = flow & kFillBoxFull;
        return false;
    }
    if (chainOpen_ && IsPastChain(range))
        DropChain();
    return true;
}

uint32_t BoxFiller::Run(TTextRange &range)
{
    const TTextPos begin = range.Start;
    uint32_t result = 0;
    while (ComparePos(range.Start, range.End) < 0) {
        // Tables are not nested: in a cell every paragraph flows as text.
        if (box_.Kind != bkCell && range.Start.Offset == 0 &&
            StartsTableRow(doc_, range.Start.Par)) {
            if (!FlowTable(range, result))
                break;
            continue;
        }
        StartChain(range);
        TBox *box = nullptr;
        const bool made = TakeParagraphBox(box);
        uint32_t flow = ParagraphFlow(*box, range).Run();
        if (flow & kFillNothingPlaced) {
            if (made)
                DropParagraphBox(*box);
            if (chainOpen_ && !chainAtTop_ && !(flow & kFillPageBreak))
                RestoreChain(range);
            result = flow & kFillPageBreak;
            break;
        }
        if (made && box_.Kind != bkCell)
            page_.DropState();
        AdvancePastParagraph(range);
        const bool otherSection = SkipHiddenParagraphs(range);
        if (chainOpen_ && IsPastChain(range))
            DropChain();
        if (otherSection)
            flow |= kFillSectionBreak;
        if (flow & kFillShapesMoved) {
            result = kFillShapesMoved;
            break;
        }
        if (flow & kFillBoxFull) {
            if (chainOpen_ && !chainAtTop_)
                RestoreChain(range);
            result = kFillBoxFull;
            break;
        }
        if (flow & kFillStops) {
            result = flow & kFillStops;
            break;
        }
    }
    if (chainOpen_)
        DropChain();
    if (ComparePos(range.Start, range.End) >= 0)
        result |= kFillComplete;
    if (PosEqual(range.Start, begin) && !placedTable_)
        result = (result & kFillPageBreak) | kFillNothingPlaced;
    return result;
}

} // namespace

uint32_t TBox::Fill(TTextRange &range)
{
    return BoxFiller(*this).Run(range);
}
