/*
 * Loads the styles part: the defaults into the load context, paragraph styles into the document,
 * and character and numbering styles into lists of their own. Each list has an id index that grows
 * in step with it, so a position in one is a position in the other. Bases may be named before they
 * are read, so linking waits until the loop is over. After that the order matters: LinkStyles sets
 * the bases, FixStyleInheritance works on them, MakeEffective fills in inherited values and
 * LinkNumberingStyles copies list definitions.
 */
#include "wordformats/docx/DocxStyles.h"

#include "document/styles/TStyle.h"
#include "files/StyleInheritance.h"
#include "wordformats/docx/DocxParValues.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxValues.h"

#include <memory>

namespace {

// The ids of a document style's base and next styles, as read.
struct TStyleRecord
{
    // Kept as text, since the style it names may come later in the file.
    AnsiString BasedOn;
    AnsiString Next;
};

void ReadDocDefaults(TXML *defaults, TDocxReadState &state)
{
    TLoadContext &context = state.Context;
    DocxReadParProps(context.DefaultParAttrs,
                     TXML::FindChild(TXML::FindChild(defaults, "w:pPrDefault"), "w:pPr"), false,
                     state);
    DocxReadRunProps(context.DefaultCharAttrs,
                     TXML::FindChild(TXML::FindChild(defaults, "w:rPrDefault"), "w:rPr"), state);
    context.Doc.DefaultLanguage = TXML::GetTextInt(TXML::FindChild(defaults, "qmr:defLang"), 0);
}

std::unique_ptr<TStyle> ReadStyle(TXML *element, TStyleList &list, TDocxReadState &state)
{
    auto style = std::make_unique<TStyle>(&list);
    TXML::GetWordAttributeWide(TXML::FindChild(element, "w:name"), "val", style->Name);
    style->DisplayName = style->Name;
    // Everything starts as unset, so that MakeEffective can tell what a style sets itself from
    // what it must inherit.
    ClearCharAttrs(style->CharAttrs);
    style->ParAttrs = AllUnsetParAttrs();
    // InStyle is on only while the two property elements are read and must be off again before
    // other text is.
    state.InStyle = true;
    DocxReadParProps(style->ParAttrs, TXML::FindChild(element, "w:pPr"), false, state);
    DocxReadRunProps(style->CharAttrs, TXML::FindChild(element, "w:rPr"), state);
    state.InStyle = false;
    style->HotKey =
        static_cast<THotKeyValue>(TXML::GetTextInt(TXML::FindChild(element, "qmr:hotKey"), 0));
    return style;
}

AnsiString ChildVal(TXML *node, std::string_view name)
{
    return DocxWordVal(TXML::FindChild(node, name));
}

// Bases and next styles by id, from the last style to the first.
void LinkStyles(TStyleList &styles, const TDocxIdIndex &ids,
                const std::vector<TStyleRecord> &records, size_t first)
{
    for (size_t i = records.size(); i-- > 0;) {
        // Record i belongs to the style at first + i: with one style there beforehand, record 0
        // describes styles[1].
        TStyle &style = styles[static_cast<int32_t>(first + i)];
        const int32_t own = static_cast<int32_t>(first + i);
        // An unknown or missing id gives a negative index, which means no base; for the next style
        // it means the style itself.
        style.Base = ids.Find(records[i].BasedOn);
        const int32_t next = ids.Find(records[i].Next);
        style.Next = next >= 0 ? next : own;
        style.ParAttrs.Style = static_cast<int16_t>(own);
    }
}

// Own attributes completed along the chain of base styles.
void MakeEffective(TStyleList &styles, const TCharAttrs &defaults, size_t first)
{
    // What each style sets itself, copied because the loop below overwrites the styles. Taking
    // bases from the live list would pass on inherited values as if they were the base's own.
    std::vector<std::pair<TCharAttrs, TParAttrs>> own;
    for (int32_t i = 0; i < styles.Count(); ++i)
        own.push_back({styles[i].CharAttrs, styles[i].ParAttrs});
    // Styles that were there before the file serve as bases but are not completed themselves.
    for (int32_t i = styles.Count() - 1; i >= static_cast<int32_t>(first); --i) {
        TStyle &style = styles[i];
        if (style.Base < 0 && style.CharAttrs[caFont] == kUnsetCharAttr)
            own[static_cast<size_t>(i)].first[caFont] = style.CharAttrs[caFont] = defaults[caFont];
        // The nearest base comes first and only gaps are filled: if a style and its base leave the
        // size unset and the base's base says 24, the style gets 24. The walk stops only at a
        // negative Base, so the chain must not loop.
        for (int32_t base = style.Base; base >= 0; base = styles[base].Base) {
            FillUnsetCharAttrs(style.CharAttrs, own[static_cast<size_t>(base)].first);
            MergeParAttrs(style.ParAttrs, own[static_cast<size_t>(base)].second);
        }
    }
}

void LinkNumberingStyles(TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    for (auto it = state.ListStyleLinks.rbegin(); it != state.ListStyleLinks.rend(); ++it) {
        const int32_t index = state.NumberingStyleIds.Find(it->second);
        if (index < 0)
            continue;
        const int32_t list = state.NumberingStyles[index].ParAttrs.List;
        // A numbering style that names no list has nothing to give, and the target keeps its own
        // definition.
        const TAutoList *source =
            list != kUnsetParAttr && list != kNoHandle ? doc.List(list) : nullptr;
        TAutoList *target = doc.List(it->first);
        if (source && target && source != target) {
            // Assign would replace the target's identity along with its levels, so the id is put
            // back afterwards.
            const int32_t id = target->ListId;
            target->Assign(*source);
            target->ListId = id;
        }
    }
}

} // namespace

