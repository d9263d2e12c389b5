/*
 * Turns clicks and hovers on the links of a formatting report into edits, selections and previews
 * in the document. Build stores a report, and a link's two numbers are later resolved against it
 * by Fragment, so they must come from the latest Build. Click first handles links that need no
 * text ranges, then looks up the ranges and passes them to an edit or to Select. Formatting edits
 * gather what the ranges have in common, reduce it to the differences and send those as requests.
 * View choices live in the program options, while expanded keys and compared fragments are kept
 * per document.
 */
#include "dialogs/board/RevealPanelModel.h"

#include "dialogs/format/FormatDialogs.h"
#include "dialogs/styles/StylePanelActions.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TStyle.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/SelectionLock.h"
#include "editing/TemporaryHighlight.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/TSpellcheckManager.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/PanelShadeColor.h"
#include "sideboard/reveal/RevealWriter.h"

#include <algorithm>
#include <map>

namespace {

constexpr int32_t kLastGroupLink = rgBrokenLinks;
// The two end values are exclusive, as InRange tests number < end.
constexpr int32_t kObjectLinksEnd = 2000;
constexpr int32_t kFieldLinksEnd = 4000;
constexpr int32_t kLanguageHelpContext = 16000;

bool InRange(int32_t number, int32_t first, int32_t end)
{
    return number >= first && number < end;
}

bool IsObjectLink(int32_t number)
{
    return InRange(number, kRevealLinkObject, kObjectLinksEnd) ||
           InRange(number, kRevealLinkField, kFieldLinksEnd);
}

// Missing ranges count as one, so the singular text is also the fallback.
QString Plural(const TRangeList *ranges, const char *one, const char *several)
{
    return QString::fromUtf8(ranges && ranges->size() > 1 ? several : one);
}

// Gathered over the ranges: what they have in common.
struct TShownFormat
{
    // The fragment is built first because the span and both common formats are computed from it.
    // It lives as long as this object, so requests can borrow it by pointer.
    TShownFormat(TDoc &doc, const TRangeList &ranges) : fragment(FragmentOf(ranges))
    {
        GetFragmentSpan(*fragment, span);
        GetCommonCharFormat(doc, fragment.get(), span, chars);
        GetCommonParFormat(doc, fragment.get(), span, pars);
    }
    // The fragment is handed back through ReleaseFragment rather than simply destroyed, on early
    // returns too.
    ~TShownFormat() { ReleaseFragment(std::move(fragment)); }

    std::unique_ptr<TCompoundFragment> fragment;
    TTextRange span{};
    TCharAttrs chars{};
    TParAttrs pars{};
};

void ApplyFont(TDoc &doc, TCompoundFragment &fragment, TCharAttrs change)
{
    Perform(doc, TFormatFontRequest{.Fragment = &fragment, .Attrs = change});
}

void ApplyParagraphs(TDoc &doc, TCompoundFragment &fragment, TParAttrs change)
{
    Perform(doc, TFormatParagraphsRequest{.Fragment = &fragment, .Attrs = change});
}

// One bit stands for each expanded group. The reference points into the options, so writing to it
// changes the stored setting directly.
uint8_t &ExpandedGroups()
{
    return GetOptionsHolder().General.CBCats[kRevealGroupsByte];
}

void ToggleFlag(int32_t bit)
{
    GetOptionsHolder().General.Flags ^= bit;
}

} // namespace

// Takes a snapshot of options and colours for one build; later changes show only after another
// Build.
TRevealSettings TRevealPanelModel::CurrentSettings()
{
    const TGuiColors &colors = GuiColors();
    const int32_t flags = GetOptionsHolder().General.Flags;
    TRevealSettings settings;
    settings.WholeDocument = (flags & kFlagRevealWholeDocument) != 0;
    settings.DirectOnly = (flags & kFlagRevealDirectOnly) != 0;
    settings.ExpandedGroups = ExpandedGroups();
    settings.ShadeColor = PanelShadeColorOf(colors);
    settings.PanelColor = colors.ToolbarBackground;
    settings.DimmedColor = colors.GrayTextColor;
    // The manager is looked up at each call, not captured, and without one no language counts as
    // having a spellchecker.
    settings.HasSpellchecker = [](int32_t language) {
        TSpellcheckManager *manager = GetSpellcheckManager();
        return manager != nullptr && manager->HasSpellchecker(language);
    };
    return settings;
}

