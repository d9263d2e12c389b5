/*
 * Carries out the links of a section's report, each known by a number. Click sorts the number: the
 * lowest ones open or close a group, those from kSectionLinkSection on choose another section, and
 * the rest change the document, open a dialog or go to HeaderFooterAction. Changes of the page
 * setup and of header or footer texts run through FormatSectionsOperation, so that each can be
 * undone as one step. The open groups are bits of one byte in the program's options, which the
 * report settings, Click, ExpandAll and CollapseAll share. Dialogs, questions and messages are
 * callbacks that may be unset.
 */
#include "dialogs/board/SectionPanelModel.h"

#include "document/OperationDispatcher.h"
#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/DocSelection.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/sections/HeaderFooterText.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "embedded/CommandIds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/PageHeadersFooters.h"
#include "sideboard/reveal/SectionReportParts.h"

#include <cstring>

namespace {

// The undo name of the operations this page runs: "format sections".
constexpr TOperationName kFormatSectionsName = 41;
// Group links start at 0 and end here; the link's number is also the group's bit position in the
// options byte.
constexpr int32_t kLastGroupLink = sgNotes;
// The header and footer links are one unbroken run, a block of kHeaderFooterActions numbers for
// each kind; the −1 makes this the last valid number, not the one after it.
constexpr int32_t kLastHeaderFooterLink =
    kSectionLinkHeaderFooter + kHeaderFooterActions * kHeaderFooterSlotCount - 1;

// Gives out a reference, so that Click can flip one bit and ExpandAll and CollapseAll can replace
// the whole byte in the options themselves.
uint8_t &ExpandedGroups()
{
    return GetOptionsHolder().General.CBCats[kSectionGroupsByte];
}

// The change written over the section as one "format sections" operation.
// The edits as one undoable "format sections" operation; the caret stays where it was.
// Whether anything was recorded.
bool FormatSectionsOperation(TDoc &doc, const std::function<void()> &edits)
{
    // The edits may move the caret, so it is kept before the operation begins and put back before
    // the update that follows the edits.
    const TTextPos caret = doc.Caret;
    BeginOperation(doc, kFormatSectionsName);
    edits();
    std::unique_ptr<TOperation> operation = EndOperationLevel(doc);
    doc.Caret = caret;
    // Edits that recorded nothing must not leave an empty step in the undo history. Callers use
    // the result to tell whether a change was made, as HeaderFooterAction does before taking a
    // creation back.
    if (!operation || operation->Count() == 0 || !doc.Window())
        return false;
    UpdateAfterEdit(doc);
    CommitOperation(doc, std::move(operation));
    return true;
}

// Writes the change from the start of the section's first paragraph to the end of its last one.
// FlipFlag passes a cleared setup with one flag filled in, EditSection a complete edited copy.
void ChangeSection(TDoc &doc, const TSection &section, const TPageSetup &change)
{
    TTextRange range;
    MakeRange(section.FirstPar, 0, section.LastPar, doc.ParagraphAt(section.LastPar)->Length(),
              range);
    FormatSectionsOperation(doc, [&] { ChangePageSettings(doc, change, range); });
}

// The header or footer of the kind made for the section: empty, or for its own copy the
// text of the nearest earlier section that has one. The first section's missing texts
// come too, empty, as every later section may take its texts from it.
void CreateHeaderFooter(TDoc &doc, int32_t section, int32_t kind, bool own)
{
    TSection &first = *doc.Sections().front();
    THeaderFooterSlots firstTexts;
    std::copy(std::begin(first.HeaderFooter), std::end(first.HeaderFooter), firstTexts.begin());
    bool firstChanged = false;
    // When the section is the first one itself, the loop fills nothing: its missing text of the
    // wanted kind is made below like that of any other section.
    for (int slot = kHeaderFooterSlotCount - 1; slot >= 0; --slot)
        if (section > 0 && firstTexts[size_t(slot)] == kNoHandle) {
            firstTexts[size_t(slot)] = InsertEmptyHeaderFooter(doc, slot);
            firstChanged = true;
        }
    // The new handles are gathered in firstTexts and written once, and the first section is left
    // alone when it lacked none.
    if (firstChanged)
        ChangeSectionHeaders(doc, first.Handle, firstTexts);
    // The other slots are copied along with the wanted one, because ChangeSectionHeaders receives
    // the full set of handles and the section has to keep its other texts.
    TSection &target = *doc.Sections()[size_t(section)];
    THeaderFooterSlots texts;
    std::copy(std::begin(target.HeaderFooter), std::end(target.HeaderFooter), texts.begin());
    ObjectHandle source = kNoHandle;
    // Walks back from the section before and stops at the first one with a text of this kind. For
    // index 3, with texts in sections 0 and 1, it passes 2 and takes the one of 1. Without own the
    // loop does not run and the source stays empty.
    for (int32_t s = section - 1; own && s >= 0 && source == kNoHandle; --s)
        source = doc.Sections()[size_t(s)]->HeaderFooter[kind];
    TTextRange range{};
    // A copy needs both a source and its range in the document; when either is missing, an empty
    // text is made instead.
    texts[size_t(kind)] = source != kNoHandle && GetFieldRange(doc, source, range)
                              ? InsertHeaderFooterCopy(doc, source, range)
                              : InsertEmptyHeaderFooter(doc, kind);
    ChangeSectionHeaders(doc, target.Handle, texts);
}

// Deletes the text first and empties the slot after it, since the text's range can be found only
// through the handle that the slot holds.
void DeleteHeaderFooter(TDoc &doc, int32_t section, int32_t kind)
{
    TSection &target = *doc.Sections()[size_t(section)];
    THeaderFooterSlots texts;
    std::copy(std::begin(target.HeaderFooter), std::end(target.HeaderFooter), texts.begin());
    TTextRange range{};
    // A handle without a range has no text to delete, but its slot is still emptied below.
    if (GetFieldRange(doc, texts[size_t(kind)], range))
        DeleteHeaderFooterText(doc, range);
    texts[size_t(kind)] = kNoHandle;
    ChangeSectionHeaders(doc, target.Handle, texts);
}

// One byte flag of the page setup flipped over the section (the document-wide ones are
// kept in the first section and so flipped there).
void FlipFlag(TDoc &doc, const TSection &section, uint8_t TPageSetup::*flag)
{
    // The change starts as a cleared setup and gets only this flag, so the section's other
    // settings are not copied into it. The new value comes from the section passed in: 0 becomes
    // 1, anything else becomes 0.
    TPageSetup change{};
    ClearPageSetup(change);
    change.*flag = (section.PageSetup.*flag) != 0 ? 0 : 1;
    ChangeSection(doc, section, change);
}

// A dialog's edited copy of the section's page setup, written when it differs.
void EditSection(TDoc &doc, const TSection &section,
                 const std::function<bool(TPageSetup &)> &dialog)
{
    // The dialog edits a copy, so cancelling leaves the section as it was. An OK that changed no
    // byte is treated like a cancel and makes no undo step.
    TPageSetup copy = section.PageSetup;
    if (!dialog || !dialog(copy) || std::memcmp(&copy, &section.PageSetup, sizeof copy) == 0)
        return;
    ChangeSection(doc, section, copy);
}

// The dialogs of the links work where the caret is: it goes to the section's start unless
// it is inside the section already.
void PutCaretInSection(TDoc &doc, const TSection &section)
{
    if (doc.Caret.Par >= section.FirstPar && doc.Caret.Par <= section.LastPar)
        return;
    DocSelection(doc).SetSelection(section.FirstPar, 0, section.FirstPar, 0, 0);
}

// Splits the link's distance from kSectionLinkHeaderFooter into kind and action. With four actions
// to a kind, distance 9 gives kind 9 / 4 = 2 and action 9 % 4 = 1, the hint to view. Click splits
// the number in the same way, so the two must change together.
QString HeaderFooterHint(int32_t number)
{
    const int32_t kind = (number - kSectionLinkHeaderFooter) / kHeaderFooterActions;
    const QString what = QString::fromUtf8(IsFooterSlot(kind) ? "footer" : "header");
    // Indexed by the action, so the order of the texts must follow the values of the hfa
    // constants.
    static const char *const hints[kHeaderFooterActions] = {
        "Click to create %1 for highlighted section", "Click to view %1",
        "Click to create own %1 for highlighted section", "Click to delete %1"};
    return QString::fromUtf8(hints[(number - kSectionLinkHeaderFooter) % kHeaderFooterActions])
        .arg(what);
}

} // namespace

