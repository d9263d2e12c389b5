// Headers, footers, footnotes and endnotes: each group is read into a paragraph list of
// its own, which the loading driver joins to the document's stories after the read, and
// is delimited there by a field (fkHeaderFooter for a header or footer, fkNote for a note text).
#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

namespace {

constexpr size_t kFootnoteList = 0;
constexpr size_t kEndnoteList = 1;
constexpr size_t kHeaderFooterList = 2;

// The reader's state while a story is read, given back however the read of the group ends:
// tables allowed, the group state pushed, the row being defined set aside and a paragraph
// list of the story's own with its first paragraph current.
class StoryScope
{
public:
    StoryScope(RtfReader &reader, uint16_t flag) : reader_(reader), flag_(flag)
    {
        TLoadContext &context = reader.Context;
        reader.Doc.PushStateFlagOff(sfNoTables);
        reader.Flags |= flag;
        reader.PushGroupState();
        savedRow_ = std::move(reader.CurrentRow);
        reader.CurrentRow = std::make_unique<TTableRow>();
        InitTableRow(*reader.CurrentRow);
        savedCell_ = reader.CurrentCell;
        InitCellRecord(reader.CurrentCell);
        savedCellsEnded_ = reader.CellsEnded;
        reader.CellsEnded = 0;
        savedPar_ = context.Par;
        savedList_ = reader.StoryList;
        openFields_ = context.OpenFields.size();
        auto par = NewPar(reader.Doc);
        par->Attrs() = context.DefaultParAttrs;
        for (int a = icLastAttr; a >= 0; --a)
            if (reader.Chars[a] != context.DefaultCharAttrs[a])
                par->AppendCode(static_cast<uint8_t>(a), static_cast<uint32_t>(reader.Chars[a]));
        Pars.push_back(std::move(par));
        context.Par = Pars.back().get();
        reader.StoryList = &Pars;
    }
    ~StoryScope()
    {
        reader_.Context.Par = savedPar_;
        reader_.StoryList = savedList_;
        reader_.CurrentRow = std::move(savedRow_);
        reader_.CurrentCell = savedCell_;
        reader_.CellsEnded = savedCellsEnded_;
        reader_.PopGroupState();
        reader_.Flags &= static_cast<uint16_t>(~(flag_ | rfEndnote));
        reader_.Doc.PopStateFlag();
    }
    StoryScope(const StoryScope &) = delete;
    StoryScope &operator=(const StoryScope &) = delete;

    // Fields begun in the story and left open end with it, so that none spans two stories.
    void CloseOpenFields() { LoaderCloseOpenFields(reader_.Context, openFields_); }
    TPar &Last() { return *Pars.back(); }

    std::vector<std::unique_ptr<TPar>> Pars;

private:
    RtfReader &reader_;
    uint16_t flag_;
    std::unique_ptr<TTableRow> savedRow_;
    TTableCell savedCell_{};
    int32_t savedCellsEnded_ = 0;
    TPar *savedPar_ = nullptr;
    std::vector<std::unique_ptr<TPar>> *savedList_ = nullptr;
    size_t openFields_ = 0;
};

void AppendStoryPars(RtfReader &reader, size_t list, std::vector<std::unique_ptr<TPar>> &pars)
{
    auto &story = reader.Context.StoryPars[list];
    for (auto &par : pars)
        story.push_back(std::move(par));
    pars.clear();
}

// The paragraph after the last \par of a header: its codes join the paragraph before.
void DropEmptyLastPar(StoryScope &story)
{
    std::vector<std::unique_ptr<TPar>> &pars = story.Pars;
    if (pars.size() < 2 || pars[pars.size() - 2]->Attrs().InTable || pars.back()->Length() > 0)
        return;
    pars[pars.size() - 2]->MutableText().AppendMemory(pars.back()->Text());
    pars.pop_back();
}

bool StoriesForbidden(const RtfReader &reader)
{
    return reader.InsertingIntoStoryOrCell() || (reader.Flags & (rfNote | rfHeaderFooter));
}

int HeaderFooterSlot(int32_t keyword)
{
    static constexpr RtfWordValue slotWords[] = {
        {RtfKeyword("headerl"), hfEvenHeader},  {RtfKeyword("header"), hfOddHeader},
        {RtfKeyword("headerr"), hfOddHeader},   {RtfKeyword("footerl"), hfEvenFooter},
        {RtfKeyword("footer"), hfOddFooter},    {RtfKeyword("footerr"), hfOddFooter},
        {RtfKeyword("headerf"), hfFirstHeader}, {RtfKeyword("footerf"), hfFirstFooter}};
    return FindRtfWord(slotWords, keyword)->Value;
}

void ReadHeaderFooter(RtfReader &reader, int32_t keyword)
{
    if (StoriesForbidden(reader)) {
        reader.SkipToGroupEnd();
        return;
    }
    TDoc &doc = reader.Doc;
    const ObjectHandle field = doc.AddField(NewTypedField(fkHeaderFooter));
    StoryScope story(reader, rfHeaderFooter);
    story.Last().AppendCode(icFieldBegin, static_cast<uint32_t>(field));
    reader.ReadGroupRest(false);
    story.CloseOpenFields();
    DropEmptyLastPar(story);
    TPar &last = story.Last();
    last.Attrs().InTable = 0;
    if (last.LastChar() != scParMark)
        last.AppendCode(icSpecialChar, scParMark);
    last.AppendCode(icFieldEnd, static_cast<uint32_t>(field));
    reader.CurrentSection().HeaderFooter[HeaderFooterSlot(keyword)] = field;
    AppendStoryPars(reader, kHeaderFooterList, story.Pars);
}

// The byte offset of the paragraph's last character; -1 when it has none.
int32_t LastCharOffset(const TPar &par)
{
    const TMemory &text = par.Text();
    int32_t last = -1;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (!item.IsCode)
            last = item.Pos + item.Bytes - 2;
        else if (IsCharCode(item.Code))
            last = item.Pos;
    }
    return last;
}