void TRevealPanelModel::Build(TDoc &doc)
{
    report_ = BuildRevealReport(doc, CurrentSettings());
}

// The order matters: index 0 is the selection or cursor and index 1 the wider scope, the same
// indexes that ScopeLine returns and ChooseScope takes.
QStringList TRevealPanelModel::ScopeLines(TDoc &doc)
{
    QStringList lines{HasSelection(doc) ? QStringLiteral("of current selection")
                                        : QStringLiteral("at current cursor position")};
    switch (RevealScopeKind(doc, true)) {
    case rsHeader:
        lines << QStringLiteral("of active header");
        break;
    case rsFooter:
        lines << QStringLiteral("of active footer");
        break;
    default:
        lines << QStringLiteral("of whole document");
    }
    return lines;
}

int32_t TRevealPanelModel::ScopeLine()
{
    return (GetOptionsHolder().General.Flags & kFlagRevealWholeDocument) != 0 ? 1 : 0;
}

void TRevealPanelModel::ChooseScope(int32_t line)
{
    int32_t &flags = GetOptionsHolder().General.Flags;
    flags = line == 1 ? flags | kFlagRevealWholeDocument : flags & ~kFlagRevealWholeDocument;
}

void TRevealPanelModel::ExpandAll()
{
    ExpandedGroups() = kAllRevealGroups;
}

void TRevealPanelModel::CollapseAll()
{
    ExpandedGroups() = 0;
}

// Finds the ranges behind a link in one of three places: the report's scope for the common links,
// the object map keyed by the link number, or the fragment list indexed by the second number. Null
// means that there is nothing to act on. The pointer leads into report_ and is good only until the
// next Build.
const TRangeList *TRevealPanelModel::Fragment(int32_t number, int32_t second) const
{
    if (number == kRevealLinkCommonFont || number == kRevealLinkCommonPar ||
        number == kRevealLinkLanguage)
        return report_.Scope.empty() ? nullptr : &report_.Scope;
    if (IsObjectLink(number)) {
        auto found = report_.Objects.find(number);
        return found == report_.Objects.end() ? nullptr : &found->second;
    }
    if (second < 0 || size_t(second) >= report_.Fragments.size())
        return nullptr;
    return &report_.Fragments[size_t(second)];
}

QString TRevealPanelModel::Hint(int32_t number, int32_t second) const
{
    // This may be null, as many links have no ranges; only Plural uses it, and it accepts null.
    const TRangeList *ranges = Fragment(number, second);
    switch (number) {
    case kRevealLinkDeleteStyle:
        return QStringLiteral("Click to delete the style");
    case kRevealLinkFragmentStyle:
    case kRevealLinkRangeStyle:
        return QStringLiteral("Click to choose a different style");
    case kRevealLinkSelectFragment:
        return Plural(ranges, "Click to select fragment in the document",
                      "Click to select fragments in the document");
    case kRevealLinkShape:
    case kRevealLinkShapes:
        return QStringLiteral("Click to select object in the document");
    case kRevealLinkCommonFont:
        return QStringLiteral("Click to change the font format");
    case kRevealLinkFontOfFragment:
        return Plural(ranges, "Click to change the font format of the fragment",
                      "Click to change the font format of the fragments");
    case kRevealLinkRemoveFont:
    case kRevealLinkRemovePar:
    case kRevealLinkRemoveFontOfRange:
    case kRevealLinkRemoveParOfRange:
        return QStringLiteral("Click to remove direct formatting");
    case kRevealLinkCommonPar:
        return QStringLiteral("Click to change the paragraph format");
    case kRevealLinkParOfFragment:
        return Plural(ranges, "Click to change the paragraph format of the fragment",
                      "Click to change the paragraph format of the fragments");
    case kRevealLinkExpand:
        return QStringLiteral("Click to expand fragments");
    case kRevealLinkCollapse:
        return QStringLiteral("Click to collapse fragments");
    case kRevealLinkRange:
        return QStringLiteral("Click to select fragment in the document");
    case kRevealLinkFontOfRange:
        return QStringLiteral("Click to change the font format of the fragment");
    case kRevealLinkParOfRange:
        return QStringLiteral("Click to change the paragraph format of the fragment");
    case kRevealLinkLanguage:
        return QStringLiteral("Click to change language");
    case kRevealLinkLanguageOfFragment:
        return Plural(ranges, "Click to change language of the fragment",
                      "Click to change language of the fragments");
    case kRevealLinkLanguageOfRange:
        return QStringLiteral("Click to change language of the fragment");
    default:
        break;
    }
    // Object links cover whole number ranges, so they cannot be listed as cases.
    if (IsObjectLink(number))
        return Plural(ranges, "Click to select object in the document",
                      "Click to select objects in the document");
    return {};
}

