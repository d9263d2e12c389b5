// The formatting report: the frame around the groups, the scope it covers and the state of
// the comparison tool.
#include "sideboard/reveal/RevealReport.h"

#include "document/FormattingReport.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "editing/SimilarFormatting.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/reveal/RevealParts.h"

using namespace hyper;

namespace {

constexpr QStringView kGroupSeparator = u"\r\x11\r";

// Finds the slot that holds the story being edited and lets its index tell footer from header. The
// caller must make sure a story is being edited: an empty slot holds kNoHandle, so without one the
// first empty slot would match. A handle found in no section counts as a header.
bool EditsFooter(const TDoc &doc)
{
    for (const TSection *section : doc.Sections())
        for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot)
            if (section->HeaderFooter[slot] == doc.EditedHeaderFooter)
                return IsFooterSlot(slot);
    return false;
}

// One character either side of the caret, within its paragraph.
std::unique_ptr<TCompoundFragment> CaretScope(const TDoc &doc)
{
    const TTextPos caret = doc.Caret;
    const int32_t length = doc.ParagraphAt(caret.Par)->Length();
    // Both ends are clamped to the paragraph. With a length of 5, a caret at 0 gives 0 to 1, at 3
    // gives 2 to 4 and at 5 gives 4 to 5; an empty paragraph gives 0 to 0.
    const int32_t start = caret.Offset > 0 ? caret.Offset - 1 : 0;
    const int32_t end = std::min(length, caret.Offset + 1);
    return FragmentFromRange({{caret.Par, start}, {caret.Par, end}});
}

// Relies on the order of the scope kinds: everything up to rsFooter covers whole stories. The
// caller owns the result and hands it back with ReleaseFragment, which is why the selection is
// cloned and not lent.
std::unique_ptr<TCompoundFragment> MakeScope(TDoc &doc, int32_t kind)
{
    if (kind <= rsFooter) {
        std::unique_ptr<TCompoundFragment> whole = AcquireFragment();
        MakeStoriesFragment(doc, *whole);
        DocSelection(doc).ExcludeCollapsedText(*whole);
        return whole;
    }
    if (kind == rsSelection)
        return CloneFragment(doc.Selection());
    return CaretScope(doc);
}

void AppendGroups(TRevealWriter &writer, const TRevealScopeFacts &scope)
{
    QString &out = writer.Out();
    // Stops at rgObjects; the later group values get no heading from this loop.
    for (int32_t group = rgFont; group <= rgObjects; ++group) {
        if (!out.isEmpty())
            out += QChar(kLineBreak);
        out += kGroupSeparator;
        // The group titles follow one another in group order.
        writer.GroupHeading(group, kTextFontFormatting + group);
        // A collapsed group leaves just its heading, and none of its body is worked out.
        if (!writer.Expanded(group))
            continue;
        out += QChar(kLineBreak);
        if (group == rgFont || group == rgParagraph)
            AppendFormatGroup(writer, scope, group == rgParagraph);
        else if (group == rgStyles)
            AppendStylesGroup(writer, scope);
        else if (group == rgLanguage)
            AppendLanguageGroup(writer);
        else
            AppendObjectsGroup(writer, scope);
    }
}

