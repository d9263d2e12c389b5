#pragma once
// The walk over one paragraph's text in the ePub's chapters: its runs become text and spans
// of the character classes, its fields links, anchors and note marks, its pictures images.
#include "output/EpubRun.h"

#include <string_view>
#include <vector>

class TField;
class TPar;

namespace epub_walk {

// The walk over one paragraph's text, shared by the collection of formats (Collect set)
// and the writing.
struct ParWalker
{
    TEpubRun &Run;
    int32_t Par;
    bool Collect;
    int32_t Slot;
    int32_t LineHeight;
    TCharAttrs Format{};
    WideString Pending;
    AnsiString Out;
    bool AtLineStart = true;
    ObjectHandle OpenLink = kNoHandle;
    ObjectHandle Suppressed = kNoHandle;
    WideString SymbolFont;
    ObjectHandle SymbolField = kNoHandle;
    ObjectHandle DropCap = kNoHandle;
    bool InDropCap = false;
    std::vector<ObjectHandle> CustomMarks; // note references whose own text is written
    ObjectHandle NoteField = kNoHandle;    // the note text this paragraph starts

    ParWalker(TEpubRun &run, int32_t par, bool collect);

    TEpubSlot &SlotData() { return Run.Slots[static_cast<size_t>(Slot)]; }
    // The character class of the record, empty when the slot's base format serves.
    AnsiString SpanClass(const TEpubCharRecord &record);
    void Emit(const TCharAttrs &attrs, std::u16string_view text);
    // Writes (or counts) the pending text in the current format.
    void Flush();
    void Markup(std::string_view text);
    void AddText(std::u16string_view text);
    WideString NoteMarkText(ObjectHandle reference);
    AnsiString Opening() const { return Run.Settings.EncloseNoteRefs ? "{" : ""; }
    AnsiString Closing() const { return Run.Settings.EncloseNoteRefs ? "}" : ""; }
    void Anchor(ObjectHandle field);
    void BeginLink(ObjectHandle handle, const TField &field);
    // The note's text mark (fkNoteMark) inside the note that field encloses.
    ObjectHandle NoteMarkOf(ObjectHandle noteText);
    void BeginNoteReference(ObjectHandle handle, const TField &field);
    void BeginNoteMark(ObjectHandle handle);
    // The automatic number at the start of a note's text links back to its reference.
    void WriteNoteBackLink();
    void BeginField(ObjectHandle handle, const TField &field);
    void CloseLink();
    void EndField(ObjectHandle handle, const TField &field);
    void Special(uint8_t kind, bool nextIsBreak);
    void Walk(const TPar &walked);
    // The list label of par, written as text before its own text.
    void WriteLabel(TPar &par);
    // Writes what is pending and closes what is open.
    void Finish();
};

} // namespace epub_walk