// Makes the ranges the selection, or locks them when LockOnSelect is set. An empty list changes
// nothing.
void TRevealPanelModel::Select(TDoc &doc, const TRangeList &ranges) const
{
    if (ranges.empty())
        return;
    DocSelection selection(doc);
    if (LockOnSelect) {
        // The fragment is the selection for one lock; the user's selection comes back.
        const TRangeList before = RangesOf(doc.Selection());
        // The ranges do not include the caret, so it is saved and put back separately.
        const TTextPos caret = doc.Caret;
        std::unique_ptr<TCompoundFragment> fragment = FragmentOf(ranges);
        doc.Selection().Assign(*fragment);
        ReleaseFragment(std::move(fragment));
        Perform(doc, TLockSelectionRequest{});
        std::unique_ptr<TCompoundFragment> previous = FragmentOf(before);
        doc.Selection().Assign(*previous);
        ReleaseFragment(std::move(previous));
        doc.Caret = caret;
        selection.UpdateSelectionState();
        return;
    }
    // When the ranges are already selected, a click ends a running hover preview, or scrolls them
    // into view if there is none.
    if (SameRanges(RangesOf(doc.Selection()), ranges)) {
        if (HoverPreviewActive(doc))
            EndHighlight(doc, false);
        else
            selection.ScrollSelectionIntoView();
        return;
    }
    // The preview must end before the new selection is assigned, so that the highlight does not
    // stay on top of it.
    if (HoverPreviewActive(doc))
        EndHighlight(doc, false);
    std::unique_ptr<TCompoundFragment> fragment = FragmentOf(ranges);
    doc.Selection().Assign(*fragment);
    ReleaseFragment(std::move(fragment));
    // The caret goes to the start of the first range, which exists because empty lists returned at
    // the top.
    doc.Caret = ranges.front().Start;
    selection.UpdateSelectionState();
    selection.ScrollSelectionIntoView();
}

// The dialog starts from the format the ranges share. Cancel, or OK without a change, sends no
// request.
void TRevealPanelModel::EditFont(TDoc &doc, const TRangeList &ranges, bool select) const
{
    TShownFormat shown(doc, ranges);
    TCharAttrs edited = shown.chars;
    if (!ShowFontFormatDialog(edited, 0, 0) || CharAttrsEqual(edited, shown.chars))
        return;
    // Values left as they were are taken out. If only the size was changed, only the size is
    // applied, and fragments with different fonts keep them.
    RemoveEqualCharAttrs(edited, shown.chars);
    ApplyFont(doc, *shown.fragment, edited);
    if (select)
        Select(doc, ranges);
}

void TRevealPanelModel::EditParagraphs(TDoc &doc, const TRangeList &ranges, bool select) const
{
    TShownFormat shown(doc, ranges);
    TParAttrs edited = shown.pars;
    if (!ShowParagraphFormatDialog(edited, 0, 0) || ParAttrsEqual(edited, shown.pars))
        return;
    // As in EditFont, only the fields changed in the dialog remain to be applied.
    RemoveEqualParFields(edited, shown.pars);
    ApplyParagraphs(doc, *shown.fragment, edited);
    if (select)
        Select(doc, ranges);
}

void TRevealPanelModel::EditLanguage(TDoc &doc, const TRangeList &ranges) const
{
    if (!ChooseLanguage)
        return;
    TShownFormat shown(doc, ranges);
    int32_t language = shown.chars[caLanguage];
    if (!ChooseLanguage(language) || language == shown.chars[caLanguage])
        return;
    // Everything is unset before the language is filled in, so the request changes no other
    // character attribute.
    TCharAttrs change;
    ClearCharAttrs(change);
    change[caLanguage] = language;
    ApplyFont(doc, *shown.fragment, change);
}

// The style command runs on the fragment; the selection before it comes back.
void TRevealPanelModel::ChooseStyle(TDoc &doc, const TRangeList &ranges) const
{
    if (!ExecuteCommand)
        return;
    const TRangeList before = RangesOf(doc.Selection());
    const TTextPos caret = doc.Caret;
    Select(doc, ranges);
    ExecuteCommand(kCmdStyle9300);
    Select(doc, before);
    // Select can move the caret to the start of the ranges, so the caret is restored last.
    doc.Caret = caret;
}