TSectionReportSettings TSectionPanelModel::CurrentSettings()
{
    TSectionReportSettings settings;
    settings.ExpandedGroups = ExpandedGroups();
    return settings;
}

TSectionReportSettings TSectionPanelModel::CurrentSettings(TDoc &doc)
{
    TSectionReportSettings settings = CurrentSettings();
    // Only print layout gets the two checks; in other views they stay unset in the settings.
    if (doc.ViewMode() == vmPrintLayout) {
        // Holds the document by reference: the settings must not be used after the document is
        // gone.
        settings.PageUsesHeaderFooter = [&doc](ObjectHandle field) {
            return FirstPageShowingHeaderFooter(doc, field) >= 0;
        };
        settings.BottomAlignedFootnotes = [](const TSection &section) {
            return section.EndsPageForFootnotes;
        };
    }
    return settings;
}

void TSectionPanelModel::ExpandAll()
{
    ExpandedGroups() = kAllSectionGroups;
}

void TSectionPanelModel::CollapseAll()
{
    ExpandedGroups() = 0;
}

QString TSectionPanelModel::Hint(int32_t number)
{
    // Section links have no upper end, one for each section, and count from 0 while the user sees
    // numbers from 1: kSectionLinkSection + 2 reads "Section 3".
    if (number >= kSectionLinkSection)
        return QStringLiteral("Click to highlight Section %1")
            .arg(number - kSectionLinkSection + 1);
    if (number >= kSectionLinkHeaderFooter && number <= kLastHeaderFooterLink)
        return HeaderFooterHint(number);
    switch (number) {
    case kSectionLinkBreakBefore:
    case kSectionLinkBreakAfter:
        return QStringLiteral("Click to change break type");
    case kSectionLinkColumns:
        return QStringLiteral("Click to change column settings of highlighted section");
    case kSectionLinkPaper:
        return QStringLiteral("Click to change paper format of highlighted section");
    case kSectionLinkMargins:
        return QStringLiteral("Click to change page margins of highlighted section");
    case kSectionLinkPageNumbers:
        return QStringLiteral("Click to change page numbering options of highlighted section");
    case kSectionLinkLineNumbers:
        return QStringLiteral("Click to change line numbering options of highlighted section");
    case kSectionLinkFootnotes:
    case kSectionLinkEndnotes:
        return QStringLiteral("Click to change the footnote/endnote options");
    // Links that have no text here, such as those of the groups and the plain switches, get an
    // empty hint.
    default:
        return {};
    }
}

