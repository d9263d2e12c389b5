// Pagination of 1,000 pages that each hold a square-wrapped floating picture at the start
// of their text, against the same text without the pictures.
#include "PaginationTiming.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kDocumentPages = 1000;
constexpr int32_t kWordsPerPage = 300;
constexpr int32_t kPictureSide = 1440; // one inch

// The document owns both objects: the shape is handed over first, because the field needs its
// handle, and then the field, whose handle goes into the text. The begin and end codes carry the
// same handle with nothing between them.
void AppendFloatingPicture(TDoc &doc, TPar &par)
{
    auto shape = std::make_unique<TShape>(&doc);
    shape->Props.WrapKind = kWrapSquare;
    shape->Props.Rect = {0, 0, kPictureSide, kPictureSide};
    shape->Props.SetProp(kSpPosRelH, kRelMargin);
    auto field = std::make_unique<TField>(fkShape);
    field->Shape = doc.AddShape(std::move(shape));
    const ObjectHandle anchor = doc.AddField(std::move(field));
    par.AppendCode(icFieldBegin, anchor);
    par.AppendCode(icFieldEnd, anchor);
}

std::unique_ptr<TDoc> MakeDocument(bool withPictures)
{
    std::u16string words;
    // Only the first word comes without a space before it, so a page's text is 4 + 299 * 5 = 1,499
    // characters.
    for (int32_t i = 0; i < kWordsPerPage; ++i)
        words += i ? u" word" : u"Word";
    auto doc = std::make_unique<TDoc>(false);
    for (int32_t i = 0; i < kDocumentPages; ++i) {
        // A new document already has one paragraph, which becomes the first page.
        TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
        par.Attrs() = DefaultParAttrs();
        // The picture's codes must go in before the words to anchor it at the start of the page's
        // text.
        if (withPictures)
            AppendFloatingPicture(*doc, par);
        par.AppendText(words);
        // The break ends each paragraph, so the next one starts on a new page however little of
        // the page the words fill.
        par.AppendCode(icSpecialChar, scPageBreak);
    }
    return doc;
}

void PaginateWithoutFloatingPictures(benchmark::State &state)
{
    // The document is passed as a function that makes it, so the timing helper decides when one is
    // built.
    pagination_timing::PaginateFromScratch(state, [] { return MakeDocument(false); });
}

void PaginateWithFloatingPictures(benchmark::State &state)
{
    pagination_timing::PaginateFromScratch(state, [] { return MakeDocument(true); });
}

} // namespace

BENCHMARK(PaginateWithoutFloatingPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginateWithFloatingPictures)->Unit(benchmark::kMillisecond);
