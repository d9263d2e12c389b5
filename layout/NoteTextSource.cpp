/*
 * Holds the slot through which the installed note text source is reached, with a fallback that
 * finds nothing.
 */
#include "layout/NoteTextSource.h"

#include "platform/ServiceSlotListing.h"

namespace {

class NoNoteText : public NoteTextSource
{
public:
    bool NoteTextRange(TDoc &, ObjectHandle, TTextRange &) override { return false; }
};

// Must precede slot, which is constructed with a reference to it.
NoNoteText noNoteText;
ServiceSlot<NoteTextSource> slot =
    ServiceSlot<NoteTextSource>::Optional("note text source", noNoteText);

} // namespace

ServiceSlot<NoteTextSource> &NoteTextSourceSlot()
{
    return slot;
}
QM_LIST_SLOT(NoteTextSourceSlot)

NoteTextSource &GetNoteTextSource()
{
    return slot.Get();
}
