#include "app/commands/edit/BrowseTargets.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/styles/TStyle.h"

#include <vector>

namespace {

using TTarget = std::optional<TBrowseTarget>;

// The body and the notes: the stories the browse walks (not headers and footers).
bool BrowsedStory(const TDoc &doc, int32_t par)
{
    return doc.StoryOfPar(par) != spHeadersFooters;
}

bool InTable(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Attrs().InTable != 0;
}

// What a field begin code stands for, for the kinds that are found through fields.
bool FieldMatches(const TDoc &doc, const TField &field, uint8_t kind)
{
    switch (kind) {
    case brGraphic:
        return field.Kind == fkShape;
    case brField:
        return field.Kind == fkCode && field.Type != ftHyperlink && field.Type != ftIndexEntry &&
               field.Type != ftSymbol;
    case brHyperlink:
        return field.Kind == fkCode && field.Type == ftHyperlink;
    case brBookmark:
        return field.Kind == fkBookmark && (field.Flags & kBookmarkHidden) == 0;
    case brFootnote:
    case brEndnote: {
        if (field.Kind != fkNoteReference)
            return false;
        const TField *note = doc.Field(field.Note);
        const uint8_t noteClass = kind == brFootnote ? kFootnoteClass : kEndnoteClass;
        return note != nullptr && note->Type == noteClass;
    }
    default:
        return false;
    }
}

// The targets of a paragraph in text order, with the offsets they start at.
std::vector<TBrowseTarget> ParagraphTargets(const TDoc &doc, int32_t index, uint8_t kind)
{
    const TMemory &text = doc.ParagraphAt(index)->Text();
    std::vector<TBrowseTarget> targets;
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode || IsCharCode(item.Code)) {
            if (item.IsCode && item.Code == icObject && kind == brGraphic &&
                !doc.IsHorizontalRule(item.Value))
                targets.push_back({{index, offset}, true});
            offset += item.IsCode ? 1 : item.Bytes / 2;
            continue;
        }
        if (item.Code != icFieldBegin)
            continue;
        const TField *field = doc.Field(item.Value);
        if (field != nullptr && FieldMatches(doc, *field, kind))
            targets.push_back({{index, offset}, false});
    }
    return targets;
}

// In the caret's paragraph the targets after (before) the caret; in the others any.
TTarget TargetInParagraph(const TDoc &doc, int32_t index, uint8_t kind, bool next)
{
    const std::vector<TBrowseTarget> targets = ParagraphTargets(doc, index, kind);
    const TTextPos &caret = doc.Caret;
    if (next) {
        for (const TBrowseTarget &t : targets)
            if (index != caret.Par || t.Start.Offset > caret.Offset)
                return t;
    } else {
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if (index != caret.Par || t->Start.Offset < caret.Offset)
                return *t;
    }
    return std::nullopt;
}

template <class Test>
TTarget WalkParagraphs(const TDoc &doc, bool next, bool fromCaret, Test &&test)
{
    const int32_t step = next ? 1 : -1;
    const int32_t first = fromCaret ? doc.Caret.Par : doc.Caret.Par + step;
    for (int32_t i = first; i >= 0 && i < doc.ParagraphCount() && BrowsedStory(doc, i); i += step)
        if (TTarget target = test(i))
            return target;
    return std::nullopt;
}

TTarget InlineTarget(const TDoc &doc, uint8_t kind, bool next)
{
    return WalkParagraphs(doc, next, true,
                          [&](int32_t i) { return TargetInParagraph(doc, i, kind, next); });
}

TTarget HeadingTarget(const TDoc &doc, bool next)
{
    return WalkParagraphs(doc, next, false, [&](int32_t i) -> TTarget {
        const TStyle *style = doc.StyleAt(doc.ParagraphAt(i)->Attrs().Style);
        if (style != nullptr && style->IsHeading())
            return TBrowseTarget{{i, 0}};
        return std::nullopt;
    });
}

// The start of the previous or next section of the main text.
TTarget SectionTarget(TDoc &doc, bool next)
{
    doc.UpdateSectionRanges();
    const TSection *current = doc.SectionOfPar(doc.Caret.Par);
    if (current == nullptr)
        return std::nullopt;
    for (const TSection *section : doc.Sections()) {
        if (next && section->FirstPar > current->LastPar)
            return TBrowseTarget{{section->FirstPar, 0}};
        if (!next && section->LastPar == current->FirstPar - 1)
            return TBrowseTarget{{section->FirstPar, 0}};
    }
    return std::nullopt;
}

// The first paragraph of the table holding a paragraph.
int32_t TableStart(const TDoc &doc, int32_t par)
{
    while (par > 0 && InTable(doc, par - 1) && BrowsedStory(doc, par - 1))
        --par;
    return par;
}

// Forward from after the caret's table to the next paragraph in a table; backward from
// before the caret's table (or paragraph) to the nearest one in a table, then its start.
TTarget TableTarget(const TDoc &doc, bool next)
{
    int32_t par = doc.Caret.Par;
    if (InTable(doc, par) && !next)
        par = TableStart(doc, par);
    while (next && InTable(doc, par) && par + 1 < doc.ParagraphCount())
        ++par;
    const int32_t step = next ? 1 : -1;
    for (int32_t i = par + step; i >= 0 && i < doc.ParagraphCount() && BrowsedStory(doc, i);
         i += step)
        if (InTable(doc, i))
            return TBrowseTarget{{next ? i : TableStart(doc, i), 0}};
    return std::nullopt;
}

} // namespace

std::optional<TBrowseTarget> FindBrowseTarget(TDoc &doc, uint8_t kind, bool next)
{
    switch (kind) {
    case brHeading:
        return HeadingTarget(doc, next);
    case brSection:
        return SectionTarget(doc, next);
    case brTable:
        return TableTarget(doc, next);
    case brGraphic:
    case brField:
    case brHyperlink:
    case brBookmark:
    case brFootnote:
    case brEndnote:
        return InlineTarget(doc, kind, next);
    default:
        return std::nullopt;
    }
}
