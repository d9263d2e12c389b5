#include "layout/LayoutSetAside.h"

#include "document/TDoc.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"

namespace {

bool HasFloatingShape(const TDoc &doc)
{
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
        const TShape *shape = doc.Shape(h);
        if (shape && !(shape->Flags & kShapeRemoved) && shape->Props.WrapKind != kWrapInline)
            return true;
    }
    return false;
}

std::vector<WideString> FieldMarks(const TDoc &doc)
{
    std::vector<WideString> marks;
    marks.reserve(static_cast<size_t>(doc.FieldHandleCount()));
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        marks.push_back(field ? field->MarkText : WideString());
    }
    return marks;
}

// What keeping a layout needs when it is set aside and again when it comes back: nothing
// left to paginate, no header or footer being edited, no shape placed on the pages.
bool LayoutCanBeKept(TDoc &doc)
{
    return doc.PostActions().FirstPage == TPostActions::kNoPage &&
           doc.EditedHeaderFooter == kNoHandle && !HasFloatingShape(doc);
}

bool StillMatches(TDoc &doc, const LayoutSetAside &aside)
{
    if (!LayoutCanBeKept(doc) ||
        static_cast<size_t>(doc.ParagraphCount()) != aside.Paragraphs.size() ||
        doc.FieldStatistics != aside.FieldStatistics)
        return false;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar *par = doc.ParagraphAt(i);
        if (par != aside.Paragraphs[size_t(i)] || par->Length() != aside.Lines[size_t(i)].Length)
            return false;
    }
    return FieldMarks(doc) == aside.FieldMarks;
}

// The temporary view starts from copies of the main text's kept lines, placed nowhere:
// box filling measures again only the paragraphs whose width or spacing differs there.
// A line that keeps the paragraph mark after a page break is made so only in the print
// layout.
void LendLineCopies(TPar &par, const TParLayoutAside &kept)
{
    constexpr uint16_t kLineState = kParLaidOut | kParNormalized;
    if (kept.Lines.empty() || (kept.Flags & kLineState) != kLineState)
        return;
    for (const TLine *line : kept.Lines)
        if (line->Flags & kLineKeepsParMarkAfterPageBreak)
            return;
    for (const TLine *line : kept.Lines) {
        TLine *copy = LineLayout().AcquireLine();
        *copy = *line;
        copy->Box = nullptr;
        par.Lines().push_back(copy);
    }
    par.SetFlags(par.Flags() | kLineState);
}

} // namespace

LayoutSetAside::~LayoutSetAside()
{
    Lines.clear();
    for (TPage *page : Pages)
        ReleaseBox(page);
}

bool SetLayoutAside(TDoc &doc)
{
    PageLayoutState *state = static_cast<PageLayoutState *>(doc.LayoutState());
    if (!state || !state->Complete || doc.StateFlag(sfListLabelsStale) || !LayoutCanBeKept(doc))
        return false;
    auto aside = std::make_unique<LayoutSetAside>();
    const auto count = static_cast<size_t>(doc.ParagraphCount());
    aside->Paragraphs.reserve(count);
    aside->Lines.resize(count);
    for (size_t i = 0; i < count; ++i) {
        TPar *par = doc.ParagraphAt(static_cast<int32_t>(i));
        aside->Paragraphs.push_back(par);
        par->SetLayoutAside(aside->Lines[i]);
        if (doc.StoryOfPar(static_cast<int32_t>(i)) == spMain)
            LendLineCopies(*par, aside->Lines[i]);
    }
    aside->Pages = std::move(state->Pages);
    state->Pages.clear();
    state->Complete = false;
    aside->FieldMarks = FieldMarks(doc);
    aside->FieldStatistics = doc.FieldStatistics;
    state->SetAside = std::move(aside);
    return true;
}

bool TakeLayoutBack(TDoc &doc, bool putBack)
{
    PageLayoutState *state = static_cast<PageLayoutState *>(doc.LayoutState());
    if (!state || !state->SetAside)
        return false;
    std::unique_ptr<LayoutSetAside> aside = std::move(state->SetAside);
    if (!putBack || !StillMatches(doc, *aside))
        return false;
    state->ReleasePagesFrom(0);
    for (size_t i = 0; i < aside->Paragraphs.size(); ++i)
        aside->Paragraphs[i]->TakeLayoutBack(aside->Lines[i]);
    state->Pages = std::move(aside->Pages);
    aside->Pages.clear();
    state->Complete = true;
    state->ContentValid = false;
    ArrangePages(doc);
    return true;
}