// Two switches matter here, and they are kept in different places: the one for first pages in the
// section itself, the one for even pages in the document's first section. Other kinds need no
// switch and pass at once. With Ask unset the answer counts as No.
bool TSectionPanelModel::EnsureKindSwitchedOn(TDoc &doc, int32_t section, int32_t kind) const
{
    const TSection &target = *doc.Sections()[size_t(section)];
    const TSection &first = *doc.Sections().front();
    const QString what = QString::fromUtf8(IsFooterSlot(kind) ? "footer" : "header");
    if ((kind == hfFirstHeader || kind == hfFirstFooter) &&
        target.PageSetup.DifferentFirstPage == 0) {
        const QString question = QStringLiteral("You need to activate \"Different header and "
                                                "footer on the first page of Section %1\" "
                                                "before a First Page %2 can be created.\r\rWould "
                                                "you like Quillmar to activate this "
                                                "option for you?")
                                     .arg(section + 1)
                                     .arg(what);
        if (!Ask || !Ask(question))
            return false;
        // This is an operation of its own, made before the one that creates the text, so the two
        // are undone separately.
        FlipFlag(doc, target, &TPageSetup::DifferentFirstPage);
    } else if ((kind == hfEvenHeader || kind == hfEvenFooter) &&
               first.PageSetup.DifferentOddEven == 0) {
        const QString question = QStringLiteral("You need to activate \"All the document sections "
                                                "have different headers/footers on odd and even "
                                                "pages\" before specific headers or footers can be "
                                                "created for odd or even pages.\r\rWould you like "
                                                "Quillmar to activate this option for you?");
        if (!Ask || !Ask(question))
            return false;
        // Flipped in the first section, whichever section the link belongs to, because the test
        // above reads it there.
        FlipFlag(doc, first, &TPageSetup::DifferentOddEven);
    }
    return true;
}

