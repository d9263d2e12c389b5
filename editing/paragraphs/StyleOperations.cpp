/*
 * Applies styles to paragraphs, carries an edited style list through the document and redefines a
 * style from the selection. ApplyStyle is the common end: it sets either the style number alone or
 * the complete formats, sparing some direct formatting. ApplyStyleListInfo records the list change
 * and hands Restyle to the record, which groups paragraphs by style and calls ApplyStyle for each
 * group. UpdateStyleFromSelection builds such an info itself and passes it to ApplyStyleListInfo;
 * Restyle can call it in turn, and the nested info does not ask for another redefinition.
 */
#include "editing/paragraphs/StyleOperations.h"

#include "document/ParCodeWalk.h"
#include "document/StyleListRefusal.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TFormatStyleListOperation.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/OperationFragment.h"
#include "editing/lists/DocListIndents.h"
#include "editing/lists/ListOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/text/PendingFormat.h"

#include <vector>

namespace {

// A style's formats: as its chain sets them, and in full.
struct StyleFormats
{
    TCharAttrs OwnChar;
    TCharAttrs Char;
    TParAttrs Par;
};

StyleFormats ResolveFormats(const TDoc &doc, const TStyle &style)
{
    StyleFormats formats;
    DocListIndents lists(doc);
    // Starting from unset leaves kUnsetCharAttr wherever no style in the chain sets the attribute.
    // ApplyCompleteToPar needs this to tell a style's real choice from a default.
    ResolveStyleFormat(style, &formats.OwnChar, nullptr, rsStartUnset);
    ResolveStyleFormat(style, &formats.Char, &formats.Par, rsListIndents, &lists);
    return formats;
}

bool IsSpaceLike(char16_t unit)
{
    // Besides the plain space these are the no-break, ideographic, figure and narrow no-break
    // spaces.
    return unit == u' ' || unit == u'\u00A0' || unit == u'\u3000' || unit == u'\u2007' ||
           unit == u'\u202F';
}

// Attributes that some non-space character of the paragraph carries with a value other
// than its current style's.
TCharAttrs DirectAttrs(TDoc &doc, const TPar &par)
{
    TCharAttrs base;
    if (const TStyle *style = doc.StyleAt(par.Attrs().Style))
        base = ResolveFormats(doc, *style).Char;
    else
        SetDefaultCharAttrs(base);
    // The walk starts from the default attributes and each attribute code changes the value for
    // the text after it, so inEffect is the format of the item being looked at.
    TCharAttrs inEffect;
    SetDefaultCharAttrs(inEffect);
    TCharAttrs direct{};
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(par.Text(), pos, item)) {
        if (item.IsCode) {
            if (IsAttrCode(item.Code))
                inEffect[item.Code] = static_cast<int32_t>(item.Value);
            continue;
        }
        // An item made only of spaces is ignored, so a stray format on a space does not mark the
        // attribute as direct for the paragraph.
        bool text = false;
        for (int32_t b = item.Pos; b < item.Pos + item.Bytes && !text; b += 2)
            text = !IsSpaceLike(UnitAt(par.Text().Data(), b));
        for (int n = 0; text && n < kCharAttrCount; ++n)
            direct[n] |= inEffect[n] != base[n] ? 1 : 0;
    }
    return direct;
}

// A stretch of a paragraph with the depths of hyperlink and note-reference fields.
struct FieldRun
{
    int32_t Start;
    int32_t End;
    bool InHyperlink;
    bool InNoteReference;
};

// Cuts the paragraph at each hyperlink or note-reference code. A ten-character paragraph with a
// link over 3..7 gives 0..3, 3..7 marked as link, and 7..10.
std::vector<FieldRun> FieldRuns(const TDoc &doc, const TPar &par)
{
    std::vector<FieldRun> runs;
    int32_t links = 0;
    int32_t notes = 0;
    int32_t tocs = 0;
    int32_t start = 0;
    WalkPositionlessCodes(par.Text(), [&](const ParTextItem &item, int32_t offset) {
        const TField *field = IsFieldCode(item.Code) ? doc.Field(item.Value) : nullptr;
        if (!field)
            return;
        int32_t step = item.Code == icFieldBegin ? 1 : -1;
        bool link = field->Kind == fkCode && field->Type == ftHyperlink;
        bool note = field->Kind == fkNoteReference || field->Kind == fkNoteMark;
        if (field->Kind == fkCode && field->Type == ftToc)
            tocs += step;
        if (!link && !note)
            return;
        // The run that ends here is stored before the depth changes, because the code applies only
        // from this offset on. Links inside a table-of-contents field do not count as hyperlinks,
        // so they take the style's colour and underline.
        if (offset > start)
            runs.push_back({start, offset, links > 0 && tocs <= 0, notes > 0});
        start = offset;
        (link ? links : notes) += step;
    });
    if (par.Length() > start)
        runs.push_back({start, par.Length(), links > 0 && tocs <= 0, notes > 0});
    return runs;
}

