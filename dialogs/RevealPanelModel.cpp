/*
 * Holds the report behind a panel of numbered links and carries out what those links do. Build
 * stores a report made from the current options; Hint, Click and Hover then turn a link number and
 * a second index into document ranges through Fragment. Clicks either flip view settings, change
 * the document's compare and expansion state, or edit and select the ranges found. View settings
 * live in the application options and the rest in the document's board memories. Click does not
 * rebuild the report, so a changed setting shows only after another Build.
 */
#include "dialogs/RevealPanelModel.h"

#include "dialogs/FormatDialogs.h"
#include "document/DocSelection.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionFormats.h"
#include "document/SelectionQueries.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TStyle.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/TemporaryHighlight.h"
#include "foundation/GuiColorScheme.h"
#include "foundation/TOptionsHolder.h"
#include "proofing/TSpellcheckManager.h"
#include "sideboard/BoardMemories.h"
#include "sideboard/PanelShadeColor.h"
#include "sideboard/RevealWriter.h"

namespace {

constexpr int32_t kLastGroupLink = rgBrokenLinks;
constexpr int32_t kObjectLinksEnd = 2000;
constexpr int32_t kFieldLinksEnd = 4000;
constexpr int32_t kLanguageHelpContext = 16000;

// The end is exclusive, so neighbouring link ranges can share a boundary without overlapping.
bool InRange(int32_t number, int32_t first, int32_t end)
{
    return number >= first && number < end;
}

// Object and field links are whole number ranges, not single constants, which is why the switches
// below test for them separately from their cases.
bool IsObjectLink(int32_t number)
{
    return InRange(number, kRevealLinkObject, kObjectLinksEnd) ||
           InRange(number, kRevealLinkField, kFieldLinksEnd);
}

// A null list counts as one range, so Hint can pass on the result of Fragment unchecked.
QString Plural(const TRangeList *ranges, const char *one, const char *several)
{
    return QString::fromUtf8(ranges && ranges->size() > 1 ? several : one);
}

// Gathered over the ranges: what they have in common.
struct TShownFormat
{
    // Builds the fragment first, because the span and both format queries are taken from it. The
    // object owns the fragment until its destructor hands it to ReleaseFragment, so the edit
    // methods can return early without cleaning up.
    TShownFormat(TDoc &doc, const TRangeList &ranges) : fragment(FragmentOf(ranges))
    {
        GetFragmentSpan(*fragment, span);
        GetCommonCharFormat(doc, fragment.get(), span, chars);
        GetCommonParFormat(doc, fragment.get(), span, pars);
    }
    ~TShownFormat() { ReleaseFragment(std::move(fragment)); }

    std::unique_ptr<TCompoundFragment> fragment;
    TTextRange span{};
    TCharAttrs chars{};
    TParAttrs pars{};
};

// The change is taken by value because its address goes to the operation; the caller's attributes
// stay as they were whatever the handler does with them.
void ApplyFont(TDoc &doc, TCompoundFragment &fragment, TCharAttrs change)
{
    uint8_t flags = 0;
    PerformWith4Args(doc, ocFormatFont, &fragment, nullptr, &change, &flags);
}

void ApplyParagraphs(TDoc &doc, TCompoundFragment &fragment, TParAttrs change)
{
    PerformWith3Args(doc, ocFormatParagraphs, &fragment, nullptr, &change);
}

// Returns a reference into the application options, one bit a group, so assigning to the result
// changes the stored setting directly and for every document.
uint8_t &ExpandedGroups()
{
    return GetOptionsHolder().General.CBCats[kRevealGroupsByte];
}

void ToggleFlag(int32_t bit)
{
    GetOptionsHolder().General.Flags ^= bit;
}

} // namespace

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
    // The manager is fetched on each call instead of being captured, so a missing manager simply
    // means no spellchecker for the language.
    settings.HasSpellchecker = [](int32_t language) {
        TSpellcheckManager *manager = GetSpellcheckManager();
        return manager != nullptr && manager->HasSpellchecker(language);
    };
    return settings;
}

// Replaces the whole report, so pointers obtained earlier from Fragment must not be used after
// this.
void TRevealPanelModel::Build(TDoc &doc)
{
    report_ = BuildRevealReport(doc, CurrentSettings());
}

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

