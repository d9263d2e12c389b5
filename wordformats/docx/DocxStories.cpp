/*
 * Reads notes, headers, footers and text boxes, whose text is met in the middle of other text.
 * Each reader opens a StoryScope, which sends new paragraphs to a private list, runs
 * DocxReadContent into it and tidies the end with DropEmptyLastPar. Notes, headers and footers are
 * enclosed in a field and moved to the load's story lists, while a text box is spliced into the
 * paragraph around it. Notes, headers and footers are taken only while the main part is current,
 * so a note cannot start inside another; a text box has no such limit.
 */
#include "wordformats/docx/DocxStories.h"

#include "document/TInlineCode.h"
#include "document/TSection.h"
#include "document/fields/TField.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "wordformats/docx/DocxFields.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxValues.h"

namespace {

// Indexes into the load context's StoryPars.
constexpr size_t kFootnoteList = 0;
constexpr size_t kEndnoteList = 1;
constexpr size_t kHeaderFooterList = 2;

// A story is read into a list of its own, as text of its own: the paragraph being read,
// the list, the current part, the open fields and the paragraph state of the text around
// it are set aside and given back however the read ends. Fields begun in the story and
// left open end with it, so that none spans two stories.
class StoryScope
{
public:
    StoryScope(TDocxReadState &state, TXML *part)
        : state_(state), savedPar_(state.Context.Par), savedStory_(state.Body.Story),
          savedPart_(state.CurrentPart), savedOpenFields_(state.Context.OpenFields.size())
    {
        TDocxBodyState &body = state.Body;
        saved_.InParagraph = body.InParagraph;
        saved_.DropCapKind = body.DropCapKind;
        saved_.DropCap = body.DropCap;
        // Swapping with the fresh saved_ sets the outer list aside and gives the story an empty
        // one in a single step; the instructions below work the same way.
        saved_.OpenComplexFields.swap(body.OpenComplexFields);
        saved_.FieldDepth = body.FieldDepth;
        saved_.UncountedFieldDepth = body.UncountedFieldDepth;
        saved_.Collecting = body.Collecting;
        saved_.Instructions.swap(body.Instructions);
        body.InParagraph = false;
        body.FieldDepth = body.UncountedFieldDepth = 0;
        body.Collecting = {};
        state.CurrentPart = part;
        body.Story = &Pars;
        // Has to come after Story points at Pars, since the paragraph must land there:
        // ReadNoteText uses Pars.back() at once.
        DocxNewParagraph(state);
    }
    ~StoryScope()
    {
        // savedOpenFields_ is the count at the start, so with 2 open outside and 3 now, only the
        // third is closed. This runs before Par is given back, so the end codes stay in the story.
        // After DropEmptyLastPar nothing is left to close; the call matters when the read ends
        // early.
        LoaderCloseOpenFields(state_.Context, savedOpenFields_);
        TDocxBodyState &body = state_.Body;
        body.InParagraph = saved_.InParagraph;
        body.DropCapKind = saved_.DropCapKind;
        body.DropCap = saved_.DropCap;
        body.OpenComplexFields.swap(saved_.OpenComplexFields);
        body.FieldDepth = saved_.FieldDepth;
        body.UncountedFieldDepth = saved_.UncountedFieldDepth;
        body.Collecting = saved_.Collecting;
        body.Instructions.swap(saved_.Instructions);
        body.Story = savedStory_;
        state_.CurrentPart = savedPart_;
        state_.Context.Par = savedPar_;
    }
    // A copy would restore the outer state twice, and Body.Story holds the address of this
    // object's own Pars.
    StoryScope(const StoryScope &) = delete;
    StoryScope &operator=(const StoryScope &) = delete;

    // Fields still open end in the story's last paragraph.
    void CloseOpenFields() { LoaderCloseOpenFields(state_.Context, savedOpenFields_); }

    // The empty paragraph after the story's last mark goes; its codes join the paragraph
    // before. A last paragraph with text (a drop cap left open) gets its mark.
    void DropEmptyLastPar()
    {
        // Closed first, because the end codes go into the last paragraph and must be there before
        // it is judged and perhaps merged.
        CloseOpenFields();
        TPar &last = *Pars.back();
        // Length() can be 0 while Text() still holds codes, which is why this test and the one on
        // Size() differ.
        if (last.Length() > 0) {
            last.AppendCode(icSpecialChar, scParMark);
            return;
        }
        if (Pars.size() < 2) {
            // A sole paragraph with nothing but codes is kept; one without even codes empties the
            // list, so callers must be ready for an empty Pars.
            if (last.Text().Size() == 0)
                Pars.clear();
            return;
        }
        Pars[Pars.size() - 2]->MutableText().AppendMemory(last.Text());
        // The current paragraph may be the one destroyed here, so nothing more may be read into
        // the story afterwards.
        Pars.pop_back();
    }

