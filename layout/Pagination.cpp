#include "layout/Pagination.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteMarks.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "layout/HiddenParagraphs.h"
#include "layout/NoteBoxes.h"
#include "layout/NoteTextSource.h"
#include "layout/PageArrangement.h"
#include "layout/PageHeadersFooters.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Some line of the box or of the boxes inside it references a footnote.
bool ReferencesFootnotes(const TBox &box)
{
    for (const TLine *line : box.Lines)
        if (line && !line->FootnoteReferences.empty())
            return true;
    return std::any_of(box.Children.begin(), box.Children.end(),
                       [](const TBox *child) { return ReferencesFootnotes(*child); });
}

// Where the main text goes on: after the last main-text line placed so far.
struct Continuation
{
    const TLine *Line = nullptr;
    TTextPos Next{};
    bool SectionEnded = false; // the line ends its section
};

// Result of building one section body.
enum BodyResult
{
    brContinues = 0, // the next section continues on this page
    brPageDone = 1,
    brShapesMoved = 2, // a line placed floating shapes: the body is built again
};

// A drop cap's frame holds its paragraph's first line: the box around it holds the last.
const TLine *LastMainLine(const TBox &box)
{
    for (auto it = box.Children.rbegin(); it != box.Children.rend(); ++it) {
        if ((*it)->Flags & kBoxDropCapFrame)
            continue;
        if (const TLine *line = LastMainLine(**it))
            return line;
    }
    return box.Story == spMain ? box.LastLine() : nullptr;
}

const TBox *TableOfLine(const TLine &line)
{
    for (const TBox *box = line.Box; box; box = box->Parent)
        if (box->Flags & kBoxTable)
            return box;
    return nullptr;
}

Continuation FindContinuation(TDoc &doc, const PageLayoutState &state)
{
    Continuation at;
    for (auto it = state.Pages.rbegin(); it != state.Pages.rend() && !at.Line; ++it)
        at.Line = LastMainLine(**it);
    if (!at.Line)
        return at;
    const TLine &line = *at.Line;
    const int32_t par = line.Par->GetIndex();
    // A table that goes on is taken up at the row the line is in; the table's fill
    // finds which row comes next from the part already placed.
    if (const TBox *table = TableOfLine(line); table && !(table->Flags & kBoxTableEnds)) {
        TTextRange row;
        GetRowRange(doc, par, row);
        at.Next = row.Start;
        return at;
    }
    if (line.IsLastOfPar()) {
        // What a collapsed heading hides is passed over, into the next section perhaps.
        const int32_t next = NextShownPar(doc, par);
        at.Next = {next, 0, 0, 0};
        at.SectionEnded = line.Par->LastChar() == kSectionBreakChar ||
                          (next != par + 1 && next < doc.MainCount() &&
                           doc.SectionOfPar(next) != doc.SectionOfPar(par));
    } else {
        at.Next = {par, line.StartOffset + line.Length, 0, 0};
    }
    return at;
}

bool IsMainStoryPlaced(TDoc &doc)
{
    const TPar &last = *doc.ParagraphAt(LastShownMainPar(doc));
    return last.LineCount() > 0 && last.Lines().back()->Box;
}

// The texts of the endnotes referred to in main-text paragraphs first to last. Lines
// without a box are not shown (hidden under a collapsed heading): their notes are not
// either.
void CollectEndnotes(TDoc &doc, int32_t first, int32_t last, NoteFragment &notes)
{
    NoteTextSource &source = GetNoteTextSource();
    for (int32_t i = first; i <= last; ++i) {
        for (const TLine *line : doc.ParagraphAt(i)->Lines()) {
            if (!line->Box)
                continue;
            for (ObjectHandle reference : line->EndnoteReferences) {
                TTextRange range;
                if (source.NoteTextRange(doc, reference, range))
                    notes.push_back(range);
            }
        }
    }
}

bool IsDone(TDoc &doc, const PageLayoutState &state)
{
    return IsMainStoryPlaced(doc) && (state.Pages.empty() || !state.Pages.back()->NotesPending());
}

// Two empty pages in a row: the text left cannot be placed; stop rather than loop.
bool MadeNoProgress(PageLayoutState &state)
{
    const size_t n = state.Pages.size();
    if (n < 2 || !state.Pages[n - 1]->Children.empty() || !state.Pages[n - 2]->Children.empty())
        return false;
    ReleaseBox(state.Pages.back());
    state.Pages.pop_back();
    return true;
}