void ApplyCompleteToPar(TDoc &doc, int32_t p, const StyleFormats &formats)
{
    const TPar &par = *doc.ParagraphAt(p);
    // Taken once before any run is formatted, since FormatFont changes the very text this reads.
    TCharAttrs direct = DirectAttrs(doc, par);
    for (const FieldRun &run : FieldRuns(doc, par)) {
        TCharAttrs attrs = formats.Char;
        for (int n = 0; n < kCharAttrCount; ++n) {
            // A direct attribute survives only if no style in the chain sets it: a bold word stays
            // bold under a style that says nothing about bold, but takes the style's value when
            // bold is set there.
            if (direct[n] && formats.OwnChar[n] == kUnsetCharAttr)
                attrs[n] = kUnsetCharAttr;
        }
        // Unset attributes leave the text as it is, so links keep their colour and underline, and
        // note references below keep their raised or lowered position.
        if (run.InHyperlink)
            attrs[caColor] = attrs[caUnderline] = kUnsetCharAttr;
        if (run.InNoteReference)
            attrs[caVerticalPos] = kUnsetCharAttr;
        TTextRange range;
        MakeParRange(p, run.Start, run.End, range);
        FormatFont(doc, nullptr, &range, attrs, 0);
    }
}

void ApplyComplete(TDoc &doc, TCompoundFragment &target, const StyleFormats &formats)
{
    for (int32_t i = 0; i < target.Count(); ++i) {
        const TTextRange range = *target.GetRange(i);
        for (int32_t p = range.Start.Par; p <= range.End.Par && p < doc.ParagraphCount(); ++p)
            ApplyCompleteToPar(doc, p, formats);
        // The paragraph format, which carries the style number, comes last: DirectAttrs compares
        // the text with the style the paragraph still has, and would use the wrong one if the
        // number had already changed.
        FormatParagraphs(doc, nullptr, &range, formats.Par);
    }
}

// Puts back each list definition that a dialog edited in place and gives it the edited
// one again as a recorded list change, so the lists become part of the undo step.
void RecordEditedLists(TDoc &doc, TFormatStyleListInfo &info)
{
    for (size_t i = 0; i < info.ListSnapshot.size(); ++i) {
        // Handles count from 1 while the snapshot counts from 0.
        auto handle = static_cast<ObjectHandle>(i + 1);
        TAutoList *list = doc.List(handle);
        const TAutoList *snapshot = info.ListSnapshot[i].get();
        if (!list || !snapshot || AutoListsEqual(*list, *snapshot, 0))
            continue;
        // The edited definition must be copied first, because putting the snapshot back overwrites
        // it in place.
        const std::unique_ptr<TAutoList> edited = CopyAutoList(*list);
        list->Assign(*snapshot);
        FormatAutoList(doc, handle, *edited);
    }
}

// The style of the new list each old style's paragraphs take; -1 where nothing changes.
std::vector<int32_t> NewStyleNumbers(const TDoc &doc, const TFormatStyleListInfo &info,
                                     const TStyleList &oldStyles)
{
    const TStyleList &styles = doc.Styles();
    std::vector<int32_t> numbers(oldStyles.Count(), -1);
    for (int32_t i = 0; i < oldStyles.Count(); ++i) {
        const WideString name = info.NameAfterRenames(oldStyles[i].Name);
        int32_t match = styles.FindByName(name);
        std::vector<int32_t> chain;
        oldStyles.GetBaseChain(i, chain);
        // If the style itself is gone, the first style of its old base chain that still exists
        // takes over, and style 0 if there is none. So old style 5, removed but based on one now
        // at 2, gives numbers[5] = 2.
        for (size_t b = 0; match < 0 && b < chain.size(); ++b)
            match = styles.FindByName(info.NameAfterRenames(oldStyles[chain[b]].Name));
        match = std::max(match, 0);
        // A style that kept its number still needs its paragraphs restyled when it is listed as
        // changed.
        if (match != i || info.IsListed(name))
            numbers[i] = match;
    }
    return numbers;
}