    TDocxParList Pars;

private:
    TDocxReadState &state_;
    TPar *savedPar_;
    TDocxParList *savedStory_;
    TXML *savedPart_;
    size_t savedOpenFields_;
    // Only the members the constructor copies count. Others, such as InNote, are not restored by
    // this scope.
    TDocxBodyState saved_;
};

void AppendStoryPars(TDocxReadState &state, size_t list, TDocxParList &pars)
{
    auto &story = state.Context.StoryPars[list];
    for (auto &par : pars)
        story.push_back(std::move(par));
    // The moved-from entries are null pointers by now, so they are dropped.
    pars.clear();
}

bool StoriesAllowed(const TDocxReadState &state)
{
    return state.CurrentPart == state.MainRoot && !DocxInsertingIntoStoryOrCell(state);
}

// The reference in the text: its begin code, and for an automatic number the number and
// its end code.
ObjectHandle MakeNoteReference(const TXML *reference, TDocxReadState &state)
{
    auto field = NewTypedField(fkNoteReference);
    bool customMark = false;
    DocxReadWordOnOffAttr(reference, "customMarkFollows", customMark);
    // A custom mark is text that follows the reference, so the field gets neither a number nor an
    // end code here. DocxReadNote keeps its handle as pending.
    if (!customMark)
        field->NoteFlags |= kNoteAutoNumbered;
    const ObjectHandle handle = state.Context.Doc.AddField(std::move(field));
    TPar &par = *state.Context.Par;
    par.AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
    if (!customMark) {
        LoaderAppendSpecialChar(scNoteNumber, state.Context);
        par.AppendCode(icFieldEnd, static_cast<uint32_t>(handle));
    }
    return handle;
}

// Pushes a state flag for as long as the story is read.
class FlagScope
{
public:
    FlagScope(TDoc &doc, TStateFlag flag, bool on) : doc_(doc)
    {
        on ? doc.PushStateFlagOn(flag) : doc.PushStateFlagOff(flag);
    }
    // The pop names no flag, so scopes must end in the reverse order of their start, as local
    // objects do.
    ~FlagScope() { doc_.PopStateFlag(); }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    TDoc &doc_;
};

void ReadNoteText(const TXML *reference, ObjectHandle referenceField, uint8_t noteClass,
                  TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    TXML *root = noteClass == kEndnoteClass ? state.EndnotesRoot : state.FootnotesRoot;
    StoryScope story(state, root);
    auto note = NewTypedField(fkNote);
    // The two fields point at each other: the note holds the reference's handle, and the reference
    // receives the note's once that field has been added.
    note->Note = referenceField;
    note->Type = noteClass;
    const ObjectHandle noteField = doc.AddField(std::move(note));
    doc.Field(referenceField)->Note = noteField;
    // Written before the content is read so that the field encloses all of it. It also keeps Pars
    // from being emptied by DropEmptyLastPar, which makes the later Pars.back() valid.
    story.Pars.back()->AppendCode(icFieldBegin, static_cast<uint32_t>(noteField));
    WideString id;
    TXML::GetWordAttributeWide(reference, "id", id);
    const char *element = noteClass == kEndnoteClass ? "w:endnote" : "w:footnote";
    DocxReadContent(TXML::FindChildWithAttribute(root, element, "w:id", id), state);
    story.DropEmptyLastPar();
    TPar &last = *story.Pars.back();
    if (last.Length() == 0) {
        // A note without text still holds a space and its mark.
        last.AppendText(u" ");
        last.AppendCode(icSpecialChar, scParMark);
    }
    last.AppendCode(icFieldEnd, static_cast<uint32_t>(noteField));
    AppendStoryPars(state, noteClass == kEndnoteClass ? kEndnoteList : kFootnoteList, story.Pars);
}

// The text box's paragraphs after the first go after the paragraph being read.
void AppendToStory(std::unique_ptr<TPar> par, TDocxReadState &state)
{
    // No story list means that the main text is being read. A text box inside a header goes to the
    // header's list instead.
    if (TDocxParList *story = state.Body.Story)
        story->push_back(std::move(par));
    else
        state.Context.Doc.AppendParagraph(spMain, std::move(par));
}

} // namespace