// The link under fragment i's differences says "Apply the above formatting to the
// fragment #j": fragment i's formatting goes to the other one.
void TRevealPanelModel::ApplyToOtherFragment(TDoc &doc, int32_t side) const
{
    const TBoardMemories &memory = BoardMemoriesOf(doc);
    // The side is 1 or 2 and is used as an index below, so other values stop here, as does a
    // comparison that has no result yet.
    if (memory.compareState != csResult || (side != 1 && side != 2))
        return;
    // Side 1 reads from fragment 0 and writes to fragment 1 (2 - 1); side 2 reads from fragment 1
    // and writes to fragment 0 (2 - 2).
    const TRangeList &target = memory.comparedFragments[size_t(2 - side)];
    TShownFormat source(doc, memory.comparedFragments[size_t(side - 1)]);
    TShownFormat mine(doc, target);
    TCharAttrs chars = source.chars;
    // The character style and the language stay with the target; only the look is carried over.
    chars[caCharStyle] = kUnsetCharAttr;
    chars[caLanguage] = kUnsetCharAttr;
    RemoveEqualCharAttrs(chars, mine.chars);
    TParAttrs pars = source.pars;
    // This clears a run of consecutive fields, so it depends on the order of the pf constants: a
    // field added between these two is cleared as well.
    for (int field = pfList; field <= pfCollapsed; ++field)
        ClearParAttr(pars, field);
    RemoveEqualParFields(pars, mine.pars);
    // Each half is sent only if a difference is left, so equal fragments cause no request.
    if (!IsCharAttrsEmpty(chars))
        ApplyFont(doc, *mine.fragment, chars);
    if (!IsParAttrsEmpty(pars))
        ApplyParagraphs(doc, *mine.fragment, pars);
    Select(doc, target);
}

// Returns a message for the user, or an empty string when there is nothing to say. The key matters
// only to the expand and collapse links.
QString TRevealPanelModel::Click(TDoc &doc, int32_t number, int32_t second, const QString &key)
{
    if (number >= 0 && number <= kLastGroupLink) {
        // Flips the bit of one group: link 3 toggles the value 8. The mask is cast to one byte, so
        // a group number above 7 would have no effect.
        ExpandedGroups() ^= uint8_t(1 << number);
        return {};
    }
    TBoardMemories &memory = BoardMemoriesOf(doc);
    switch (number) {
    case kRevealLinkDirectOnly:
        ToggleFlag(kFlagRevealDirectOnly);
        return {};
    case kRevealLinkExpand:
        // The key, not the link number, is remembered, and it is kept with the document rather
        // than in the options.
        memory.revealExpandedKeys.insert(key);
        return {};
    case kRevealLinkCollapse:
        memory.revealExpandedKeys.erase(key);
        return {};
    case kRevealLinkCompareOk:
        // False means that the selection was not accepted as the second one to compare, and this
        // is the one case that returns a message.
        if (!RecordComparedFragment(doc))
            return QStringLiteral(
                "Please make a selection different from the first recorded selection.");
        return {};
    case kRevealLinkCompareEnd:
        memory.compareState = csNone;
        return {};
    case kRevealLinkCompareApply:
        ApplyToOtherFragment(doc, second);
        return {};
    case kRevealLinkCursorStyle:
    case kRevealLinkUnusedStyle:
    case kRevealLinkFontStyle:
    case kRevealLinkParStyle:
        // The style index dates from the last Build, and styles may have been deleted since, so it
        // is checked against the current count.
        if (second >= 0 && second < doc.Styles().Count())
            EditPanelStyle(doc, second, false);
        return {};
    case kRevealLinkDeleteStyle:
        if (second >= 0 && second < doc.Styles().Count())
            DeletePanelStyle(doc, second);
        return {};
    case kRevealLinkDeleteUnusedStyles:
        DeleteUnusedStyles(doc);
        return {};
    case kRevealLinkShapes:
        SelectPictures(doc, report_.Shapes);
        return {};
    case kRevealLinkShape:
        SelectPictures(doc, {static_cast<ObjectHandle>(second)});
        return {};
    default:
        break;
    }
    // The links from here on act on text, and without ranges the click does nothing.
    const TRangeList *ranges = Fragment(number, second);
    if (ranges == nullptr)
        return {};
    const TRangeList fragment = *ranges; // the actions rebuild nothing, but keep a copy
    switch (number) {
    case kRevealLinkCommonFont:
        // The common links pass false, so the selection stays where it is; links to one fragment
        // pass true and select what was changed.
        EditFont(doc, fragment, false);
        break;
    case kRevealLinkFontOfFragment:
    case kRevealLinkFontOfStylePars:
    case kRevealLinkFontOfRange:
        EditFont(doc, fragment, true);
        break;
    case kRevealLinkCommonPar:
        EditParagraphs(doc, fragment, false);
        break;
    case kRevealLinkParOfFragment:
    case kRevealLinkParOfStylePars:
    case kRevealLinkParOfRange:
        EditParagraphs(doc, fragment, true);
        break;
    case kRevealLinkLanguage:
    case kRevealLinkLanguageOfFragment:
    case kRevealLinkLanguageOfRange:
        EditLanguage(doc, fragment);
        break;
    case kRevealLinkFragmentStyle:
    case kRevealLinkRangeStyle:
        ChooseStyle(doc, fragment);
        break;
    case kRevealLinkSelectFragment:
    case kRevealLinkRange:
    case kRevealLinkStylePars:
        Select(doc, fragment);
        break;
    case kRevealLinkRemoveFont:
    case kRevealLinkRemoveFontOfRange:
        RemoveDirectFormatting(doc, fragment, false);
        break;
    case kRevealLinkRemovePar:
    case kRevealLinkRemoveParOfRange:
        RemoveDirectFormatting(doc, fragment, true);
        break;
    case kRevealLinkIncludeFont:
    case kRevealLinkIncludePar:
        IncludeInStyles(doc, fragment, number == kRevealLinkIncludePar);
        break;
    default:
        // Object links reach the default case because their numbers vary.
        if (IsObjectLink(number))
            Select(doc, fragment);
    }
    return {};
}