// The differences of the new style's formats from the old style's, for text whose other
// formatting stays.
void DifferenceFormats(TDoc &doc, const TStyle &oldStyle, int32_t number, TCharAttrs &charAttrs,
                       TParAttrs &parAttrs)
{
    StyleFormats now = ResolveFormats(doc, doc.Styles()[number]);
    StyleFormats before = ResolveFormats(doc, oldStyle);
    charAttrs = now.Char;
    parAttrs = now.Par;
    // Only what differs between the two definitions remains set: if the size changed and the
    // colour did not, text is given the new size and keeps whatever colour it has.
    RemoveEqualCharAttrs(charAttrs, before.Char);
    RemoveEqualParFields(parAttrs, before.Par);
    // Set after the equal fields are removed, so the style number is always part of the change.
    parAttrs.Style = static_cast<int16_t>(number);
    // With a list on the old style, both indents are given even where they equal the old ones. The
    // state flag below is checked afterwards and takes them out again.
    if (oldStyle.HasList()) {
        parAttrs.FirstIndent = now.Par.FirstIndent;
        parAttrs.LeftIndent = now.Par.LeftIndent;
    }
    if (doc.StateFlag(sfKeepListIndents)) {
        ClearParAttr(parAttrs, pfFirstIndent);
        ClearParAttr(parAttrs, pfLeftIndent);
    }
}

void ReapplyStyles(TDoc &doc, const TFormatStyleListInfo &info, const TStyleList &oldStyles,
                   int32_t first, int32_t last, int32_t oldNumber, int32_t number)
{
    TTextRange range;
    MakeRange(first, 0, last, doc.ParagraphAt(last)->Length(), range);
    if (info.Flags & slStyleNumbersOnly) {
        // One paragraph with another number is enough to apply the style to the whole range, hence
        // the return; if all match, nothing is recorded.
        for (int32_t p = first; p <= last; ++p) {
            if (doc.ParagraphAt(p)->Attrs().Style != number) {
                ApplyStyle(doc, nullptr, &range, number, 0, nullptr, nullptr);
                return;
            }
        }
        return;
    }
    const TStyle &oldStyle = oldStyles[oldNumber];
    // Listed styles pass on only their differences, so other formatting stays. With
    // slCompleteFormats, or when an unlisted style merely got another number, the full formats are
    // applied.
    if (info.IsListed(oldStyle.Name) && !(info.Flags & slCompleteFormats)) {
        TCharAttrs charAttrs;
        TParAttrs parAttrs;
        DifferenceFormats(doc, oldStyle, number, charAttrs, parAttrs);
        // Paragraphs that keep out of the style's list stay out when its list changes.
        if (RefusesStyleList(doc.ParagraphAt(first)->Attrs())) {
            // Looking at the first paragraph is enough, because Restyle builds its groups so that
            // all members agree on refusing the list.
            ClearParAttr(parAttrs, pfList);
            ClearParAttr(parAttrs, pfListLevel);
        }
        ApplyStyle(doc, nullptr, &range, number, 1, &charAttrs, &parAttrs);
    } else {
        ApplyStyle(doc, nullptr, &range, number, 1, nullptr, nullptr);
    }
}

// The first run of a style-list record: the paragraphs of changed styles styled again.
void Restyle(TDoc &doc, TFormatStyleListInfo &info, const TStyleList &oldStyles)
{
    if (!info.ListedStyles.empty()) {
        std::vector<int32_t> numbers = NewStyleNumbers(doc, info, oldStyles);
        auto mapped = [&](int32_t p) {
            int32_t style = doc.ParagraphAt(p)->Attrs().Style;
            // Paragraphs whose style number lies outside the old list map to -1 and are left
            // alone.
            return style >= 0 && style < int32_t(numbers.size()) ? numbers[style] : -1;
        };
        for (int32_t p = 0; p < doc.ParagraphCount();) {
            int32_t number = mapped(p);
            int32_t oldNumber = doc.ParagraphAt(p)->Attrs().Style;
            int32_t q = p;
            const bool refuses = RefusesStyleList(doc.ParagraphAt(p)->Attrs());
            // A group shares the new number, the old style and the list refusal, since
            // ReapplyStyles treats the range as one and looks up its old style once.
            while (q + 1 < doc.ParagraphCount() && mapped(q + 1) == number &&
                   doc.ParagraphAt(q + 1)->Attrs().Style == oldNumber &&
                   RefusesStyleList(doc.ParagraphAt(q + 1)->Attrs()) == refuses)
                ++q;
            if (number >= 0)
                ReapplyStyles(doc, info, oldStyles, p, q, oldNumber, number);
            p = q + 1;
        }
    }
    if (info.Flags & slRedefineFromSelection) {
        doc.SelectionParFormat.Style = static_cast<int16_t>(info.StyleToRedefine);
        // Index -1 makes the call take the style from the selection's common format, and mode 1
        // asks for complete formats.
        UpdateStyleFromSelection(doc, -1, 1);
    }
}

