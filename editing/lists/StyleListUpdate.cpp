// A style redefined from selected list items keeps their list: the list's level takes the
// style's indents, or the style gets a list of its own when other paragraphs use the list.
#include "editing/lists/ListOperations.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "editing/lists/ListQueries.h"

#include <algorithm>

namespace {

// A paragraph of another style, one not carrying the list, uses it.
bool UsedOutsideStyle(const TDoc &doc, ObjectHandle list, int32_t style)
{
    for (int32_t i : ListParagraphs(doc, list, lsWholeDocument)) {
        const TPar &par = *doc.ParagraphAt(i);
        const TStyle *own = par.GetStyle();
        if (par.Attrs().Style != style && !(own && own->ParAttrs.List == list))
            return true;
    }
    return false;
}

} // namespace

void ListForRedefinedStyle(TDoc &doc, int32_t style, const TParAttrs &common,
                           const TParAttrs &reference, TParAttrs &format)
{
    const ObjectHandle list = IsParAttrUnset(common, pfList) ? kNoHandle : common.List;
    const TAutoList *definition = list > 0 ? doc.List(list) : nullptr;
    if (!definition)
        return;
    const int32_t level = IsParAttrUnset(common, pfListLevel)
                              ? 0
                              : std::clamp<int32_t>(common.ListLevel, 0, kListLevelCount - 1);
    const TParAttrs &newIndents = format;
    const int16_t left =
        IsParAttrUnset(newIndents, pfLeftIndent) ? reference.LeftIndent : newIndents.LeftIndent;
    const int16_t first =
        IsParAttrUnset(newIndents, pfFirstIndent) ? reference.FirstIndent : newIndents.FirstIndent;
    const TParAttrs &own = definition->Levels[level].ParFormat;
    const bool differ = own.LeftIndent != left || own.FirstIndent != first;
    const bool shared = UsedOutsideStyle(doc, list, style);
    if (!differ && !shared)
        return;
    std::unique_ptr<TAutoList> copy = CopyAutoList(*definition);
    copy->Levels[level].ParFormat.LeftIndent = left;
    copy->Levels[level].ParFormat.FirstIndent = first;
    if (shared) {
        format.List = doc.AddList(std::move(copy));
        return;
    }
    FormatAutoList(doc, list, *copy);
}