// Finds the ranges a link stands for, or nullptr when it has none. Common links take the report's
// whole scope, object links are looked up by their number, and the rest use second as an index
// into the report's fragments. The pointer leads into report_, which keeps ownership.
const TRangeList *TRevealPanelModel::Fragment(int32_t number, int32_t second) const
{
    if (number == kRevealLinkCommonFont || number == kRevealLinkCommonPar ||
        number == kRevealLinkLanguage)
        return report_.Scope.empty() ? nullptr : &report_.Scope;
    if (IsObjectLink(number)) {
        auto found = report_.Objects.find(number);
        return found == report_.Objects.end() ? nullptr : &found->second;
    }
    // The negative test must come first: cast to size_t, -1 would become a huge index.
    if (second < 0 || size_t(second) >= report_.Fragments.size())
        return nullptr;
    return &report_.Fragments[size_t(second)];
}

QString TRevealPanelModel::Hint(int32_t number, int32_t second) const
{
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
    // Object links are tested after the switch, since their numbers cover ranges that cannot be
    // listed as cases.
    if (IsObjectLink(number))
        return Plural(ranges, "Click to select object in the document",
                      "Click to select objects in the document");
    return {};
}

// Makes the ranges the document's selection, puts the caret at the start of the first and scrolls
// there. An empty list changes nothing.
void TRevealPanelModel::Select(TDoc &doc, const TRangeList &ranges) const
{
    if (ranges.empty())
        return;
    DocSelection selection(doc);
    // When the ranges are selected already, nothing is assigned again: a running hover preview is
    // ended, and without one the view just scrolls back to the selection.
    if (SameRanges(RangesOf(doc.Selection()), ranges)) {
        if (HoverPreviewActive(doc))
            EndHighlight(doc, false);
        else
            selection.ScrollSelectionIntoView();
        return;
    }
    // The preview has to end before the new selection is assigned, so that its highlight is not
    // left active over it.
    if (HoverPreviewActive(doc))
        EndHighlight(doc, false);
    std::unique_ptr<TCompoundFragment> fragment = FragmentOf(ranges);
    doc.Selection().Assign(*fragment);
    ReleaseFragment(std::move(fragment));
    // The caret is set before UpdateSelectionState, so the state is worked out from the new caret
    // and selection together.
    doc.Caret = ranges.front().Start;
    selection.UpdateSelectionState();
    selection.ScrollSelectionIntoView();
}

// Opens the font dialog on what the ranges have in common and applies only the difference.
// Cancelling, or confirming without a change, performs no operation and leaves the selection
// alone.
void TRevealPanelModel::EditFont(TDoc &doc, const TRangeList &ranges, bool select) const
{
    TShownFormat shown(doc, ranges);
    TCharAttrs edited = shown.chars;
    if (!ShowFontFormatDialog(edited, 0, 0) || CharAttrsEqual(edited, shown.chars))
        return;
    // Drops what the dialog left as it was. If only bold was changed, only bold is applied, and
    // attributes that differ between the ranges keep their separate values.
    RemoveEqualCharAttrs(edited, shown.chars);
    ApplyFont(doc, *shown.fragment, edited);
    if (select)
        Select(doc, ranges);
}

// Works as EditFont does, with the paragraph dialog and paragraph attributes.
void TRevealPanelModel::EditParagraphs(TDoc &doc, const TRangeList &ranges, bool select) const
{
    TShownFormat shown(doc, ranges);
    TParAttrs edited = shown.pars;
    if (!ShowParagraphFormatDialog(edited, 0, 0) || ParAttrsEqual(edited, shown.pars))
        return;
    RemoveEqualParFields(edited, shown.pars);
    ApplyParagraphs(doc, *shown.fragment, edited);
    if (select)
        Select(doc, ranges);
}

void TRevealPanelModel::EditLanguage(TDoc &doc, const TRangeList &ranges) const
{
    // The chooser is a callback that may be unset; the link then does nothing.
    if (!ChooseLanguage)
        return;
    TShownFormat shown(doc, ranges);
    int32_t language = shown.chars[caLanguage];
    if (!ChooseLanguage(language) || language == shown.chars[caLanguage])
        return;
    // Starting from a cleared set means the operation carries the language alone and leaves the
    // other character attributes as they are.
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
    // Both are copied before Select, which overwrites the selection and the caret.
    const TRangeList before = RangesOf(doc.Selection());
    const TTextPos caret = doc.Caret;
    Select(doc, ranges);
    ExecuteCommand(kCmdStyle9300);
    Select(doc, before);
    // Comes last because Select moves the caret to the start of the first range.
    doc.Caret = caret;
}

