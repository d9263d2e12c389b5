/*
 * Finds the stretch of neighbouring paragraphs that belongs to one border or shading group with a
 * given paragraph. BoundsOf first limits the search to the paragraph's own container.
 * GetParagraphGroup then grows the group backwards and forwards until Joins rejects a neighbour,
 * and the border and shading entry points differ only in the attribute they pass.
 */
#include "editing/paragraphs/ParagraphBorderGroups.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"

namespace {

struct Bounds
{
    int32_t First = 0;
    int32_t Last = 0;
};

Bounds StoryBounds(const TDoc &doc, TStoryPart story)
{
    return {doc.StoryFirstPar(story), doc.StoryLastPar(story)};
}

Bounds BoundsOf(TDoc &doc, int32_t index)
{
    if (IsParInTable(doc, index)) {
        TTextRange cell;
        GetCellRange(doc, index, cell);
        return {cell.Start.Par, cell.End.Par};
    }
    const TStoryPart story = doc.StoryOfPar(index);
    if (story == spMain) {
        const TSection *section = doc.SectionOfPar(index);
        return section ? Bounds{section->FirstPar, section->LastPar} : Bounds{index, index};
    }
    if (story == spHeadersFooters) {
        // Each header or footer text is a field within one shared story, so the field's range is
        // the limit; without it the paragraph stands alone.
        const ObjectHandle text = FindFieldAt(doc, {index, 0, 0, 0}, fkHeaderFooter);
        TTextRange range;
        if (text != kNoHandle && GetFieldRange(doc, text, range))
            return {range.Start.Par, range.End.Par};
        return {index, index};
    }
    return StoryBounds(doc, story);
}

bool Joins(const TParAttrs &own, const TParAttrs &other, ParagraphGroupAttr attr)
{
    if (other.BorderSet != own.BorderSet)
        return false;
    if (attr == pgShading && other.Shading < 0)
        return false;
    if (!TwipsNearlyEqual(other.LeftIndent, own.LeftIndent) ||
        !TwipsNearlyEqual(other.RightIndent, own.RightIndent))
        return false;
    // First-line indents may differ as long as neither hangs: 0 and 300 join, -200 and 300 do not.
    return TwipsNearlyEqual(other.FirstIndent, own.FirstIndent) ||
           (other.FirstIndent >= 0 && own.FirstIndent >= 0);
}

} // namespace

void GetParagraphGroup(TDoc &doc, int32_t index, ParagraphGroupAttr attr, int32_t &first,
                       int32_t &last)
{
    first = last = index;
    const Bounds bounds = BoundsOf(doc, index);
    // Every neighbour is compared with the starting paragraph, not with the one before it, so
    // small indent differences cannot add up along the group.
    const TParAttrs &own = doc.ParagraphAt(index)->Attrs();
    while (first - 1 >= bounds.First && Joins(own, doc.ParagraphAt(first - 1)->Attrs(), attr))
        --first;
    while (last + 1 <= bounds.Last && Joins(own, doc.ParagraphAt(last + 1)->Attrs(), attr))
        ++last;
}

void GetBorderGroup(TDoc &doc, int32_t index, int32_t &first, int32_t &last)
{
    GetParagraphGroup(doc, index, pgBorders, first, last);
}

void GetShadingGroup(TDoc &doc, int32_t index, int32_t &first, int32_t &last)
{
    GetParagraphGroup(doc, index, pgShading, first, last);
}