bool TSectionPanelModel::Click(TDoc &doc, int32_t section, int32_t number, int32_t &chosen) const
{
    if (number >= 0 && number <= kLastGroupLink) {
        // Flips the group's bit and leaves the others: link 2 flips the bit of value 4. It needs
        // no valid section, so it comes before the check of the section's index.
        ExpandedGroups() ^= uint8_t(1 << number);
        return false;
    }
    if (number >= kSectionLinkSection) {
        chosen = number - kSectionLinkSection;
        // A link may name a section that is no longer there. chosen is already set by then, so it
        // may be read only when the result is true.
        return chosen < int32_t(doc.Sections().size());
    }
    // Everything below indexes the section list, so an index outside it ends the click here.
    if (section < 0 || section >= int32_t(doc.Sections().size()))
        return false;
    const TSection &target = *doc.Sections()[size_t(section)];
    const TSection &first = *doc.Sections().front();
    switch (number) {
    case kSectionLinkMirrorMargins:
        FlipFlag(doc, first, &TPageSetup::MirrorMargins);
        break;
    case kSectionLinkOddEven:
        FlipFlag(doc, first, &TPageSetup::DifferentOddEven);
        break;
    case kSectionLinkSuppressEndnotes:
        FlipFlag(doc, target, &TPageSetup::SuppressEndnotes);
        break;
    case kSectionLinkFirstPage:
        FlipFlag(doc, target, &TPageSetup::DifferentFirstPage);
        break;
    case kSectionLinkFootnoteSeparator:
    case kSectionLinkEndnoteSeparator: {
        const uint8_t bit =
            number == kSectionLinkFootnoteSeparator ? kFootnoteSeparatorBit : kEndnoteSeparatorBit;
        // The request carries both separator bits; the exclusive or flips the clicked one and
        // passes the other on unchanged.
        Perform(doc, TSetNoteSeparatorRequest{static_cast<uint8_t>(doc.NoteSeparators ^ bit)});
        break;
    }
    case kSectionLinkColumns:
        if (ExecuteCommand)
            ExecuteCommand(kCmdColumns);
        break;
    case kSectionLinkPaper:
    case kSectionLinkMargins: {
        PutCaretInSection(doc, target);
        const int32_t page = number == kSectionLinkPaper ? kSectionPaperTab : kSectionMarginsTab;
        // Binds the dialog's starting page, as EditSection knows only dialogs that take a setup.
        // With EditPageSetup unset this returns false, which EditSection takes as a cancel.
        EditSection(doc, target, [this, page](TPageSetup &setup) {
            return EditPageSetup && EditPageSetup(setup, page);
        });
        break;
    }
    case kSectionLinkLineNumbers:
        PutCaretInSection(doc, target);
        EditSection(doc, target, EditLineNumbers);
        break;
    case kSectionLinkPageNumbers:
    case kSectionLinkFootnotes:
    case kSectionLinkEndnotes:
        PutCaretInSection(doc, target);
        if (ExecuteCommand)
            ExecuteCommand(number == kSectionLinkPageNumbers ? kCmdPageNumberingFormat
                                                             : kCmdNoteOptions);
        break;
    case kSectionLinkBreakBefore:
    case kSectionLinkBreakAfter: {
        // The break ending the section before (7) or this one (8) is selected for the
        // break-type menu.
        const int32_t at = number == kSectionLinkBreakBefore ? section - 1 : section;
        // The first section has no break before it and the last none after it. In a document of
        // three sections, the link after section index 2 gives at + 1 = 3 and nothing is selected.
        if (at < 0 || at + 1 >= int32_t(doc.Sections().size()))
            break;
        const int32_t par = doc.Sections()[size_t(at)]->LastPar;
        // The break is the last character of the section's last paragraph, so one character is
        // selected at Length() - 1. This has to come before the menu, which works on the selected
        // break.
        DocSelection(doc).SelectInPar(par, doc.ParagraphAt(par)->Length() - 1, 1, 0);
        if (ShowBreakMenu)
            ShowBreakMenu();
        break;
    }
    default:
        // The header and footer links are a range rather than single numbers, so they are taken
        // apart here into kind and action. Any other unknown number does nothing.
        if (number >= kSectionLinkHeaderFooter && number <= kLastHeaderFooterLink)
            HeaderFooterAction(doc, section,
                               (number - kSectionLinkHeaderFooter) / kHeaderFooterActions,
                               (number - kSectionLinkHeaderFooter) % kHeaderFooterActions);
        break;
    }
    return false;
}

