/*
 * Reads a text:note into two linked places: a reference field in the main paragraph, and a note
 * field that wraps the note's own paragraphs. The citation is written in both. In the note it is
 * first set aside as a pending mark, so that the first body paragraph can take it when it starts.
 * The finished paragraphs are handed over to the footnote or endnote story, so begin and end codes
 * must be written in exactly this order.
 */
#include "wordformats/odt/OdtNotes.h"

#include "document/PasteTargetFlags.h"
#include "document/TInlineCode.h"
#include "wordformats/odt/OdtBody.h"

namespace {

// Writes the citation: the automatic note number, or the citation's own text ("?" when
// it has none), as superscript unless the text already is.
void WriteCitation(TXML *citation, bool automatic, bool forceSuperscript, TOdtReadState &state)
{
    TPar &par = *state.Context.Par;
    const int32_t written = state.WrittenFormat[caVerticalPos];
    // The value 1 is superscript. Text that already has it needs no codes, except in the note,
    // where the mark gets its own and ends at 0.
    const bool raise = forceSuperscript || written != 1;
    if (raise)
        par.AppendCode(caVerticalPos, 1);
    if (automatic)
        OdtAppendSpecial(scNoteNumber, state);
    else {
        // An unchanged length after the walk means that the citation wrote nothing, and the
        // question mark stands in for it.
        const int32_t length = state.Context.Par->Length();
        OdtWalk(citation, state);
        if (state.Context.Par->Length() == length)
            OdtAppendText(u"?", state);
    }
    // The text after the citation goes on as it was written before it.
    if (raise)
        state.Context.Par->AppendCode(caVerticalPos,
                                      static_cast<uint32_t>(forceSuperscript ? 0 : written));
}

// The mark's text, moved out of the note's first paragraph until that paragraph starts.
void TakePendingMark(TOdtReadState &state)
{
    // Both the text and its length are taken, as the paragraph counts its length apart from its
    // bytes. The note's and the mark's field codes move along with it.
    TPar &par = *state.Context.Par;
    state.PendingNoteMark = std::make_unique<TMemory>();
    state.PendingNoteMark->AppendMemory(par.Text());
    state.PendingNoteMarkLength = par.Length();
    par.MutableText().Clear();
    par.SetLength(0);
}

void ReadBody(TXML *element, TOdtReadState &state)
{
    const OdtFormatScope formats(state);
    const ObjectHandle savedList = state.CurrentList;
    const int32_t savedLevel = state.ListLevel;
    // A note can stand inside a list item. Starting again at -1 makes the first list in the note
    // an outermost one that picks its own list.
    state.CurrentList = kNoHandle;
    state.ListLevel = -1;
    OdtWalk(TXML::FindChild(element, "text:note-body"), state);
    state.CurrentList = savedList;
    state.ListLevel = savedLevel;
}

// The note's last paragraph: the one read last, or one holding a space (and the mark
// that no paragraph took) for a note without a body.
TPar &CloseNoteText(OdtStoryScope &story, TOdtReadState &state)
{
    // Reading a paragraph leaves a fresh one open after it, which is dropped here. Context.Par
    // pointed to that one and has to be moved back.
    if (story.Pars.size() > 1 && !state.PendingNoteMark) {
        story.Pars.pop_back();
        state.Context.Par = story.Pars.back().get();
        return *state.Context.Par;
    }
    TPar &par = *state.Context.Par;
    if (state.PendingNoteMark) {
        par.MutableText().AppendMemory(*state.PendingNoteMark);
        par.SetLength(par.Length() + state.PendingNoteMarkLength);
        state.PendingNoteMark.reset();
    }
    OdtAppendText(u" ", state);
    OdtAppendSpecial(scParMark, state);
    return par;
}

} // namespace

void OdtReadNote(TXML *element, TOdtReadState &state)
{
    AnsiString noteClass;
    // Notes are read only from the main text, so a note within a note, header or footer is
    // skipped.
    if (state.Story != osMain || state.Doc.StateFlag(sfInsertingIntoStory) ||
        !TXML::GetAttribute(element, "text:note-class", noteClass))
        return;
    // Any class other than footnote makes an endnote.
    const bool endnote = noteClass != "footnote";
    TDoc &doc = state.Doc;
    TXML *citation = TXML::FindChild(element, "text:note-citation");
    AnsiString label;
    const bool automatic = !TXML::GetAttribute(citation, "text:label", label);
    auto reference = NewTypedField(fkNoteReference);
    if (automatic)
        reference->NoteFlags |= kNoteAutoNumbered;
    const ObjectHandle referenceField = doc.AddField(std::move(reference));
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(referenceField));
    WriteCitation(citation, automatic, false, state);
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(referenceField));

    // The reference is closed before the story changes, as the codes from here on go to the note's
    // paragraphs.
    OdtStoryScope story(state, endnote ? osEndnote : osFootnote);
    auto note = NewTypedField(fkNote);
    note->Note = referenceField;
    if (endnote)
        note->Type = kEndnoteClass;
    const ObjectHandle noteField = doc.AddField(std::move(note));
    // The two fields name each other. The note can take the reference's handle at once, but the
    // way back has to wait until the note has a handle too.
    doc.Field(referenceField)->Note = noteField;
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(noteField));
    const ObjectHandle markField = doc.AddField(NewTypedField(fkNoteMark));
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(markField));
    WriteCitation(citation, automatic, true, state);
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(markField));
    TakePendingMark(state);
    ReadBody(element, state);
    CloseNoteText(story, state).AppendCode(icFieldEnd, static_cast<uint32_t>(noteField));
    auto &list = state.Context.StoryPars[endnote ? 1 : 0];
    for (auto &par : story.Pars)
        list.push_back(std::move(par));
    // The moved pointers are null now, so the scope must not be left holding them.
    story.Pars.clear();
}