// Previews the ranges of links that lead to a place in the document. Moving to another kind of
// link, or to one without ranges, ends the preview.
void TRevealPanelModel::Hover(TDoc &doc, int32_t number, int32_t second)
{
    const bool shows = number == kRevealLinkSelectFragment || number == kRevealLinkStylePars ||
                       number == kRevealLinkRange || IsObjectLink(number);
    const TRangeList *ranges = shows ? Fragment(number, second) : nullptr;
    if (ranges == nullptr || ranges->empty()) {
        if (HoverPreviewActive(doc))
            EndHighlightRestore(doc);
        return;
    }
    std::unique_ptr<TCompoundFragment> fragment = FragmentOf(*ranges);
    ShowHighlight(doc, fragment.get(), ranges->front(), false);
    ReleaseFragment(std::move(fragment));
}

namespace {

// The ranges cut at paragraph ends, grouped by the style of their paragraph.
std::map<int32_t, TRangeList> RangesByStyle(TDoc &doc, const TRangeList &ranges)
{
    // A range from paragraph 2, offset 5 to paragraph 4, offset 3 gives three pieces: 5 to the end
    // of paragraph 2, the whole of 3, and 0 to 3 of 4. Each piece lies within one paragraph, so it
    // has exactly one style. Pieces of the same style are collected even if they are not adjacent.
    std::map<int32_t, TRangeList> groups;
    for (const TTextRange &range : ranges)
        for (int32_t par = range.Start.Par; par <= range.End.Par; ++par) {
            const TPar &paragraph = *doc.ParagraphAt(par);
            TTextRange piece{};
            MakeRange(par, par == range.Start.Par ? range.Start.Offset : 0, par,
                      par == range.End.Par ? range.End.Offset : paragraph.Length(), piece);
            groups[paragraph.Attrs().Style].push_back(piece);
        }
    return groups;
}

// A style's format as direct formatting compares with it: what says where a paragraph
// stands rather than how it looks is left out.
void StyleFormat(const TStyle &style, TCharAttrs &chars, TParAttrs &pars)
{
    // Fields are cleared after resolving, as the resolved format may fill them. IncludeInStyles
    // clears the same fields on its side, so they never count as a difference.
    ResolveStyleFormat(style, &chars, &pars, 0);
    chars[caLanguage] = kUnsetCharAttr;
    chars[caCharStyle] = kUnsetCharAttr;
    for (int field : {pfStyle, pfList, pfListLevel, pfInTable, pfCollapsed})
        ClearParAttr(pars, field);
}

} // namespace