// The formats a redefined style is compared against: its base style's, or the defaults.
void ReferenceFormats(const TDoc &doc, const TStyle &style, TCharAttrs &charAttrs,
                      TParAttrs &parAttrs)
{
    if (style.Base >= 0 && style.Base < doc.Styles().Count()) {
        StyleFormats base = ResolveFormats(doc, doc.Styles()[style.Base]);
        charAttrs = base.Char;
        parAttrs = base.Par;
        return;
    }
    charAttrs = DefaultCharAttrs();
    parAttrs = DefaultParAttrs();
}

} // namespace

void ApplyStyle(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                int32_t index, uint8_t complete, const TCharAttrs *charOverride,
                const TParAttrs *parOverride)
{
    if (index < 0 || index >= doc.Styles().Count())
        return;
    OperationFragment target(doc, fragment, range);
    if (!complete) {
        // With every other field unset, FormatParagraphs changes the style number and nothing
        // else.
        TParAttrs format = AllUnsetParAttrs();
        format.Style = static_cast<int16_t>(index);
        FormatParagraphs(doc, &*target, nullptr, format);
        return;
    }
    StyleFormats formats = ResolveFormats(doc, doc.Styles()[index]);
    // An override replaces the full formats but not OwnChar, so which direct formatting survives
    // is still decided by the style itself.
    if (charOverride)
        formats.Char = *charOverride;
    if (parOverride)
        formats.Par = *parOverride;
    ClearPendingFormat(doc);
    ApplyComplete(doc, *target, formats);
}

void ApplyStyleListInfo(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                        std::unique_ptr<TFormatStyleListInfo> info)
{
    if (!info)
        return;
    RecordEditedLists(doc, *info);
    // Read before info is moved into the record. A redefinition from the selection gives -1,
    // because Restyle already handles that style.
    int32_t toApply = info->Flags & slRedefineFromSelection ? -1 : info->StyleToRedefine;
    if (info->Styles.Count() > 0) {
        auto record = std::make_unique<TFormatStyleListOperation>(&doc);
        record->Info = std::move(info);
        record->Restyle = Restyle;
        RunSubOperation(std::move(record));
    }
    // The record has run by now, so the index refers to the new style list.
    if (toApply >= 0)
        ApplyStyle(doc, fragment, range, toApply, 1, nullptr, nullptr);
    SaveSelectionForUpdate(doc);
    if (!HasPendingFormat(doc))
        doc.SetStateFlag(sfKeepCommonCharFormat, false);
}

void UpdateStyleFromSelection(TDoc &doc, int32_t index, uint8_t mode)
{
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    TParAttrs parAttrs;
    TCharAttrs charAttrs;
    GetCommonParFormat(doc, &doc.Selection(), span, parAttrs);
    GetCommonCharFormat(doc, &doc.Selection(), span, charAttrs);
    if (index < 0)
        index = parAttrs.Style;
    if (index < 0 || index >= doc.Styles().Count())
        return;
    const TStyle &style = doc.Styles()[index];
    TCharAttrs referenceChar;
    TParAttrs referencePar;
    ReferenceFormats(doc, style, referenceChar, referencePar);
    // The unreduced format is kept for ListForRedefinedStyle, which gets it beside the reduced
    // one.
    const TParAttrs common = parAttrs;
    // Values equal to the base style's or the defaults are dropped, so the style stores only its
    // own differences and goes on inheriting the rest.
    RemoveEqualParFields(parAttrs, referencePar);
    RemoveEqualCharAttrs(charAttrs, referenceChar);
    // The language of the selected text does not become part of the style.
    charAttrs[caLanguage] = kUnsetCharAttr;
    // The nine built-in headings get fixed outline levels 0 to 8 whatever the selection has;
    // bsHeading1 + 2 gives level 2.
    if (style.BuiltInId >= bsHeading1 && style.BuiltInId < bsHeading1 + 9)
        parAttrs.OutlineLevel = static_cast<int8_t>(style.BuiltInId - bsHeading1);
    // Being in a table or collapsed is a state of the selected paragraphs and must not pass into
    // the style.
    ClearParAttr(parAttrs, pfInTable);
    ClearParAttr(parAttrs, pfCollapsed);
    parAttrs.Style = static_cast<int16_t>(index);
    ListForRedefinedStyle(doc, index, common, referencePar, parAttrs);
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    info->Styles[index].ParAttrs = parAttrs;
    info->Styles[index].CharAttrs = charAttrs;
    info->RecordStyleRemoval(index);
    // A non-zero mode has the style's paragraphs formatted completely again; 0 only corrects their
    // style numbers.
    info->Flags = mode ? slCompleteFormats : slStyleNumbersOnly;
    ApplyStyleListInfo(doc, &doc.Selection(), nullptr, std::move(info));
}
