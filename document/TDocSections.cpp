// Which section holds a paragraph or a page, section ranges and page-setup groups, and the
// section formats and "Apply to" choices the page and section dialogs start from.
#include "document/DocumentLayout.h"
#include "document/PageQueries.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/FieldRoutines.h"
#include "foundation/ScreenUnits.h"

#include <algorithm>

namespace {

const char16_t *ApplyToText(TApplyTo choice)
{
    // The choice is used directly as the index, so the strings must stay in the order of the
    // TApplyTo values.
    static const char16_t *const texts[] = {u"Whole document", u"This point forward",
                                            u"Selected text", u"This section",
                                            u"Selected sections"};
    return texts[choice];
}

bool HoldsPar(const TSection &section, int32_t par)
{
    // Both ends are inclusive. The range 0 to -1 of an emptied section therefore holds no
    // paragraph.
    return section.FirstPar <= par && par <= section.LastPar;
}

void AddDistinct(std::vector<TSection *> &sections, TSection *section)
{
    // Keeps the order in which sections were first met, which GetSelectionSectionFormat relies on
    // when it takes the first as its base.
    if (std::find(sections.begin(), sections.end(), section) == sections.end())
        sections.push_back(section);
}

} // namespace

void TDoc::UpdateSectionRanges()
{
    if (!StateFlag(sfSectionRangesStale))
        return;
    // Cleared before the work, not after: RefreshPageMetrics at the end comes back here through
    // SectionOfPar, and a flag still set would make that recursion endless.
    SetStateFlag(sfSectionRangesStale, false);
    for (TSection *section : sections_) { // a section whose break is gone holds nothing
        section->FirstPar = 0;
        section->LastPar = -1;
    }
    int32_t first = 0;
    int32_t index = 0;
    // A document with one section needs no scan; the code after the loop gives it all paragraphs.
    for (int32_t i = 0; sections_.size() > 1 && i < MainCount(); ++i) {
        const TPar &par = *pars_[i];
        if (par.LastChar() != kSectionBreakChar)
            continue;
        TSection *section = Section(par.GetSectionAtEnd());
        // A break whose section is not found does not move first, so its paragraphs fall to the
        // next section that is found.
        if (!section)
            continue;
        section->FirstPar = first;
        section->LastPar = i;
        section->Index = index++;
        first = i + 1;
    }
    // The final section has no break paragraph and takes what remains. With 10 paragraphs and
    // breaks at 3 and 6, the ranges are 0-3, 4-6 and 7-9, with indexes 0, 1 and 2.
    TSection *last = sections_.back();
    last->FirstPar = first;
    last->LastPar = MainCount() - 1;
    last->Index = index;
    // An undone deletion lists its sections again at the front, so the list is put back in
    // text order (in place: callers hold it), as writers and dialogs find a section's
    // neighbours by its index. A section that holds nothing keeps its place before the last.
    std::stable_sort(sections_.begin(), sections_.end(),
                     [last = last->LastPar](const TSection *a, const TSection *b) {
                         // An empty section is compared as if it ended where the final one does.
                         // The two then tie, and the stable sort leaves the empty one in front as
                         // before.
                         return (a->LastPar < 0 ? last : a->LastPar) <
                                (b->LastPar < 0 ? last : b->LastPar);
                     });
    // A second list, ordered by first paragraph, serves the binary search in MainSectionOf. It
    // must be ready before the metrics are refreshed, because that looks up the caret's section.
    sortedSections_ = sections_;
    std::stable_sort(
        sortedSections_.begin(), sortedSections_.end(),
        [](const TSection *a, const TSection *b) { return a->FirstPar < b->FirstPar; });
    RefreshPageMetrics();
}

// The section whose main-text range holds par; nullptr when none does.
TSection *TDoc::MainSectionOf(int32_t par) const
{
    // Finds the first section that starts after par, so the one wanted lies before it. For par 5
    // in 0-3, 4-6, 7-9 this is 7-9, and one step back gives 4-6.
    auto after = std::upper_bound(sortedSections_.begin(), sortedSections_.end(), par,
                                  [](int32_t p, const TSection *s) { return p < s->FirstPar; });
    while (after != sortedSections_.begin()) {
        TSection *candidate = *--after;
        // Empty sections all start at 0 and can stand behind the real first section, so they are
        // stepped over. The first section that is not empty decides the result.
        if (candidate->LastPar >= candidate->FirstPar)
            return HoldsPar(*candidate, par) ? candidate : nullptr;
    }
    return nullptr;
}

TSection *TDoc::SectionEndedBy(int32_t i) const
{
    const TPar *par = ParagraphAt(i);
    return par ? Section(par->GetSectionAtEnd()) : nullptr;
}