// Works by applying the values of each paragraph's style to its pieces, rather than by clearing
// attributes. The pars flag picks the paragraph or the character half of the format.
void TRevealPanelModel::RemoveDirectFormatting(TDoc &doc, const TRangeList &ranges, bool pars) const
{
    for (const auto &[style, pieces] : RangesByStyle(doc, ranges)) {
        // A paragraph may carry a style number outside the list; its pieces are skipped, as
        // indexing with it would go out of bounds.
        if (style < 0 || style >= doc.Styles().Count())
            continue;
        TCharAttrs styleChars;
        TParAttrs styleParAttrs;
        StyleFormat(doc.Styles()[style], styleChars, styleParAttrs);
        std::unique_ptr<TCompoundFragment> fragment = FragmentOf(pieces);
        if (pars)
            ApplyParagraphs(doc, *fragment, styleParAttrs);
        else
            ApplyFont(doc, *fragment, styleChars);
        ReleaseFragment(std::move(fragment));
    }
    Select(doc, ranges);
}

// Moves direct formatting into the styles: what the pieces of one style have in common, and the
// style does not already say, is laid over that style. Formatting that differs among the pieces is
// not common to them and stays out.
void TRevealPanelModel::IncludeInStyles(TDoc &doc, const TRangeList &ranges, bool pars) const
{
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    for (const auto &[style, pieces] : RangesByStyle(doc, ranges)) {
        if (style < 0 || style >= info->Styles.Count())
            continue;
        TCharAttrs styleChars;
        TParAttrs styleParAttrs;
        // The comparison reads the document's style, while the change goes into the list held by
        // info, which Perform hands over at the end.
        StyleFormat(doc.Styles()[style], styleChars, styleParAttrs);
        TShownFormat shown(doc, pieces);
        TStyle &target = info->Styles[style];
        if (pars) {
            TParAttrs direct = shown.pars;
            for (int field : {pfStyle, pfList, pfListLevel, pfInTable, pfCollapsed})
                ClearParAttr(direct, field);
            // Only what departs from the style is left, so the overlay does not write values the
            // style already resolves to into its own record.
            RemoveEqualParFields(direct, styleParAttrs);
            OverlayParFields(target.ParAttrs, direct);
        } else {
            TCharAttrs direct = shown.chars;
            direct[caLanguage] = kUnsetCharAttr;
            direct[caCharStyle] = kUnsetCharAttr;
            RemoveEqualCharAttrs(direct, styleChars);
            OverlayCharAttrs(target.CharAttrs, direct);
        }
        // Here the call lists a style that was edited and remains; an actual deletion needs
        // DeleteStyle as well, as in DeleteUnusedStyles.
        info->RecordStyleRemoval(style);
    }
    // If no piece had a valid style, nothing was listed and info is dropped without a request.
    if (info->ListedStyles.empty())
        return;
    Perform(doc, TApplyStyleListInfoRequest{std::move(info)});
}

void TRevealPanelModel::DeleteUnusedStyles(TDoc &doc) const
{
    std::vector<int32_t> unused = report_.UnusedStyles;
    // The list may be older than the document, so indexes past the end are dropped. Style 0 and
    // styles that are not the user's own are kept from deletion.
    std::erase_if(unused, [&doc](int32_t style) {
        return style <= 0 || style >= doc.Styles().Count() ||
               doc.Styles()[style].BuiltInId != kUserStyleId;
    });
    if (unused.empty())
        return;
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    // The styles are recorded before any is deleted, while the indexes still match the document.
    for (int32_t style : unused)
        info->RecordStyleRemoval(style);
    // Deleting from the highest index down keeps the rest correct: with 3 and 5, removing 3 first
    // would turn 5 into 4.
    std::sort(unused.begin(), unused.end(), std::greater<>());
    for (int32_t style : unused)
        info->Styles.DeleteStyle(style);
    Perform(doc, TApplyStyleListInfoRequest{std::move(info)});
}

void TRevealPanelModel::SelectPictures(TDoc &doc, std::vector<ObjectHandle> shapes) const
{
    if (shapes.empty())
        return;
    // The shapes are stored before the command runs, since the command gets no argument that names
    // them. Without a command callback they are still stored.
    doc.SelectedShapes = std::move(shapes);
    if (ExecuteCommand)
        ExecuteCommand(kCmdSelectPicture);
}
