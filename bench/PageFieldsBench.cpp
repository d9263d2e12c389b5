// Pagination of 1,000 pages whose footer reads "Page {PAGE} of {NUMPAGES}", against the
// same document with a footer of plain text: the page fields are evaluated for every page
// as its footer is laid out.
#include "PaginationTiming.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kDocumentPages = 1000;

// The field code is kept in the field object, while the paragraph holds only the result between
// the begin and end codes. The "1" is the result text the field starts with.
void AppendField(TDoc &doc, TPar &par, uint8_t type, const char16_t *code)
{
    auto field = NewTypedMarker(type);
    field->CodeText = code;
    const ObjectHandle handle = doc.AddField(std::move(field));
    par.AppendCode(icFieldBegin, handle);
    par.AppendText(u"1");
    par.AppendCode(icFieldEnd, handle);
}

std::unique_ptr<TDoc> MakeDocument(bool withFields)
{
    auto doc = std::make_unique<TDoc>(false);
    for (int32_t i = 0; i < kDocumentPages; ++i) {
        // The first paragraph comes with the new document, so only the other 999 are appended.
        TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
        par.Attrs() = DefaultParAttrs();
        par.AppendText(u"A page of its own.");
        par.AppendCode(icSpecialChar, scPageBreak);
    }
    // The footer field is added first because its handle opens the footer paragraph, closes it
    // after the page fields, and is then entered in the section.
    const ObjectHandle footer = doc->AddField(std::make_unique<TField>(fkHeaderFooter));
    TPar &par = doc->AppendParagraph(spHeadersFooters, NewPar(*doc));
    par.Attrs() = DefaultParAttrs();
    par.AppendCode(icFieldBegin, footer);
    par.AppendText(u"Page ");
    if (withFields) {
        AppendField(*doc, par, ftPage, u"PAGE");
        par.AppendText(u" of ");
        AppendField(*doc, par, ftNumPages, u"NUMPAGES");
    } else {
        // Matches the starting text of the variant with fields, "Page 1 of 1", so the two footers
        // begin with the same characters and differ in the field codes.
        par.AppendText(u"1 of 1");
    }
    par.AppendCode(icFieldEnd, footer);
    par.AppendCode(icSpecialChar, scParMark);
    doc->Sections().front()->HeaderFooter[hfOddFooter] = footer;
    // Field codes were written directly into the paragraphs, so their recorded positions are
    // marked as stale. This is done for the plain footer too, which still has the enclosing footer
    // field.
    doc->SetStateFlag(sfFieldPositionsStale, true);
    return doc;
}

void Paginate(benchmark::State &state, bool withFields)
{
    // The flag is captured by value, and the timing helper gets a function that builds a new
    // document whenever it is called.
    pagination_timing::PaginateFromScratch(state,
                                           [withFields] { return MakeDocument(withFields); });
}

void PaginateWithPageFields(benchmark::State &state)
{
    Paginate(state, true);
}
BENCHMARK(PaginateWithPageFields)->Unit(benchmark::kMillisecond);

void PaginateWithPlainFooter(benchmark::State &state)
{
    Paginate(state, false);
}
BENCHMARK(PaginateWithPlainFooter)->Unit(benchmark::kMillisecond);

} // namespace