class PageBuilder
{
public:
    PageBuilder(TDoc &doc, PageLayoutState &state, TPage &page)
        : doc_(doc), state_(state), page_(page), print_(doc.ViewMode() == vmPrintLayout)
    {
    }

    void SetUpPage();
    // Builds section bodies until one reports that the page is done.
    void BuildBodies();

private:
    BodyResult BuildSectionBody(int32_t limit, TBox *&body);
    TBox &NewBody(int32_t limit);
    TBox &NewColumn(TBox &body, int32_t i, int32_t count);
    bool IsBlankPage(const Continuation &at);
    bool HoldsBottomFootnotes(const TBox &body) const;
    void StartNoteNumbers(const Continuation &at);
    void Balance(TBox *&body);
    void FinishBody(TBox &body, bool pageDone);
    void ArrangeColumn(TBox &column, int32_t height);
    void PlaceEndnotesAfter(TBox &column, uint32_t flags);
    // A page that holds nothing but a header and a footer shows neither.
    void DropLoneHeaderFooter();

    TDoc &doc_;
    PageLayoutState &state_;
    TPage &page_;
    bool print_;
    TSection *section_ = nullptr; // of the body being built
};

void PageBuilder::SetUpPage()
{
    const Continuation at = FindContinuation(doc_, state_);
    page_.Section = doc_.SectionOfPar(at.Next.Par);
    const TPageSetup &setup = doc_.PageSetupSectionOf(at.Next.Par)->PageSetup;
    if (print_) {
        page_.Bounds = {0, 0, setup.PageWidth, setup.PageHeight};
        page_.InnerMargins.top = setup.TopMargin;
        page_.InnerMargins.bottom = setup.BottomMargin;
        BuildHeadersFooters(doc_, page_);
    } else {
        const ContentWidthMetrics &content = GetContentWidthMetrics(doc_);
        page_.Bounds = {0, 0, content.WidestContent + 2 * content.LeftGap, kDraftPageHeight};
    }
}

TBox &PageBuilder::NewBody(int32_t limit)
{
    int32_t top = page_.InnerMargins.top;
    for (const TBox *box : page_.Children) {
        if (box != page_.FooterBox)
            top = std::max(top, box->Bounds.bottom);
    }
    TBox &body = *NewBox(&page_, bkBox, doc_);
    // Bodies stand before the footer box.
    if (page_.FooterBox) {
        page_.Children.pop_back();
        page_.Children.insert(page_.Children.end() - 1, &body);
    }
    body.Flags = kBoxSectionBody;
    body.Bounds = {0, top, page_.Width(), top};
    body.MaxHeight = limit;
    return body;
}

TBox &PageBuilder::NewColumn(TBox &body, int32_t i, int32_t count)
{
    TBox &column = *NewBox(&body, bkBox, doc_);
    column.Flags = kBoxColumn;
    column.Column = count > 1 ? uint8_t(i) : kSingleColumn;
    const TPageSetup &setup = page_.Section ? doc_.PageSetupSectionOf(section_->FirstPar)->PageSetup
                                            : section_->PageSetup;
    if (!print_) {
        const int32_t gap = GetContentWidthMetrics(doc_).LeftGap;
        column.Bounds = {0, 0, body.Width(), 0};
        column.InnerMargins.left = column.InnerMargins.right = gap;
    } else {
        const PageMargins margins = GetMarginsForPage(doc_, setup, page_.Index);
        if (count == 1) {
            column.Bounds = {0, 0, body.Width(), 0};
            column.InnerMargins.left = margins.Left;
            column.InnerMargins.right = margins.Right;
        } else {
            TColumnGeometry geometry{}, previous{};
            GetColumnGeometry(section_->Format, setup, i, geometry);
            if (i > 0)
                GetColumnGeometry(section_->Format, setup, i - 1, previous);
            column.InnerMargins.left = i == 0 ? margins.Left : previous.Gap / 2;
            column.InnerMargins.right = i == count - 1 ? margins.Right : geometry.Gap / 2;
            const int32_t left = margins.Left + geometry.Left;
            column.Bounds = {left - column.InnerMargins.left, 0,
                             left + geometry.Width + column.InnerMargins.right, 0};
        }
    }
    TBox &main = *NewBox(&column, bkBox, doc_);
    main.Flags = kBoxStory;
    main.Story = spMain;
    main.Bounds = {0, 0, column.Width(), 0};
    main.InnerMargins.left = column.InnerMargins.left;
    main.InnerMargins.right = column.InnerMargins.right;
    return column;
}