// The reference encloses the paragraph's last character: the automatic number, or the
// custom mark the text put before the note.
ObjectHandle MakeNoteReference(RtfReader &reader)
{
    TPar &par = *reader.Context.Par;
    if (par.Length() == 0)
        LoaderAppendSpecialChar(scNoteNumber, reader.Context);
    auto reference = NewTypedField(fkNoteReference);
    if (par.LastChar() == scNoteNumber)
        reference->NoteFlags |= kNoteAutoNumbered;
    const ObjectHandle handle = reader.Doc.AddField(std::move(reference));
    InsertInlineCode(par.MutableText(), LastCharOffset(par), icFieldBegin,
                     static_cast<uint32_t>(handle));
    par.AppendCode(icFieldEnd, static_cast<uint32_t>(handle));
    return handle;
}

void ReadFootnote(RtfReader &reader, int32_t)
{
    if (StoriesForbidden(reader) || reader.SkippingText()) {
        reader.SkipToGroupEnd();
        return;
    }
    TDoc &doc = reader.Doc;
    const ObjectHandle reference = MakeNoteReference(reader);
    StoryScope story(reader, rfNote);
    auto note = NewTypedField(fkNote);
    note->Note = reference;
    const ObjectHandle noteField = doc.AddField(std::move(note));
    doc.Field(reference)->Note = noteField;
    story.Last().AppendCode(icFieldBegin, static_cast<uint32_t>(noteField));
    reader.ReadGroupRest(false);
    story.CloseOpenFields();
    TPar &last = story.Last();
    last.Attrs().InTable = 0;
    last.AppendCode(icSpecialChar, scParMark);
    last.AppendCode(icFieldEnd, static_cast<uint32_t>(noteField));
    const bool endnote = reader.Flags & rfEndnote;
    if (endnote)
        doc.Field(noteField)->Type = kEndnoteClass;
    AppendStoryPars(reader, endnote ? kEndnoteList : kFootnoteList, story.Pars);
}

void OnNoteAlternate(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (reader.Flags & rfNote)
        reader.Flags |= rfEndnote;
}

// A separator group without its separator character turns the separator line off.
void ReadNoteSeparator(RtfReader &reader, int32_t keyword)
{
    bool separator = false;
    int32_t depth = 1;
    TLoadContext &context = reader.Context;
    while (depth > 0 && context.ReadPos < context.End) {
        const uint8_t c = *context.ReadPos;
        if (IsRtfControlWordStart(context.ReadPos, context.End)) {
            const int32_t word = reader.TakeControlWord();
            separator |= word == RtfKeyword("chftnsep") || word == RtfKeyword("chftnsepc");
        } else if (c == '\\')
            reader.Advance(2);
        else {
            reader.Advance(1);
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        }
        LoaderRefillIfNeeded(context);
    }
    if (!separator)
        reader.Doc.NoteSeparators &= keyword == RtfKeyword("ftnsep") ? ~1 : ~2;
}

} // namespace

void AddRtfStoryHandlers(RtfHandlerTable &table)
{
    for (const char *word :
         {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"})
        table.Destinations[LookupRtfKeyword(word)] = ReadHeaderFooter;
    table.Destinations[RtfKeyword("footnote")] = ReadFootnote;
    table.Destinations[RtfKeyword("ftnsep")] = ReadNoteSeparator;
    table.Destinations[RtfKeyword("aftnsep")] = ReadNoteSeparator;
    RegisterRtfWords(table, {"ftnalt"}, OnNoteAlternate);
}
