#include "editing/DropCapCheck.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/tables/TableQueries.h"
#include "editing/fields/FieldOperations.h"

#include <vector>

namespace {

// The drop-cap letters must be ordinary characters: no breaks, marks or line ends.
bool HoldsBreakCharacter(const TPar &par, const TTextRange &range)
{
    for (int32_t at = range.Start.Offset; at < range.End.Offset; ++at) {
        const char16_t ch = par.CharAt(at);
        if (ch < u'\t' || (ch >= u'\n' && ch <= u'\r'))
            return true;
    }
    return false;
}

bool HasFieldCodes(const TPar &par)
{
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(par.Text(), pos, item);)
        if (item.IsCode && IsFieldCode(item.Code))
            return true;
    return false;
}

struct DropCapPlace
{
    ObjectHandle Field;
    TTextRange Range;
};

std::vector<DropCapPlace> DropCapsTouching(TDoc &doc, int32_t par)
{
    UpdateFieldPositions(doc);
    TTextRange whole{{par, 0}, {par, doc.ParagraphAt(par)->Length()}};
    std::vector<DropCapPlace> found;
    for (ObjectHandle field : doc.FieldRegistry().CollectCandidates(whole)) {
        const TField *f = doc.Field(field);
        TTextRange range;
        if (!f || f->Kind != fkDropCap || !GetFieldRange(doc, field, range))
            continue;
        if (range.Start.Par <= par && range.End.Par >= par)
            found.push_back({field, range});
    }
    return found;
}

bool Invalid(TDoc &doc, int32_t par, const std::vector<DropCapPlace> &list, size_t k)
{
    const TTextRange &range = list[k].Range;
    const TPar &p = *doc.ParagraphAt(par);
    if (range.Start.Par != range.End.Par || range.Start.Offset > 0 ||
        range.End.Offset >= p.Length() - 1 || doc.StoryOfPar(par) != spMain ||
        IsParInTable(doc, par) || HoldsBreakCharacter(p, range))
        return true;
    for (size_t j = 0; j < k; ++j)
        if (list[j].Range.Start.Par == range.Start.Par)
            return true;
    return false;
}

} // namespace

void CheckDropCap(TDoc &doc, int32_t par)
{
    if (par < 0 || par >= doc.ParagraphCount())
        return;
    // Typing runs this after every key: a paragraph without field codes holds no drop
    // cap's begin or end, and one spanning it whole is caught where its codes stand. The
    // text is only read: normalising it here would change it outside the undo record.
    if (!HasFieldCodes(*doc.ParagraphAt(par)))
        return;
    const std::vector<DropCapPlace> list = DropCapsTouching(doc, par);
    for (size_t k = list.size(); k-- > 0;)
        if (Invalid(doc, par, list, k))
            RemoveField(doc, list[k].Field);
}