// Endnotes placed at the end of their section, or of the document, are collected when
// the main text there was placed.
void PageBuilder::PlaceEndnotesAfter(TBox &column, uint32_t flags)
{
    const int32_t position = doc_.Sections().front()->Endnotes.Position;
    const int32_t last = doc_.MainCount() - 1;
    if (print_ && (flags & kFillSectionBreak) && position == npEndOfSection)
        CollectEndnotes(doc_, section_->FirstPar, section_->LastPar, page_.Endnotes);
    else if ((flags & kFillComplete) && (!print_ || position == npEndOfDocument))
        CollectEndnotes(doc_, 0, last, page_.Endnotes);
    else if ((flags & kFillComplete) && position == npEndOfSection)
        CollectEndnotes(doc_, doc_.SectionOfPar(last)->FirstPar, last, page_.Endnotes);
    else
        return;
    if (page_.Footnotes.empty())
        PlaceNotes(column, spEndnotes, page_.Endnotes);
}

// The page goes on with the note numbers of the page the text continues from, unless
// its section numbers them again from here.
void PageBuilder::StartNoteNumbers(const Continuation &at)
{
    if (!at.Line) {
        const TSection &first = *doc_.Sections().front();
        page_.NextFootnoteNumber = first.Footnotes.StartNumber;
        page_.NextEndnoteNumber = first.Endnotes.StartNumber;
        return;
    }
    const bool otherPage = at.Line->Box && &at.Line->Box->RootPage() != &page_;
    const auto restarts = [&](const TNoteSettings &notes) {
        return (notes.Restart == nrEachSection && at.SectionEnded) ||
               (notes.Restart == nrEachPage && otherPage);
    };
    if (restarts(section_->Footnotes))
        page_.NextFootnoteNumber = section_->Footnotes.StartNumber;
    if (restarts(section_->Endnotes))
        page_.NextEndnoteNumber = section_->Endnotes.StartNumber;
}

// A section that must start on an even or odd page number leaves this page blank.
bool PageBuilder::IsBlankPage(const Continuation &at)
{
    if (!print_ || !at.SectionEnded || page_.NotesPending())
        return false;
    const uint8_t kind = doc_.SectionOfPar(at.Line->Par->GetIndex())->Format.BreakFlag;
    const bool evenIndex = page_.Index % 2 == 0;
    return (kind == sbEvenPage && evenIndex) || (kind == sbOddPage && !evenIndex);
}

BodyResult PageBuilder::BuildSectionBody(int32_t limit, TBox *&out)
{
    Continuation at = FindContinuation(doc_, state_);
    section_ = doc_.SectionOfPar(at.Next.Par);
    const int32_t count = print_ ? std::max(section_->Format.ColumnCount, 1) : 1;
    TBox &body = NewBody(limit);
    out = &body;
    uint32_t flags = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            at = FindContinuation(doc_, state_);
        else
            StartNoteNumbers(at);
        TBox &column = NewColumn(body, i, count);
        if (PlaceNotes(column, spFootnotes, page_.Footnotes) &&
            (!print_ || at.SectionEnded || IsMainStoryPlaced(doc_)))
            PlaceNotes(column, spEndnotes, page_.Endnotes);
        if (i == 0 && IsBlankPage(at))
            return brPageDone;
        TTextRange range{at.Next,
                         {doc_.MainCount() - 1, doc_.ParagraphAt(doc_.MainCount() - 1)->Length()}};
        page_.SaveState();
        flags = column.Children.front()->Fill(range);
        if (flags & kFillNothingPlaced)
            page_.RestoreState();
        page_.DropState();
        if (flags & kFillShapesMoved)
            return brShapesMoved;
        if (!(flags & kFillNothingPlaced))
            PlaceEndnotesAfter(column, flags);
        if ((flags & (kFillNothingPlaced | kFillPageBreak | kFillSectionBreak)) ||
            ((flags & kFillComplete) && !page_.NotesPending()))
            break;
    }
    const bool sectionEnded = flags & kFillSectionBreak;
    const bool continuous = section_->Format.BreakFlag == sbContinuous;
    const bool continues = sectionEnded && continuous && !page_.NotesPending() && !body.IsEmpty();
    // Footnotes of two sections never share the bottom of a page. Decided whenever the
    // section ends, so a break that stops being continuous leaves no stale answer.
    if (sectionEnded)
        section_->EndsPageForFootnotes = continues && HoldsBottomFootnotes(body);
    return continues && !section_->EndsPageForFootnotes ? brContinues : brPageDone;
}

