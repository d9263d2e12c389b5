// Pagination of 1,000 pages that each carry one footnote and the footer "Page {PAGE}",
// against the same main text without notes and without a footer.
#include "PaginationTiming.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t kDocumentPages = 1000;

TPar &NewStoryPar(TDoc &doc, TStoryPart story)
{
    TPar &par = doc.AppendParagraph(story, NewPar(doc));
    par.Attrs() = DefaultParAttrs();
    return par;
}

// A note takes two fields: one encloses its text in the footnote story, the other marks its place
// in the main text and holds the handle of the first. The note is therefore added first, as its
// handle is needed for the reference.
void AppendNote(TDoc &doc, TPar &text)
{
    const ObjectHandle note = doc.AddField(std::make_unique<TField>(fkNote));
    auto reference = std::make_unique<TField>(fkNoteReference);
    reference->Note = note;
    reference->NoteFlags = kNoteAutoNumbered;
    // The document takes ownership here, so the reference is filled in before the move and is
    // known by its handle from then on.
    const ObjectHandle handle = doc.AddField(std::move(reference));
    text.AppendCode(icFieldBegin, handle);
    text.AppendText(u"1");
    text.AppendCode(icFieldEnd, handle);
    TPar &par = NewStoryPar(doc, spFootnotes);
    par.AppendCode(icFieldBegin, note);
    par.AppendText(u"1 A note at the foot of the page.");
    par.AppendCode(icFieldEnd, note);
    par.AppendCode(icSpecialChar, scParMark);
}

void AppendPageFooter(TDoc &doc)
{
    const ObjectHandle footer = doc.AddField(std::make_unique<TField>(fkHeaderFooter));
    auto page = NewTypedMarker(ftPage);
    page->CodeText = u"PAGE";
    const ObjectHandle field = doc.AddField(std::move(page));
    TPar &par = NewStoryPar(doc, spHeadersFooters);
    // The PAGE field lies inside the footer field, so its end code comes first and the footer's
    // end code closes the outer range before the paragraph mark.
    par.AppendCode(icFieldBegin, footer);
    par.AppendText(u"Page ");
    par.AppendCode(icFieldBegin, field);
    par.AppendText(u"1");
    par.AppendCode(icFieldEnd, field);
    par.AppendCode(icFieldEnd, footer);
    par.AppendCode(icSpecialChar, scParMark);
    // The footer paragraph is tied to its pages by this handle in the first section.
    doc.Sections().front()->HeaderFooter[hfOddFooter] = footer;
}

// Both variants share the same 1,000 main paragraphs, so the difference between their times is the
// cost of the notes and the footer.
std::unique_ptr<TDoc> MakeDocument(bool withNotesAndFooter)
{
    auto doc = std::make_unique<TDoc>(false);
    for (int32_t i = 0; i < kDocumentPages; ++i) {
        // A new document already has its first paragraph, which is filled for i = 0. Appending
        // there too would leave an empty paragraph ahead of the text.
        TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
        par.Attrs() = DefaultParAttrs();
        par.AppendText(u"A page of its own.");
        if (withNotesAndFooter)
            AppendNote(*doc, par);
        // The page break code ends the paragraph in place of a paragraph mark, which gives each
        // short text its own page.
        par.AppendCode(icSpecialChar, scPageBreak);
    }
    if (withNotesAndFooter)
        AppendPageFooter(*doc);
    // The field codes were appended straight to the paragraphs, so the field positions are marked
    // as out of date before pagination relies on them.
    doc->SetStateFlag(sfFieldPositionsStale, true);
    return doc;
}

void Paginate(benchmark::State &state, bool withNotesAndFooter)
{
    pagination_timing::PaginateFromScratch(
        state, [withNotesAndFooter] { return MakeDocument(withNotesAndFooter); });
}

void PaginateWithNotesAndPageFooter(benchmark::State &state)
{
    Paginate(state, true);
}
BENCHMARK(PaginateWithNotesAndPageFooter)->Unit(benchmark::kMillisecond);

void PaginateWithoutNotesOrFooter(benchmark::State &state)
{
    Paginate(state, false);
}
BENCHMARK(PaginateWithoutNotesOrFooter)->Unit(benchmark::kMillisecond);

} // namespace