// The link under fragment i's differences says "Apply the above formatting to the
// fragment #j": fragment i's formatting goes to the other one.
void TRevealPanelModel::ApplyToOtherFragment(TDoc &doc, int32_t side) const
{
    const TBoardMemories &memory = BoardMemoriesOf(doc);
    // Both fragments are recorded only in the result state, and side must be 1 or 2 for the index
    // sums below to stay within the pair.
    if (memory.compareState != csResult || (side != 1 && side != 2))
        return;
    // The other fragment's index is 2 - side: side 1 gives index 1 and side 2 gives index 0, while
    // the source is at side - 1.
    const TRangeList &target = memory.comparedFragments[size_t(2 - side)];
    TShownFormat source(doc, memory.comparedFragments[size_t(side - 1)]);
    TShownFormat mine(doc, target);
    TCharAttrs chars = source.chars;
    // The character style and the language are taken out of the transfer, so the target keeps its
    // own.
    chars[caCharStyle] = kUnsetCharAttr;
    chars[caLanguage] = kUnsetCharAttr;
    RemoveEqualCharAttrs(chars, mine.chars);
    TParAttrs pars = source.pars;
    // Every field from pfList up to and including pfCollapsed is left out as well; the loop
    // depends on the order of these enum values.
    for (int field = pfList; field <= pfCollapsed; ++field)
        ClearParAttr(pars, field);
    RemoveEqualParFields(pars, mine.pars);
    // After the equal attributes are removed nothing may be left, and then no operation is
    // performed for that half.
    if (!IsCharAttrsEmpty(chars))
        ApplyFont(doc, *mine.fragment, chars);
    if (!IsParAttrsEmpty(pars))
        ApplyParagraphs(doc, *mine.fragment, pars);
    Select(doc, target);
}

// Carries out a link. The result is a message for the user, empty when there is nothing to say.
// Settings and compare links are handled first, as they need no ranges; the remaining links act on
// what Fragment returns.
QString TRevealPanelModel::Click(TDoc &doc, int32_t number, int32_t second, const QString &key)
{
    if (number >= 0 && number <= kLastGroupLink) {
        // The group number is the bit number: link 3 flips 1 << 3 = 8, so one click opens the
        // group and the next closes it.
        ExpandedGroups() ^= uint8_t(1 << number);
        return {};
    }
    TBoardMemories &memory = BoardMemoriesOf(doc);
    switch (number) {
    case kRevealLinkDirectOnly:
        ToggleFlag(kFlagRevealDirectOnly);
        return {};
    case kRevealLinkExpand:
        // These keys are kept with the document, unlike the group bits, which are shared through
        // the options.
        memory.revealExpandedKeys.insert(key);
        return {};
    case kRevealLinkCollapse:
        memory.revealExpandedKeys.erase(key);
        return {};
    case kRevealLinkCompareOk:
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
    default:
        break;
    }
    const TRangeList *ranges = Fragment(number, second);
    if (ranges == nullptr)
        return {};
    const TRangeList fragment = *ranges; // the actions rebuild nothing, but keep a copy
    switch (number) {
    case kRevealLinkCommonFont:
        // The links for the common format pass false, so the user's selection stays as it is;
        // links to a particular fragment select it after the change.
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
    default:
        if (IsObjectLink(number))
            Select(doc, fragment);
    }
    return {};
}

// Previews the ranges of links that lead to a place in the document. Call it for links without a
// preview too, since that is what removes the previous highlight.
void TRevealPanelModel::Hover(TDoc &doc, int32_t number, int32_t second)
{
    const bool shows = number == kRevealLinkSelectFragment || number == kRevealLinkStylePars ||
                       number == kRevealLinkRange || IsObjectLink(number);
    const TRangeList *ranges = shows ? Fragment(number, second) : nullptr;
    if (ranges == nullptr || ranges->empty()) {
        // Moving to a link with nothing to show ends the preview through EndHighlightRestore,
        // whereas a click in Select ends it through EndHighlight.
        if (HoverPreviewActive(doc))
            EndHighlightRestore(doc);
        return;
    }
    std::unique_ptr<TCompoundFragment> fragment = FragmentOf(*ranges);
    ShowHighlight(doc, fragment.get(), ranges->front(), false);
    ReleaseFragment(std::move(fragment));
}
