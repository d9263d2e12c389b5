/*
 * Fills the run's preparation results from the document: which picture is the cover and whether it
 * takes a full page, and where the table of contents and the text begin. FindCover and FindTargets
 * don't depend on each other and share nothing but the run. What they don't find keeps the run's
 * defaults, kNoHandle and -1. The picture writer later compares its shapes with CoverShape and
 * FullPageShapes.
 */
#include "output/EpubPreparation.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "output/dialogs/TEbookForm.h"

#include <cstdlib>

namespace epub_preparation {
namespace {

bool StrikeThroughHeading(TEpubRun &run, int32_t p)
{
    return EpubHeadingNumber(run.Doc, p) != 0 && IsEpubSkippedPar(run, p);
}

// Takes the first bookmark in the registry's order that begins in the same paragraph and within
// one character of pos: for offset 5 it accepts 4 to 6.
ObjectHandle BookmarkStartingAt(TDoc &doc, const TTextPos &pos)
{
    const TFieldRegistry &registry = doc.FieldRegistry();
    for (const BookmarkEntry &entry : registry.Bookmarks()) {
        const FieldPlace *place = registry.FindPlace(entry.Field);
        if (place && place->Begin.Par == pos.Par && std::abs(place->Begin.Offset - pos.Offset) <= 1)
            return entry.Field;
    }
    return kNoHandle;
}

} // namespace

void FindCover(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    for (const TAvailableCover &candidate : FindCoverCandidates(doc))
        if (candidate.Current) {
            run.CoverShape = candidate.Shape;
            run.CoverPar = candidate.Par;
            break;
        }
    const TShape *shape = doc.Shape(run.CoverShape);
    if (!shape)
        return;
    const TPar &par = *doc.ParagraphAt(run.CoverPar);
    // A picture in a table or beside other text stays the cover but gets no page of its own.
    if (IsParInTable(doc, run.CoverPar) || par.Length() != 2)
        return;
    const bool marked = FindBookmark(doc, u"_ebook_cover") != kNoHandle;
    // Paragraph 1 also counts as the start when paragraph 0 is a heading that the writer skips.
    const bool atStart = run.CoverPar == 0 || (run.CoverPar == 1 && StrikeThroughHeading(run, 0));
    if (marked || atStart || shape->Props.FitToTextWidth) {
        run.CoverFullPage = true;
        run.FullPageShapes.insert(run.CoverShape);
    }
}

void FindTargets(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    const TFieldRegistry &registry = doc.FieldRegistry();
    ObjectHandle toc = kNoHandle;
    for (ObjectHandle handle : registry.Fields()) {
        const TField *field = doc.Field(handle);
        if (field && field->Kind == fkCode && field->Type == ftToc) {
            toc = handle;
            break;
        }
    }
    if (toc != kNoHandle) {
        TTextRange range;
        if (GetFieldRange(doc, toc, range)) {
            // A bookmark is preferred; the paragraph number is set only when there is none.
            run.TocTarget = BookmarkStartingAt(doc, range.Start);
            if (run.TocTarget == kNoHandle)
                run.TocTargetPar = range.Start.Par;
            for (ObjectHandle handle : registry.Fields()) {
                const TField *field = doc.Field(handle);
                const FieldPlace *place = registry.FindPlace(handle);
                if (!field || !place || field->Kind != fkCode || field->Type != ftHyperlink)
                    continue;
                if (place->Begin.Par < range.Start.Par || place->Begin.Par > range.End.Par)
                    continue;
                WideString address;
                WideString bookmark;
                ParseHyperlinkCode(field->CodeText, address, bookmark, nullptr);
                if (!bookmark.empty())
                    run.StartTarget = FindBookmark(doc, bookmark);
                // The first link that begins in the field's paragraphs ends the search, even if it
                // names no bookmark.
                break;
            }
        }
    }
    if (const ObjectHandle named = FindBookmark(doc, u"toc")) {
        // The named bookmark replaces both results taken from the field, so the paragraph goes
        // back to -1.
        run.TocTarget = named;
        run.TocTargetPar = -1;
    }
    if (const ObjectHandle named = FindBookmark(doc, u"start"))
        run.StartTarget = named;
    else if (const ObjectHandle text = FindBookmark(doc, u"text"))
        run.StartTarget = text;
}

} // namespace epub_preparation