// The section sets its footnotes at the page bottom and the body references some.
bool PageBuilder::HoldsBottomFootnotes(const TBox &body) const
{
    return section_->Footnotes.Position == npBottomOfPage && doc_.StoryCount(spFootnotes) > 0 &&
           ReferencesFootnotes(body);
}

// Builds the body again with smaller height limits until the least height that still
// takes the section's text on this page is found.
void PageBuilder::Balance(TBox *&body)
{
    int32_t lo = 1;
    int32_t hi = body->Height();
    state_.Balancing = true;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        page_.RestoreState();
        if (BuildSectionBody(mid, body) == brContinues)
            hi = mid;
        else
            lo = mid + 1;
    }
    page_.RestoreState();
    BuildSectionBody(hi, body);
    state_.Balancing = false;
}

void PageBuilder::ArrangeColumn(TBox &column, int32_t height)
{
    column.Bounds.bottom = column.Bounds.top + height;
    auto footnotes = std::find_if(column.Children.begin(), column.Children.end(),
                                  [](const TBox *box) { return box->Story == spFootnotes; });
    const bool atBottom = print_ && footnotes != column.Children.end() &&
                          section_->Footnotes.Position == npBottomOfPage;
    // At the page bottom the footnotes come last, after the endnotes.
    if (atBottom)
        std::rotate(footnotes, footnotes + 1, column.Children.end());
    column.StackTop();
    for (TBox *child : column.Children)
        child->StackTop();
    if (!atBottom)
        return;
    // The footnotes end at the column bottom; the box above them takes the room between.
    TBox &notes = *column.Children.back();
    const int32_t noteHeight = notes.Height();
    notes.Bounds.bottom = height;
    notes.Bounds.top = height - noteHeight;
    column.Children[column.Children.size() - 2]->Bounds.bottom = notes.Bounds.top;
}

void PageBuilder::FinishBody(TBox &body, bool pageDone)
{
    if (body.IsEmpty()) {
        page_.RestoreState();
        page_.DropState();
        return;
    }
    page_.DropState();
    if (pageDone && print_)
        body.Bounds.bottom = std::max(body.Bounds.bottom, page_.Height() - page_.GetBodyBottom());
    body.MaxHeight = body.Height();
    int32_t lowest = 0;
    for (TBox *column : body.Children) {
        ArrangeColumn(*column, body.Height());
        lowest = std::max(lowest, column->Children.front()->Bounds.bottom - column->ExtraRoom);
    }
    if (body.Children.size() > 1 && section_->Format.LineBetween == 1)
        body.ColumnLineBottom = lowest;
}

void PageBuilder::DropLoneHeaderFooter()
{
    if (page_.Children.size() != size_t(!!page_.HeaderBox + !!page_.FooterBox))
        return;
    ReleaseBoxes(page_.Children);
    page_.HeaderBox = page_.FooterBox = nullptr;
    page_.HeaderField = page_.FooterField = kNoHandle;
}

void PageBuilder::BuildBodies()
{
    for (;;) {
        page_.SaveState();
        TBox *body = nullptr;
        BodyResult result = BuildSectionBody(kUnlimitedHeight, body);
        if (result == brShapesMoved) {
            ++page_.ShapeRebuilds;
            page_.RestoreState();
            page_.DropState();
            continue;
        }
        if (result == brContinues && print_ && section_->Format.ColumnCount > 1) {
            Balance(body);
        }
        FinishBody(*body, result == brPageDone);
        if (result == brPageDone)
            break;
    }
    DropLoneHeaderFooter();
    DropShapesAnchoredElsewhere(page_);
}

} // namespace

namespace {

// While pages are built, the header or footer edited in place is set aside with its lines
// and its page's field values, and editing is off: other pages lay its text out with their
// own values. Afterwards it comes back and its page's box shows it again.
class EditedTextSetAside
{
public:
    explicit EditedTextSetAside(TDoc &doc) : doc_(doc), field_(doc.EditedHeaderFooter)
    {
        TTextRange range;
        if (field_ == kNoHandle || !GetFieldRange(doc, field_, range)) {
            field_ = kNoHandle;
            return;
        }
        first_ = range.Start.Par;
        for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
            snapshots_.push_back(std::make_unique<TParSnapshot>());
            doc.ParagraphAt(p)->SaveSnapshot(*snapshots_.back());
        }
        doc.EditedHeaderFooter = kNoHandle;
    }
    ~EditedTextSetAside()
    {
        if (field_ == kNoHandle)
            return;
        for (size_t i = 0; i < snapshots_.size(); ++i)
            doc_.ParagraphAt(first_ + int32_t(i))->RestoreSnapshot(*snapshots_[i]);
        doc_.SetStateFlag(sfFieldPositionsStale, true);
        doc_.EditedHeaderFooter = field_;
        if (TPage *page = PageAt(doc_, doc_.EditedPage))
            RelayoutForField(doc_, *page, field_);
    }
    EditedTextSetAside(const EditedTextSetAside &) = delete;
    EditedTextSetAside &operator=(const EditedTextSetAside &) = delete;

private:
    TDoc &doc_;
    ObjectHandle field_;
    int32_t first_ = 0;
    std::vector<std::unique_ptr<TParSnapshot>> snapshots_;
};

