/*
 * Carries out section undo records, mostly by exchange: Apply swaps what a record stores with what
 * the document holds, so one call undoes a change and the next brings it back.
 * TAssignSectOperation works differently: Execute saves the target's formatting and copies the
 * source's over it, and Apply only writes the saved values back. Sections are looked up at each
 * run, by handle or by paragraph, and one that is not found is left out. Around the change the
 * methods note a changed paragraph, raise stale flags or ask for a UI update, as the kind of
 * change needs.
 */
#include "document/undo/SectionUndoRecords.h"

#include "document/DocumentLayout.h"
#include "document/LayoutRebuild.h"
#include "document/MainWindowUpdates.h"
#include "document/TDoc.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "foundation/TTabManager.h"

#include <cstring>
#include <utility>

namespace {

constexpr int32_t kUiUpdateSections = 6;

void RequestSectionUIUpdate()
{
    GetMainWindowUpdates().SetUIUpdateRequest(kUiUpdateSections);
}

void SwapSlots(TSection &section, THeaderFooterSlots &slots)
{
    for (int i = 0; i < kHeaderFooterSlotCount; ++i)
        std::swap(section.HeaderFooter[i], slots[i]);
}

bool SameNoteSettings(const TNoteSettings &a, const TNoteSettings &b)
{
    return a.Position == b.Position && a.NumberFormat == b.NumberFormat &&
           a.StartNumber == b.StartNumber && a.Restart == b.Restart;
}

} // namespace

void TChangePageParamsOperation::Apply()
{
    if (Setups.empty())
        return;
    // Both switches are read before the swap, because afterwards the stored setups hold the
    // document's former values.
    uint8_t mirror = Setups.front().MirrorMargins;
    uint8_t oddEven = Setups.front().DifferentOddEven;
    {
        StateFlagScope scope(*Doc, {sfNoRepaint, sfCreating}, {sfShown});
        // Stops at the shorter list. A handle without a section leaves its stored setup as it is.
        for (size_t i = 0; i < Sections.size() && i < Setups.size(); ++i) {
            if (TSection *section = Doc->Section(Sections[i]))
                std::swap(section->PageSetup, Setups[i]);
        }
        if (HasDocumentLayout())
            GetLayoutRebuild().ResetLayout(*Doc);
        TabManager().ForgetBuiltParagraph();
        Doc->SetPageArrangement(Doc->ZoomMode());
    }
    Doc->SetStateFlags({sfSectionRangesStale, sfColumnWidthsStale}, true);
    // The two switches go to every section of the document, not just the listed ones, so they stay
    // the same throughout. If only the third of five sections is listed, all five still take its
    // value.
    for (TSection *section : Doc->Sections()) {
        section->PageSetup.MirrorMargins = mirror;
        section->PageSetup.DifferentOddEven = oddEven;
    }
    CurrentPostActions(*Doc).FirstPage = 0;
    SaveSelectionForUpdate(*Doc);
}

void TFormatSectOperation::Apply()
{
    // The ranges are brought up to date first, because FirstPar is read from them just below.
    Doc->UpdateSectionRanges();
    if (!Sections.empty()) {
        if (TSection *first = Doc->Section(Sections.front()))
            NoteChangedPar(*Doc, first->FirstPar);
    }
    for (size_t i = 0; i < Sections.size() && i < Stored.size(); ++i) {
        TSection *section = Doc->Section(Sections[i]);
        if (!section)
            continue;
        TStoredSectionFormat &stored = Stored[i];
        // Only one part of the stored format is exchanged in a run; the other part stays as
        // recorded. PageNumbersOnly must therefore keep its value between undo and redo.
        if (PageNumbersOnly) {
            std::swap(section->PageNumberFormat, stored.PageNumberFormat);
            std::swap(section->PageNumberStart, stored.PageNumberStart);
        } else {
            std::swap(section->Format, stored.Format);
        }
    }
    RequestSectionUIUpdate();
}

void TExchangeSectFormattingOperation::Apply()
{
    TSection *a = Doc->Section(First);
    TSection *b = Doc->Section(Second);
    // Both sections are needed before anything is touched, so a missing one cannot leave half an
    // exchange. Running the exchange twice restores both.
    if (!a || !b)
        return;
    NoteChangedPar(*Doc, -1);
    std::swap(a->Format, b->Format);
    std::swap(a->PageSetup, b->PageSetup);
    for (int i = 0; i < kHeaderFooterSlotCount; ++i)
        std::swap(a->HeaderFooter[i], b->HeaderFooter[i]);
    std::swap(a->PageNumberFormat, b->PageNumberFormat);
    std::swap(a->PageNumberStart, b->PageNumberStart);
    std::swap(a->Footnotes, b->Footnotes);
    std::swap(a->Endnotes, b->Endnotes);
}