TSection *TDoc::SectionOfPar(int32_t i)
{
    // The ranges come first because refitting the columns walks from section to section by them.
    UpdateSectionRanges();
    if (StateFlag(sfColumnWidthsStale)) {
        SetStateFlag(sfColumnWidthsStale, false);
        RefitColumnWidths();
    }
    TStoryPart story = StoryOfPar(i);
    // Note paragraphs lie in no section's range, so i is replaced by a main-text paragraph: the
    // last one where notes are gathered at the end of the text, otherwise the one where the note's
    // field starts.
    if (story == spFootnotes || story == spEndnotes) {
        bool atTextEnd =
            viewMode_ != vmPrintLayout ||
            (story == spEndnotes && sections_.front()->Endnotes.Position == npEndOfDocument);
        if (atTextEnd)
            i = MainCount() - 1;
        else
            i = NoteFieldStartOf(i);
    } else if (TSection *edited = SectionOfEditedHeaderFooter(i)) {
        return edited;
    }
    TSection *section = MainSectionOf(i);
    // Paragraphs outside the main text that were not mapped above end up with the last section, so
    // the result is not null as long as the document has a section.
    return section ? section : sections_.back();
}

// The first paragraph of the note field enclosing note paragraph i; i when none does.
int32_t TDoc::NoteFieldStartOf(int32_t i) const
{
    ObjectHandle note = GetFieldRoutines().FindFieldAt(*this, {i, 0, 0, 0}, fkNote);
    TTextRange range;
    if (note != kNoHandle && GetFieldRoutines().GetFieldRange(*this, note, range))
        return range.Start.Par;
    return i;
}

// While a header or footer is edited in place, its paragraphs belong to the edited page.
TSection *TDoc::SectionOfEditedHeaderFooter(int32_t i) const
{
    // EditedPage is checked against the current page count, since SectionOfPage would clamp a page
    // that no longer exists and answer with the wrong section.
    if (EditedHeaderFooter == kNoHandle || StoryOfPar(i) != spHeadersFooters || EditedPage < 0 ||
        EditedPage >= GetPageQueries().PageCount(*this))
        return nullptr;
    TTextRange range;
    if (!GetFieldRoutines().GetFieldRange(*this, EditedHeaderFooter, range) ||
        i < range.Start.Par || i > range.End.Par)
        return nullptr;
    return SectionOfPage(EditedPage);
}

TSection *TDoc::GoverningSectionOf(TSection *section) const
{
    // BreakFlag belongs to the section that the break ends, so it is the previous section's flag
    // that tells whether this one continues on the same page setup. If 0-3 ends with a continuous
    // break, 4-6 is governed by 0-3. Each step moves to a smaller FirstPar, so the walk ends.
    while (section->FirstPar > 0) {
        TSection *previous = MainSectionOf(section->FirstPar - 1);
        if (!previous || previous == section || previous->Format.BreakFlag != sbContinuous)
            break;
        section = previous;
    }
    return section;
}

TSection *TDoc::PageSetupSectionOf(int32_t i)
{
    return GoverningSectionOf(SectionOfPar(i));
}

void TDoc::RefitColumnWidths()
{
    // Columns are fitted to the governing section's text width, not to the section's own page
    // setup, which does not apply after a continuous break.
    for (TSection *section : sections_)
        FitColumnWidthsToTextWidth(section->Format, GoverningSectionOf(section)->PageSetup);
}

TSection *TDoc::SectionOfPage(int32_t page) const
{
    int32_t count = HasDocumentLayout() ? GetPageQueries().PageCount(*this) : 0;
    if (count <= 0)
        return sections_.front();
    // With 5 pages, page -1 is read as 0 and page 9 as 4.
    TSection *section = GetPageQueries().SectionOfPage(*this, std::clamp(page, 0, count - 1));
    return section ? section : sections_.front();
}

std::vector<TSection *> TDoc::SectionsInRange(const TTextRange &range)
{
    std::vector<TSection *> sections;
    TSection *section = SectionOfPar(range.Start.Par);
    for (;;) {
        sections.push_back(section);
        // Jumps from one section to the next by its last paragraph. The result has at least one
        // entry, even for a range inside a note, which SectionOfPar maps to a section.
        int32_t next = section->LastPar + 1;
        if (next > range.End.Par || next >= MainCount())
            break;
        section = SectionOfPar(next);
        // SectionOfPar can fall back to a section already listed; without this test the loop would
        // then not end.
        if (std::find(sections.begin(), sections.end(), section) != sections.end())
            break;
    }
    return sections;
}

std::vector<TSection *> TDoc::SectionsOfSelection(const TCompoundFragment &fragment)
{
    std::vector<TSection *> sections;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        for (TSection *section : SectionsInRange(*fragment.GetRange(i)))
            AddDistinct(sections, section);
    }
    return sections;
}

ObjectHandle TDoc::DropCapOfPar(int32_t i)
{
    TPar *par = ParagraphAt(i);
    if (!par)
        return kNoHandle;
    // Must precede the flag test, so that the flags are read from the normalized paragraph.
    par->NormalizeCodes();
    if (!(par->Flags() & kParHasDropCap))
        return kNoHandle;
    return DropCapFieldOf(*par, *this);
}

void TDoc::GetCaretPageSetup(TPageSetup &out)
{
    out = PageSetupSectionOf(Caret.Par)->PageSetup;
}