// Creating falls into stages: ask for the needed switch, end any editing in progress, make the
// text, then start editing it on a page that shows it. If there is no such page, a text made just
// now is removed again.
void TSectionPanelModel::HeaderFooterAction(TDoc &doc, int32_t section, int32_t kind,
                                            int32_t action) const
{
    // Leaves before the editing in progress is ended below: ViewHeaderFooter must still see which
    // text is being edited, since a second click on that one only closes it.
    if (action == hfaView) {
        ViewHeaderFooter(doc, section, kind);
        return;
    }
    if (action == hfaCreate && !EnsureKindSwitchedOn(doc, section, kind))
        return;
    // Comes after the question, so that declining it leaves the current editing open, and before
    // the slots change, so that no text is being edited while it is replaced or deleted.
    if (doc.EditedHeaderFooter != kNoHandle && EndHeaderFooterEditing)
        EndHeaderFooterEditing();
    const bool creates = action == hfaCreate || action == hfaCreateOwn;
    bool created = false;
    // A text that exists already is not made again; created then stays false and the click goes on
    // to edit the existing one.
    if (creates && doc.Sections()[size_t(section)]->HeaderFooter[kind] == kNoHandle)
        created = FormatSectionsOperation(
            doc, [&] { CreateHeaderFooter(doc, section, kind, action == hfaCreateOwn); });
    if (action == hfaDelete) {
        if (doc.Sections()[size_t(section)]->HeaderFooter[kind] != kNoHandle)
            FormatSectionsOperation(doc, [&] { DeleteHeaderFooter(doc, section, kind); });
        return;
    }
    // Read anew, because the creation above has changed the slot.
    const ObjectHandle field = doc.Sections()[size_t(section)]->HeaderFooter[kind];
    if (const int32_t page = FirstPageShowingHeaderFooter(doc, field); page >= 0) {
        if (EditHeaderFooterOn)
            EditHeaderFooterOn(field, page);
        return;
    }
    if (created) {
        // A text no page shows cannot be edited: the creation is taken back.
        Undo(doc, true);
        // Without this, Redo would bring back the text that was just refused.
        doc.History().DiscardRedoEntries();
        const QString what = QString::fromUtf8(IsFooterSlot(kind) ? "footer" : "header");
        if (Inform)
            Inform(QStringLiteral("This %1 cannot be created because currently no page of the "
                                  "required type belongs to Section %2.\rPlease create the "
                                  "required page type for Section %2, and try again.")
                       .arg(what)
                       .arg(section + 1));
    }
}