// Pages go from the first one given or the first that shows a paragraph to lay out again.
void RestartFrom(TDoc &doc, PageLayoutState &state, int32_t firstPage,
                 const std::vector<int32_t> &relayout)
{
    for (int32_t i : relayout) {
        const TPar &par = *doc.ParagraphAt(i);
        if (par.LineCount() > 0 && par.Lines().front()->Box)
            firstPage = std::min(firstPage, par.Lines().front()->Box->RootPage().Index);
    }
    state.ReleasePagesFrom(std::min(firstPage, state.PageCount()));
    for (int32_t i : relayout)
        doc.ParagraphAt(i)->ResetLayout(false, 0);
}

void BuildPages(TDoc &doc, PageLayoutState &state, int32_t lastPage)
{
    state.TableRows = {};
    state.TableRows.Active = true;
    for (;;) {
        if (IsDone(doc, state)) {
            state.Complete = true;
            break;
        }
        if (state.PageCount() > lastPage)
            break;
        TPage &page = static_cast<TPage &>(*NewBox(nullptr, bkPage, doc));
        page.Index = state.PageCount();
        if (!state.Pages.empty()) {
            const TPage &previous = *state.Pages.back();
            page.Footnotes = previous.Footnotes;
            page.Endnotes = previous.Endnotes;
            page.NextFootnoteNumber = previous.NextFootnoteNumber;
            page.NextEndnoteNumber = previous.NextEndnoteNumber;
        }
        state.Pages.push_back(&page);
        PageBuilder builder(doc, state, page);
        builder.SetUpPage();
        builder.BuildBodies();
        if (MadeNoProgress(state))
            break;
    }
    state.TableRows = {};
}

} // namespace

void Paginate(TDoc &doc, int32_t firstPage, int32_t lastPage)
{
    PageLayoutState &state = LayoutStateOf(doc);
    EditedTextSetAside setAside(doc);
    // Labels widen the first lines of their paragraphs: they are made before lines are.
    if (doc.StateFlag(sfListLabelsStale))
        doc.UpdateListLabelsIfStale();
    doc.UpdateSectionRanges();
    // Note numbers widen the lines that show them, so they too come before lines; a
    // paragraph whose number changed is laid out again from its page on.
    std::vector<int32_t> renumbered;
    if (doc.StoryCount(spFootnotes) + doc.StoryCount(spEndnotes) > 0)
        renumbered = GetNoteMarks().NumberNotes(doc);
    // Notes numbered on their page may change lines laid out before they were placed:
    // those pages are made once more.
    for (int round = 0; round < 2; ++round) {
        RestartFrom(doc, state, firstPage, renumbered);
        BuildPages(doc, state, lastPage);
        renumbered = std::exchange(state.NumberedOnPage, {});
        if (renumbered.empty())
            break;
        firstPage = state.PageCount();
    }
    state.NumberedOnPage.clear();
    if (state.Complete && doc.ViewMode() == vmPrintLayout) {
        // Headers and footers laid out before the end showed the count stored before it.
        if (doc.FieldStatistics[0] != state.PageCount())
            doc.SetStateFlag(sfChangedInOperation, true);
        doc.FieldStatistics[0] = state.PageCount();
    }
    ArrangePages(doc);
}

void PaginateAll(TDoc &doc)
{
    if (!LayoutStateOf(doc).Complete)
        Paginate(doc, LayoutStateOf(doc).PageCount(), kAllPages);
}

void ClearPages(TDoc &doc)
{
    if (doc.LayoutState())
        LayoutStateOf(doc).ReleasePagesFrom(0);
}

int32_t PageCount(TDoc &doc)
{
    return LayoutStateOf(doc).PageCount();
}

TPage *PageAt(TDoc &doc, int32_t index)
{
    PageLayoutState &state = LayoutStateOf(doc);
    return index >= 0 && index < state.PageCount() ? state.Pages[size_t(index)] : nullptr;
}