void TDoc::RefreshPageMetrics()
{
    TPageSetup setup;
    GetCaretPageSetup(setup);
    pageMetrics_.Width = setup.PageWidth;
    pageMetrics_.Height = setup.PageHeight;
    pageMetrics_.TextWidth = setup.TextWidth;
    UpdatePageMetricsPixels();
}

void TDoc::GetPageMetrics(TPageMetrics &out)
{
    // Updating stale ranges also refreshes pageMetrics_, so it has to happen before the copy.
    UpdateSectionRanges();
    out = pageMetrics_;
}

void TDoc::UpdateSectionPages(TSection *section)
{
    // A null section means all of them.
    std::vector<TSection *> targets = section ? std::vector<TSection *>{section} : sections_;
    for (TSection *target : targets) {
        // These starting values stay when there is no layout or no paragraph of the section is on
        // a page. The min and max below rely on their giving way to any real page number.
        target->FirstPage = kUnknownFirstPage;
        target->LastPage = kUnknownLastPage;
    }
    if (!HasDocumentLayout())
        return;
    std::vector<int32_t> pars;
    for (int32_t page = 0; page < GetPageQueries().PageCount(*this); ++page) {
        pars.clear();
        GetPageQueries().BodyBoxParagraphs(*this, page, pars);
        for (int32_t par : pars) {
            for (TSection *target : targets) {
                if (!HoldsPar(*target, par))
                    continue;
                target->FirstPage = std::min(target->FirstPage, page);
                target->LastPage = std::max(target->LastPage, page);
            }
        }
    }
}

void TDoc::ExtendRangeToPageSectionGroup(const TTextRange &range, TTextRange &out)
{
    // Only the paragraph numbers are widened; the offsets remain those of range.
    out = range;
    out.Start.Par = PageSetupSectionOf(range.Start.Par)->FirstPar;
    TSection *section = SectionOfPar(range.End.Par);
    out.End.Par = section->LastPar;
    // Goes forward as long as the section's own break is continuous. With continuous breaks after
    // 0-3 and 4-6, a range within paragraph 5 grows to paragraphs 0 to 9.
    while (section->Format.BreakFlag == sbContinuous && section->LastPar < MainCount() - 1) {
        TSection *next = SectionOfPar(section->LastPar + 1);
        if (next == section)
            break;
        section = next;
        out.End.Par = section->LastPar;
    }
}

void TDoc::GetSelectionSectionFormat(TSectionFormat &out)
{
    if (!HasSelection()) {
        out = SectionOfPar(Caret.Par)->Format;
        return;
    }
    std::vector<TSection *> touched = SectionsOfSelection(*selection_);
    out = touched.front()->Format;
    // A value that differs becomes unset and stays so: LineBetween values 1, 0, 1 are unset at the
    // second section, and the third differs from unset as well.
    for (size_t k = 1; k < touched.size(); ++k) {
        const TSectionFormat &other = touched[k]->Format;
        if (!SameColumns(out, other))
            out.ColumnCount = kUnsetSectionValue;
        if (out.LineBetween != other.LineBetween)
            out.LineBetween = kUnsetSectionValue;
        if (out.EqualWidths != other.EqualWidths)
            out.EqualWidths = kUnsetSectionValue;
    }
}

bool TDoc::HasSelection() const
{
    return !IsFragmentEmpty(selection_.get());
}

bool TDoc::SelectsWholeMainText() const
{
    TTextRange span;
    GetFragmentSpan(*selection_, span);
    int32_t last = MainCount() - 1;
    return span.Start.Par == 0 && span.Start.Offset == 0 &&
           (span.End.Par > last ||
            (span.End.Par == last && span.End.Offset >= pars_[last]->Length() - 1));
}

int32_t TDoc::FillApplyToChoices(std::vector<TApplyToChoice> *choices, uint32_t allowed)
{
    // Returns the first choice added, so the order of the add calls sets the dialog's default. It
    // is -1 when allowed permits none of them. A caller that wants only the default passes null
    // for choices.
    int32_t first = -1;
    auto add = [&](TApplyTo choice) {
        if (!(allowed & (1u << choice)))
            return;
        if (choices)
            choices->push_back({ApplyToText(choice), choice});
        if (first < 0)
            first = choice;
    };
    bool severalSections = sections_.size() > 1;
    if (HasSelection()) {
        size_t touched = SectionsOfSelection(*selection_).size();
        // Text that spans several sections cannot be offered as one piece, so its bit is removed
        // before add tests it.
        if (touched > 1)
            allowed &= ~(1u << atSelectedText);
        if (selection_->Active()->End.Par < MainCount() && !SelectsWholeMainText())
            add(atSelectedText);
        if (severalSections)
            add(touched == 1 ? atThisSection : atSelectedSections);
    } else {
        if (severalSections)
            add(atThisSection);
        // At the very start of the text this choice would equal the whole document, so it is left
        // out. In a single section with the caret in paragraph 5 and everything allowed, the list
        // is "This point forward", then "Whole document".
        if ((Caret.Par > 0 || Caret.Offset > 0) && Caret.Par < MainCount())
            add(atThisPointForward);
    }
    add(atWholeDocument);
    return first;
}