void AppendReport(TRevealWriter &writer)
{
    TDoc &doc = writer.Doc();
    const TRevealSettings &settings = writer.Settings();
    const int32_t kind = writer.Report().ScopeKind;
    // Only the selection and caret scopes can end here. The report's Scope then stays empty and
    // the kept analysis is left as it was.
    if (kind > rsFooter && IsTableRowEndSelected(doc)) {
        writer.Template(kTextTheFormattingInformationIsUnavailableBecause,
                        {TRevealWriter::Filled(kTextTheSelectedFragmentInTheActive)});
        return;
    }
    std::unique_ptr<TCompoundFragment> fragment = MakeScope(doc, kind);
    // Copies the ranges, because the report outlives the fragment, which is released at the end.
    writer.Report().Scope = RangesOf(*fragment);
    // The analysis kept for the same fragment was made for the other option.
    TBoardMemories &memory = BoardMemoriesOf(doc);
    // The comparison needs the option of the previous report, so it comes before the new one is
    // stored, and both come before the formatting is collected.
    if (memory.revealDirectOnly != settings.DirectOnly)
        ForgetReportedFragment(doc);
    memory.revealDirectOnly = settings.DirectOnly;
    CollectSimilarlyFormatted(
        doc, *fragment,
        {.ActualFormat = kind <= rsFooter, .StyleDifferences = settings.DirectOnly});
    // Holds a reference to the fragment, so the fragment may be released only after the groups are
    // written.
    TRevealScopeFacts scope{*fragment, HasSelection(doc),
                            CollectStylesOfFragment(doc, *fragment, true)};
    QString &out = writer.Out();
    out += QChar(kLineBreak);
    out += MakeHyperLinkMarkup(kRevealLinkDirectOnly,
                               QString(QChar(settings.DirectOnly ? kChecked : kUnchecked)));
    writer.Template(kTextReportOnlyDirectFormattingIE);
    AppendGroups(writer, scope);
    out += QChar(kLineBreak);
    out += QChar(kLineBreak);
    ReleaseFragment(std::move(fragment));
}

} // namespace

// The result is also an offset: TRevealWriter::Variant adds it to a text id to choose the wording
// for the scope. Renumbering the kinds would therefore change the texts.
int32_t RevealScopeKind(TDoc &doc, bool wholeDocument)
{
    if (wholeDocument) {
        if (doc.EditedHeaderFooter == kNoHandle)
            return rsDocument;
        return EditsFooter(doc) ? rsFooter : rsHeader;
    }
    return HasSelection(doc) ? rsSelection : rsCursor;
}

TRevealReport BuildRevealReport(TDoc &doc, const TRevealSettings &settings)
{
    TRevealReport report;
    // Set before any writing, since the writer reads the scope kind from the report.
    report.ScopeKind = RevealScopeKind(doc, settings.WholeDocument);
    TRevealWriter writer(doc, settings, report);
    if (BoardMemoriesOf(doc).compareState == csNone)
        AppendReport(writer);
    else
        AppendCompareTool(writer);
    return report;
}

// Moves the tool one step, from csFirst to csSecond or from csSecond to csResult. In csNone and
// csResult it records nothing and returns false.
bool RecordComparedFragment(TDoc &doc)
{
    TBoardMemories &memory = BoardMemoriesOf(doc);
    const TRangeList selection = RangesOf(doc.Selection());
    if (memory.compareState == csFirst) {
        memory.comparedFragments[0] = selection;
        memory.compareState = csSecond;
        return true;
    }
    // Refusing an equal second selection leaves the state at csSecond, so another one can still be
    // recorded.
    if (memory.compareState != csSecond || SameRanges(selection, memory.comparedFragments[0]))
        return false;
    memory.comparedFragments[1] = selection;
    memory.compareState = csResult;
    return true;
}

void StartComparingFormatting(TDoc &doc)
{
    TBoardMemories &memory = BoardMemoriesOf(doc);
    const TCompoundFragment &selection = doc.Selection();
    // Starting again while a fragment is awaited goes back to csFirst, whatever is selected.
    const bool idle = memory.compareState == csNone || memory.compareState == csResult;
    // From an idle state, one range leads to csSecond and two lead to csResult, while three or no
    // selection lead to csFirst.
    if (!idle || !HasSelection(doc) || selection.Count() > 2) {
        memory.compareState = csFirst;
        return;
    }
    memory.comparedFragments[0] = {*selection.GetRange(0)};
    if (selection.Count() == 2) {
        memory.comparedFragments[1] = {*selection.Active()};
        memory.compareState = csResult;
        return;
    }
    memory.compareState = csSecond;
    doc.Caret = selection.GetRange(0)->Start;
}
