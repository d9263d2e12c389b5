/*
 * Finds the paragraphs that belong to one list and turns them into a selection, and builds a copy
 * of a list that carries the indents its paragraphs share. Collecting and selecting work on a
 * compound fragment with a range per paragraph found.
 */
#include "sideboard/lists/ListParagraphs.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/lists/ListQueries.h"
#include "sideboard/ParagraphRanges.h"

std::unique_ptr<TAutoList> ListWithUsedIndents(TDoc &doc, ObjectHandle handle)
{
    // The handle must name a list of this document, since the result of the lookup is dereferenced
    // at once.
    auto list = CopyAutoList(*doc.List(handle));
    list->Owner = &doc;
    TParAttrs pars[kListLevelCount];
    TCharAttrs chars[kListLevelCount];
    GetListCommonFormat(doc, handle, pars, chars);
    for (int32_t level = 0; level < list->UsedLevelCount(); ++level) {
        // The two indents are taken as a pair: if the paragraphs disagree on either one, the level
        // keeps both of its own.
        if (IsParAttrUnset(pars[level], pfFirstIndent) || IsParAttrUnset(pars[level], pfLeftIndent))
            continue;
        SetParAttr(list->Levels[level].ParFormat, pfFirstIndent, pars[level].FirstIndent);
        SetParAttr(list->Levels[level].ParFormat, pfLeftIndent, pars[level].LeftIndent);
    }
    return list;
}

bool CollectListParagraphs(TDoc &doc, ObjectHandle list, TCompoundFragment &fragment)
{
    TTextRange scope{};
    // The main text is searched only when no header or footer is being edited.
    if (!MakeEditedHeaderFooterRange(doc, scope))
        MakeMainTextRange(doc, scope);
    const auto inList = [&doc, list](int32_t par) {
        return doc.ParagraphAt(par)->Attrs().List == list;
    };
    return CollectParagraphRanges(doc, scope, inList, fragment) > 0;
}

bool SelectListInDocument(TDoc &doc, ObjectHandle list)
{
    TCompoundFragment fragment;
    if (!CollectListParagraphs(doc, list, fragment))
        return false;
    SelectParagraphRanges(doc, fragment);
    // Range 0 exists here because the collection above reported at least one range.
    doc.Caret = fragment.GetRange(0)->Start;
    return true;
}