void DocxReadStyles(TDocxReadState &state)
{
    TLoadContext &context = state.Context;
    // Set ahead of the file, so that its document defaults can override both values.
    context.DefaultParAttrs.WidowControl = 1;
    context.DefaultCharAttrs[caSize] = kDocxDefaultSize;
    state.StylesRoot = DocxLoadPartByType({}, "wordprocessingml.styles+xml", false, state);
    TStyleList &styles = context.Doc.Styles();
    const size_t first = static_cast<size_t>(styles.Count());
    // Reserves the positions of the styles already there; without it each id would be found at too
    // low an index.
    state.StyleIds.Skip(static_cast<int32_t>(first));
    std::vector<TStyleRecord> records;
    for (TXML *child : state.StylesRoot->Children) {
        if (child->Name == "w:docDefaults") {
            ReadDocDefaults(child, state);
            continue;
        }
        if (child->Name != "w:style")
            continue;
        AnsiString type;
        const bool typed = TXML::GetWordAttribute(child, "type", type);
        AnsiString id;
        TXML::GetWordAttribute(child, "styleId", id);
        if (type == "character") {
            context.FileStyles.AddStyle(ReadStyle(child, context.FileStyles, state));
            // Added even when the id is empty, because skipping one would shift every later id
            // against its style.
            state.CharStyleIds.Add(id);
        } else if (type == "numbering") {
            state.NumberingStyles.AddStyle(ReadStyle(child, state.NumberingStyles, state));
            state.NumberingStyleIds.Add(id);
        } else if ((!typed || type == "paragraph") && styles.Count() < kMaxDocxStyles) {
            // A style without a type counts as a paragraph style. Past the limit a style gets no
            // record, list entry or id, so the three stay aligned and references to it are simply
            // not found.
            records.push_back({ChildVal(child, "w:basedOn"), ChildVal(child, "w:next")});
            styles.AddStyle(ReadStyle(child, styles, state));
            state.StyleIds.Add(id);
        }
    }
    LinkStyles(styles, state.StyleIds, records, first);
    FixStyleInheritance(styles, context.DefaultCharAttrs, context.DefaultParAttrs);
    MakeEffective(styles, context.DefaultCharAttrs, first);
    LinkNumberingStyles(state);
}

void DocxRemoveStyleClearTabs(TDocxReadState &state)
{
    TStyleList &styles = state.Context.Doc.Styles();
    // A clear tab cancels a stop inherited from a base, so this pass belongs after DocxReadStyles
    // has merged the chains. It covers the styles that were there before the file as well.
    for (int32_t i = 0; i < styles.Count(); ++i)
        RemoveClearTabs(styles[i].ParAttrs);
}