void DocxReadNote(const TXML *reference, uint8_t noteClass, TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    if (state.CurrentPart != state.MainRoot || doc.StateFlag(sfInsertingIntoStory))
        return;
    // Tables are allowed in a note even where the text around it forbids them, as a text box does.
    FlagScope tables(doc, sfNoTables, false);
    state.Body.InNote = true;
    // Must precede ReadNoteText, whose scope replaces the current paragraph: the reference belongs
    // to the outer text.
    const ObjectHandle referenceField = MakeNoteReference(reference, state);
    ReadNoteText(reference, referenceField, noteClass, state);
    if (!(doc.Field(referenceField)->NoteFlags & kNoteAutoNumbered))
        state.Body.PendingNoteReference = referenceField;
    state.Body.InNote = false;
}

void DocxReadHeaderFooter(int slot, std::u16string_view id, TDocxReadState &state)
{
    if (!StoriesAllowed(state))
        return;
    TDoc &doc = state.Context.Doc;
    FlagScope tables(doc, sfNoTables, false);
    state.Body.InHeaderFooter = true;
    // The id is a relationship of the referring part, so the part is loaded before StoryScope
    // changes CurrentPart.
    TXML *part = DocxLoadPartById(id, true, state);
    if (part != TXML::EmptyNode()) {
        StoryScope story(state, part);
        DocxReadContent(part, state);
        story.DropEmptyLastPar();
        if (!story.Pars.empty()) {
            const auto field = static_cast<uint32_t>(doc.AddField(NewTypedField(fkHeaderFooter)));
            // The begin code is inserted after reading, so an empty part creates no field and
            // leaves the slot as it was.
            InsertInlineCode(story.Pars.front()->MutableText(), 0, icFieldBegin, field);
            story.Pars.back()->AppendCode(icFieldEnd, field);
            doc.Sections().back()->HeaderFooter[slot] = static_cast<ObjectHandle>(field);
            AppendStoryPars(state, kHeaderFooterList, story.Pars);
        }
    }
    state.Body.InHeaderFooter = false;
}

void DocxReadTextBox(TXML *content, TDocxContentState &outer, TDocxReadState &state)
{
    TDoc &doc = state.Context.Doc;
    FlagScope tables(doc, sfNoTables, true);
    TDocxParList pars;
    {
        StoryScope story(state, state.CurrentPart);
        DocxReadContent(content, state);
        story.DropEmptyLastPar();
        // The paragraphs are taken out before the scope ends, because splicing needs the outer
        // paragraph and list back in place.
        pars.swap(story.Pars);
    }
    if (pars.empty())
        return;
    TPar &par = *state.Context.Par;
    const TParAttrs outerAttrs = par.Attrs();
    TCharAttrs defaults;
    SetDefaultCharAttrs(defaults);
    // Brings the character formatting back to the defaults before the box's text joins; the outer
    // formatting returns in the new paragraph at the end.
    AppendCharFormatCodes(par.MutableText(), defaults, nullptr);
    TPar &first = *pars.front();
    par.MutableText().AppendMemory(first.Text());
    // AppendMemory copies the content without counting it, so the length is added by hand. With
    // "ab" before a box of paragraphs X and Y, the result is "abX", "Y" and a new paragraph for
    // the text after the box.
    par.SetLength(par.Length() + first.Length());
    par.Attrs() = first.Attrs();
    // The joined paragraph takes the look of the box's first one, but whether it is in a table
    // depends on where the box stands.
    par.Attrs().InTable = outerAttrs.InTable;
    for (size_t i = 1; i < pars.size(); ++i) {
        pars[i]->Attrs().InTable = outerAttrs.InTable;
        AppendToStory(std::move(pars[i]), state);
    }
    TPar &next = DocxNewParagraph(state);
    next.Attrs() = outerAttrs;
    AppendCharFormatCodes(next.MutableText(), outer.Formats.Emitted, &defaults);
}

void DocxReadVmlTextBox(TXML *pict, TDocxContentState &outer, TDocxReadState &state)
{
    TXML *shape = TXML::FindChildEither(pict, "v:shape", "v:rect");
    TXML *content = TXML::FindChild(TXML::FindChild(shape, "v:textbox"), "w:txbxContent");
    // A missing shape or text box ends the chained lookup at the empty node, and nothing is read.
    if (content != TXML::EmptyNode())
        DocxReadTextBox(content, outer, state);
}
