#include "layout/NoteTextSource.h"

namespace {

class NoNoteText : public NoteTextSource
{
public:
    bool NoteTextRange(TDoc &, ObjectHandle, TTextRange &) override { return false; }
};

NoNoteText noNoteText;
ServiceSlot<NoteTextSource> slot =
    ServiceSlot<NoteTextSource>::Optional("note text source", noNoteText);

} // namespace

ServiceSlot<NoteTextSource> &NoteTextSourceSlot()
{
    return slot;
}

NoteTextSource &GetNoteTextSource()
{
    return slot.Get();
}