// Pairs the sections from First's to Last's with the stored settings by position. The number
// format of the marks belongs to the document and is compared separately, so Changed can become
// true even when no section differs.
void TFormatNotesOperation::Apply()
{
    Changed = false;
    TSection *from = Doc->SectionOfPar(First.Par);
    TSection *to = Doc->SectionOfPar(Last.Par);
    const std::vector<TSection *> &sections = Doc->Sections();
    int32_t endnotePosition = 0;
    if (from && to) {
        // If the range covers sections 2 to 4, they pair with stored entries 0 to 2. The loop is
        // bounded by Footnotes alone, so Endnotes must have at least as many entries.
        for (int32_t s = from->Index, i = 0;
             s <= to->Index && s < int32_t(sections.size()) && i < int32_t(Footnotes.size());
             ++s, ++i) {
            TSection &section = *sections[s];
            if (SameNoteSettings(section.Footnotes, Footnotes[i]) &&
                SameNoteSettings(section.Endnotes, Endnotes[i]))
                continue;
            std::swap(section.Footnotes, Footnotes[i]);
            std::swap(section.Endnotes, Endnotes[i]);
            // Read after the swap, so this is the new position; if several sections change, the
            // last one decides.
            endnotePosition = section.Endnotes.Position;
            Changed = true;
        }
    }
    if (Changed) {
        NoteChangedPar(*Doc, -1);
        // The endnote position is kept equal in all sections, including those outside the range.
        for (TSection *section : sections)
            section->Endnotes.Position = endnotePosition;
    }
    for (auto [stored, live] : {std::pair{&FootnoteMarks, &Doc->FootnoteReferenceFormat},
                                std::pair{&EndnoteMarks, &Doc->EndnoteReferenceFormat}}) {
        if (!CharAttrsEqual(*stored, *live)) {
            std::swap(*stored, *live);
            Changed = true;
        }
    }
    RequestSectionUIUpdate();
}

void TNoteSeparatorOperation::Apply()
{
    NoteChangedPar(*Doc, -1);
    std::swap(Doc->NoteSeparators, Value);
}

// Notes the earlier of the two sections' first paragraphs, and nothing if either section is
// missing.
void TAssignSectOperation::NoteChanged()
{
    TSection *target = Doc->Section(Target);
    TSection *source = Doc->Section(Source);
    if (target && source)
        NoteChangedPar(*Doc, std::min(target->FirstPar, source->FirstPar));
}

void TAssignSectOperation::Execute()
{
    TSection *target = Doc->Section(Target);
    TSection *source = Doc->Section(Source);
    if (!target || !source)
        return;
    NoteChanged();
    // Everything that is about to be overwritten has to be saved before AssignFormat runs, since
    // Apply has no other source for it.
    format_ = target->Format;
    setup_ = target->PageSetup;
    std::copy(std::begin(target->HeaderFooter), std::end(target->HeaderFooter), slots_.begin());
    numberFormat_ = target->PageNumberFormat;
    numberStart_ = target->PageNumberStart;
    footnotes_ = target->Footnotes;
    endnotes_ = target->Endnotes;
    target->AssignFormat(*source);
    std::copy(std::begin(source->HeaderFooter), std::end(source->HeaderFooter),
              std::begin(target->HeaderFooter));
}

// Restores without saving the present values, so a second run changes nothing more and the
// assigned formatting comes back only through Execute. Before a successful Execute the saved
// fields hold just their initial values.
void TAssignSectOperation::Apply()
{
    TSection *target = Doc->Section(Target);
    if (!target)
        return;
    NoteChanged();
    target->Format = format_;
    target->PageSetup = setup_;
    std::copy(slots_.begin(), slots_.end(), std::begin(target->HeaderFooter));
    target->PageNumberFormat = numberFormat_;
    target->PageNumberStart = numberStart_;
    target->Footnotes = footnotes_;
    target->Endnotes = endnotes_;
}

void TChangeSectHeadersOperation::Apply()
{
    TSection *section = Doc->Section(Section);
    if (!section)
        return;
    SwapSlots(*section, Slots);
    Doc->UpdateSectionRanges();
    NoteChangedPar(*Doc, section->FirstPar);
    RequestSectionUIUpdate();
}

void TChangeSectBreakOperation::Apply()
{
    TSection *section = Doc->SectionEndedBy(Par);
    if (!section)
        return;
    // Replacing one nonzero kind with another, say 1 with 2, notes the paragraph that ends the
    // section. A change from or to 0 notes the section's first paragraph instead.
    bool bothSet = section->Format.BreakFlag != 0 && Kind != 0;
    std::swap(section->Format.BreakFlag, Kind);
    Doc->SetStateFlag(sfSectionRangesStale, true);
    NoteChangedPar(*Doc, bothSet ? Par : section->FirstPar);
    RequestSectionUIUpdate();
}
