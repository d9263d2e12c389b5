/*
 * Changes section breaks, header and footer links, field codes and document properties, each
 * change run as an undo record within the current operation. The header and footer part rests on
 * one convention: an empty slot in a section means that the nearest earlier section with that slot
 * filled supplies the text. Same as Previous therefore fills or empties one slot, and moves
 * doc.EditedHeaderFooter along so that editing goes on in the text now in force. The registered
 * requests at the end only unpack their arguments.
 */
#include "editing/sections/SectionOperations.h"

#include "document/OperationDispatcher.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/DocumentUndoRecords.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/sections/HeaderFooterText.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/TextDeletion.h"

#include <string>

namespace {

// The section before section in the text; nullptr for the first.
TSection *PreviousSection(TDoc &doc, const TSection &section)
{
    return section.FirstPar > 0 ? doc.SectionOfPar(section.FirstPar - 1) : nullptr;
}

int SlotOf(const TSection &section, ObjectHandle field)
{
    for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot) {
        if (section.HeaderFooter[slot] == field)
            return slot;
    }
    return -1;
}

// The slot of the edited header or footer in section or, walking back, in the first
// section before it that holds it; -1 when none does.
int EditedSlot(TDoc &doc, TSection *section, bool &own)
{
    // Stays true only when the section itself holds the handle; one step back already makes it a
    // shared one.
    own = true;
    for (TSection *s = section; s; s = PreviousSection(doc, *s)) {
        const int slot = SlotOf(*s, doc.EditedHeaderFooter);
        if (slot >= 0)
            return slot;
        own = false;
    }
    return -1;
}

// The caret of the update at the start of the edited text; no pending selection.
void CaretAtEditedText(TDoc &doc)
{
    TTextRange range;
    TPostActions &post = CurrentPostActions(doc);
    // Without a range for the edited text, the caret already set in the post actions is used as it
    // is.
    if (MakeEditedHeaderFooterRange(doc, range))
        SetPos(range.Start.Par, 0, post.Caret);
    doc.Caret = post.Caret;
    ResetFragment(*post.Selection);
}

// The copy's text must exist before the slot refers to it, and the edited handle moves last, since
// it names the source of the copy until then. Without a range for the edited text nothing changes.
void MakeOwnCopy(TDoc &doc, TSection &section, THeaderFooterSlots &slots, int slot)
{
    TTextRange range;
    if (!MakeEditedHeaderFooterRange(doc, range))
        return;
    const ObjectHandle copy = InsertHeaderFooterCopy(doc, doc.EditedHeaderFooter, range);
    slots[slot] = copy;
    ChangeSectionHeaders(doc, section.Handle, slots);
    doc.EditedHeaderFooter = copy;
}

void LinkToPrevious(TDoc &doc, TSection &section, THeaderFooterSlots &slots, int slot)
{
    TTextRange range;
    // The range is looked up while the edited handle and the slot still refer to the text; the
    // text itself is deleted only after the section has let go of it.
    const bool found = MakeEditedHeaderFooterRange(doc, range);
    slots[slot] = kNoHandle;
    ChangeSectionHeaders(doc, section.Handle, slots);
    if (found)
        DeleteHeaderFooterText(doc, range);
    doc.EditedHeaderFooter = kNoHandle;
    // Finds the text the emptied slot now inherits. If no earlier section fills this slot, the
    // edited handle stays kNoHandle.
    for (TSection *s = PreviousSection(doc, section); s; s = PreviousSection(doc, *s)) {
        if (s->HeaderFooter[slot] != kNoHandle) {
            doc.EditedHeaderFooter = s->HeaderFooter[slot];
            break;
        }
    }
}

} // namespace

void ChangeSectionBreak(TDoc &doc, int32_t par, uint8_t kind)
{
    const TSection *section = doc.SectionEndedBy(par);
    if (!section || section->Format.BreakFlag == kind)
        return;
    auto record = std::make_unique<TChangeSectBreakOperation>(&doc);
    record->Par = par;
    record->Kind = kind;
    RunSubOperation(std::move(record));
    TPostActions &post = CurrentPostActions(doc);
    post.Caret = doc.Caret;
    post.Caret.Line = 0;
    ResetFragment(*post.Selection);
}

bool EditedHeaderFooterIsShared(TDoc &doc)
{
    if (doc.EditedHeaderFooter == kNoHandle)
        return false;
    // The section shown on the page counts, not the one that owns the text: a handle in none of
    // its slots must be inherited.
    TSection *section = doc.SectionOfPage(doc.EditedPage);
    return section && SlotOf(*section, doc.EditedHeaderFooter) < 0;
}

void SameAsPrevious(TDoc &doc)
{
    TSection *section =
        doc.EditedHeaderFooter != kNoHandle ? doc.SectionOfPage(doc.EditedPage) : nullptr;
    if (!section)
        return;
    // Starts from all the slots of the section, because ChangeSectionHeaders takes the full set
    // and only one slot is to differ.
    THeaderFooterSlots slots;
    std::copy(std::begin(section->HeaderFooter), std::end(section->HeaderFooter), slots.begin());
    bool own = false;
    const int slot = EditedSlot(doc, section, own);
    if (slot < 0)
        return;
    if (own)
        LinkToPrevious(doc, *section, slots, slot);
    else
        MakeOwnCopy(doc, *section, slots, slot);
    CaretAtEditedText(doc);
}

void UpdateSelectedFields(TDoc &doc, const std::vector<ObjectHandle> &fields, uint8_t type,
                          const std::vector<WideString> &switches)
{
    const char *keyword = FieldTypeName(type);
    const WideString name(keyword, keyword + std::char_traits<char>::length(keyword));
    TFieldTypeSet types;
    types.Add(type);
    for (size_t i = fields.size(); i-- > 0;) {
        // Checked on each pass, so a handle that no longer yields a field by the time its turn
        // comes is skipped.
        if (!doc.Field(fields[i]))
            continue;
        auto record = std::make_unique<TChangeFieldPropsOperation>(&doc);
        record->Field = fields[i];
        record->Type = type;
        // A switches list shorter than the fields counts as empty for the rest. The new code is
        // the keyword alone or, with switches, the keyword, one space and the switches.
        const WideString own = i < switches.size() ? switches[i] : WideString();
        record->Text = own.empty() ? name : name + u" " + own;
        RunSubOperation(std::move(record));
        TTextRange range;
        if (GetFieldRange(doc, fields[i], range))
            UpdateFields(doc, nullptr, range, types);
    }
}

void ChangeDocumentProperties(TDoc &doc, const TDocProps &props)
{
    auto record = std::make_unique<TChangeDocPropsOperation>(&doc);
    record->Props = props;
    RunSubOperation(std::move(record));
}

void RegisterSectionOperations()
{
    RegisterOperation<TChangeSectionBreakRequest>(
        [](TOperationCall &call, TChangeSectionBreakRequest &request) {
            ChangeSectionBreak(call.Doc, request.Par, request.Kind);
        });
    RegisterOperation<TSameAsPreviousRequest>(
        [](TOperationCall &call, TSameAsPreviousRequest &) { SameAsPrevious(call.Doc); });
    RegisterOperation<TUpdateSelectedFieldsRequest>(
        [](TOperationCall &call, TUpdateSelectedFieldsRequest &request) {
            UpdateSelectedFields(call.Doc, request.Fields, request.Type, request.Switches);
        });
    RegisterOperation<TChangeDocumentPropertiesRequest>(
        [](TOperationCall &call, TChangeDocumentPropertiesRequest &request) {
            ChangeDocumentProperties(call.Doc, request.Properties);
        });
}
