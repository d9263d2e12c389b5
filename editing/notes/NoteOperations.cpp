/*
 * Inserts notes and converts them between footnotes and endnotes. A note is made of a reference
 * field in the text, a note field around its paragraph in the story, and a mark field at the start
 * of that paragraph; the first two point at each other. InsertNote builds both texts as character
 * and inline-code streams in memory, inserts the reference first and the paragraph second, then
 * formats the paragraph. ConvertNotes moves the paragraphs to the other story before it converts
 * the fields and reorders. Both end by placing the caret.
 */
#include "editing/notes/NoteOperations.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TImportStylesInfo.h"
#include "document/styles/TStyleManager.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/notes/NoteOrder.h"
#include "editing/notes/TConvertNotesOperation.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/paragraphs/TMoveParsOperation.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/fonts/FontFaces.h"

#include <algorithm>
#include <memory>

namespace {

// Space and paragraph mark after a note mark: the reference format leaves them out.
constexpr int32_t kNoteTextTail = 2;

// Any value other than endnotes means footnotes.
TStoryPart NoteStory(uint8_t story)
{
    return story == spEndnotes ? spEndnotes : spFootnotes;
}

void AppendChars(TMemory &text, const WideString &chars)
{
    text.Append(chars.data(), static_cast<int32_t>(chars.size() * sizeof(char16_t)));
}

void AppendSpecial(TMemory &text, uint8_t kind)
{
    AppendInlineCode(text, icSpecialChar, kind);
}

// Sets the caret now and in the current post actions, where a selection, if there is one, is
// collapsed to the same place.
void PutPostCaret(TDoc &doc, const TTextPos &pos)
{
    doc.Caret = pos;
    TPostActions &post = CurrentPostActions(doc);
    post.Caret = pos;
    if (post.Selection)
        post.Selection->SetRange(pos.Par, pos.Offset, pos.Par, pos.Offset);
}

const TCharAttrs &ReferenceFormatOf(const TDoc &doc, TStoryPart story)
{
    return story == spEndnotes ? doc.EndnoteReferenceFormat : doc.FootnoteReferenceFormat;
}

// The selection's first range is deleted and its start returned; else the caret.
TTextPos InsertionPoint(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (selection.Count() == 0 || IsRangeEmpty(*selection.GetRange(0)))
        return doc.Caret;
    // A copy, because the deletion may change the selection it comes from.
    const TTextRange range = *selection.GetRange(0);
    DeleteText(doc, nullptr, range.Start, range.End, 0);
    return range.Start;
}

// Appends the reference field with its mark. The reference format is written after that of the
// surrounding text, so it wins where both set an attribute; the surrounding format is repeated
// behind the field so that the following text does not take on the mark's look.
void ReferenceText(TDoc &doc, ObjectHandle reference, const TCharAttrs &format,
                   const TInsertNote_Options &options, TStoryPart story, TMemory &text)
{
    AppendInlineCode(text, icFieldBegin, reference);
    AppendCharFormatCodes(text, format, nullptr);
    AppendCharFormatCodes(text, ReferenceFormatOf(doc, story), nullptr);
    AppendNoteMark(doc, text, options, doc.TypingFormat.Typing[caFont]);
    AppendInlineCode(text, icFieldEnd, reference);
    AppendCharFormatCodes(text, format, nullptr);
}

// Builds the note's only paragraph: the mark field lies inside the note field, followed by a space
// and the paragraph mark, while the separator comes after the note field has ended.
void NoteParagraph(TDoc &doc, ObjectHandle note, ObjectHandle mark, const TCharAttrs &format,
                   const TInsertNote_Options &options, TMemory &text)
{
    AppendInlineCode(text, icFieldBegin, note);
    AppendInlineCode(text, icFieldBegin, mark);
    AppendCharFormatCodes(text, format, nullptr);
    AppendNoteMark(doc, text, options, format[caFont]);
    AppendInlineCode(text, icFieldEnd, mark);
    AppendCharFormatCodes(text, format, nullptr);
    AppendChars(text, u" ");
    AppendSpecial(text, scParMark);
    AppendInlineCode(text, icFieldEnd, note);
    text.Append(&kParSeparatorChar, sizeof kParSeparatorChar);
}

// The note text style's character format, in the language typed at the story's start.
TCharAttrs NoteTextFormat(TDoc &doc, int32_t style, TStoryPart story)
{
    TCharAttrs format;
    // These defaults remain when the style index is -1 and no style is found.
    SetDefaultCharAttrs(format);
    if (const TStyle *resolved = doc.StyleAt(style))
        ResolveStyleFormat(*resolved, &format, nullptr, 0);
    // In an empty story there is no paragraph to take the language from, so it comes from the
    // typing format as it stands.
    if (doc.StoryCount(story) > 0)
        UpdateTypingFormat(doc, doc.TypingFormat, {doc.StoryFirstPar(story), 0, 0, 0}, 1);
    format[caLanguage] = doc.TypingFormat.Typing[caLanguage];
    // Makes the note's format the one for typing, as the caret ends up in the note.
    doc.TypingFormat.Typing = format;
    return format;
}

void FormatNoteText(TDoc &doc, ObjectHandle note, int32_t style, TStoryPart story)
{
    TTextRange range;
    if (!GetFieldRange(doc, note, range))
        return;
    TParAttrs defaults;
    SetDefaultParAttrs(defaults);
    // Direct paragraph formatting is reset before the style is applied, and the reference format
    // comes last so that the style does not override it on the mark.
    FormatParagraphs(doc, nullptr, &range, defaults);
    if (style >= 0)
        ApplyStyle(doc, nullptr, &range, style, 0, nullptr, nullptr);
    range.End.Offset = std::max(0, range.End.Offset - kNoteTextTail);
    FormatFont(doc, nullptr, &range, ReferenceFormatOf(doc, story), 0);
}

int32_t NoteStyleId(TStoryPart story)
{
    return story == spEndnotes ? bsEndnoteText : bsFootnoteText;
}

void InsertNoteHandler(TOperationCall &call, TInsertNoteRequest &request)
{
    InsertNote(call.Doc, request.Options);
}

void ConvertNotesHandler(TOperationCall &call, TConvertNotesRequest &request)
{
    ConvertNotes(call.Doc, request.Notes);
}

} // namespace

// Returns the style's index in the document, importing it from the default styles if needed, or -1
// when those lack it too.
int32_t EnsureBuiltInStyle(TDoc &doc, int32_t id)
{
    const int32_t existing = doc.Styles().FindBuiltIn(id);
    if (existing >= 0)
        return existing;
    const TStyleList &source = StyleManager().DefaultList();
    const int32_t index = source.FindBuiltIn(id);
    if (index < 0)
        return -1;
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    TImportStylesInfo import;
    import.Source = &source;
    import.Queue.push_back(index);
    info->Styles.ImportStyles(import, {}, false);
    ApplyStyleListInfo(doc, nullptr, nullptr, std::move(info));
    // Looked up again, because index counts in the default list and not in the document.
    return doc.Styles().FindBuiltIn(id);
}

// Appends either the automatic number character or the custom mark. With a font name the mark is
// wrapped in a symbol field; each call adds a new field, so the reference and the note text do not
// share one.
void AppendNoteMark(TDoc &doc, TMemory &text, const TInsertNote_Options &options,
                    int32_t restoreFont)
{
    if (options.CustomMark.empty()) {
        AppendSpecial(text, scNoteNumber);
        return;
    }
    const bool symbol = !options.MarkFontName.empty();
    ObjectHandle field = kNoHandle;
    if (symbol) {
        std::unique_ptr<TField> code = NewTypedMarker(ftSymbol);
        code->CodeText = BuildSymbolCode(options.CustomMark[0], options.MarkFontName);
        field = doc.AddField(std::move(code));
        AppendInlineCode(text, icFieldBegin, field);
        const ObjectHandle font =
            FontManager().GetFont(options.MarkFontName, platform::kDefaultCharSet);
        AppendInlineCode(text, caFont, font);
    }
    AppendChars(text, options.CustomMark);
    if (symbol) {
        // The font code written before the mark would otherwise stay in force for what follows.
        AppendInlineCode(text, caFont, static_cast<uint32_t>(restoreFont));
        AppendInlineCode(text, icFieldEnd, field);
    }
}

void InsertNote(TDoc &doc, const TInsertNote_Options &options)
{
    const TStoryPart story = NoteStory(options.Story);
    const TTextPos pos = InsertionPoint(doc);
    TCharAttrs format;
    // Read after InsertionPoint, which may have deleted the selected text.
    GetCharFormatAt(doc, pos, format);

    auto referenceField = std::make_unique<TField>(fkNoteReference);
    referenceField->NoteFlags = options.CustomMark.empty() ? kNoteAutoNumbered : 0;
    const ObjectHandle reference = doc.AddField(std::move(referenceField));
    const ObjectHandle note = doc.AddField(
        std::make_unique<TField>(fkNote, story == spEndnotes ? kEndnoteClass : kFootnoteClass));
    // The link needs both handles, so it is made once both fields are in the document, and before
    // the reference text is inserted.
    doc.Field(reference)->Note = note;
    doc.Field(note)->Note = reference;

    // ReferenceText takes the font to return to after a symbol mark from this typing format.
    UpdateTypingFormat(doc, doc.TypingFormat, pos, 0);
    TMemory referenceText;
    ReferenceText(doc, reference, format, options, story, referenceText);
    // The reference goes in before its note has a paragraph, so the flag is held for this one
    // insertion and taken off right after it.
    doc.PushStateFlagOn(sfNoNoteReordering);
    InsertFragment(doc, referenceText, pos, 0, doc.StoryOfPar(pos.Par), ifRestoreCodesGiven);
    doc.PopStateFlag();

    const int32_t style = EnsureBuiltInStyle(doc, NoteStyleId(story));
    const TCharAttrs noteFormat = NoteTextFormat(doc, style, story);
    const ObjectHandle mark = doc.AddField(std::make_unique<TField>(fkNoteMark));
    TMemory paragraph;
    NoteParagraph(doc, note, mark, noteFormat, options, paragraph);
    InsertWholeParagraphs(doc, paragraph, 1, story);
    FormatNoteText(doc, note, style, story);

    TTextRange range;
    if (GetFieldRange(doc, note, range)) {
        // Just behind the mark and its space: an automatic number is one character and gives 2,
        // the custom mark "**" gives 3.
        const int32_t offset = std::max<int32_t>(1, int32_t(options.CustomMark.size())) + 1;
        PutPostCaret(doc, {range.Start.Par, offset, 0, 0});
    }
}

// Sends each note to the opposite story, so a mixed list swaps its footnotes and endnotes. Handles
// that are not note fields, or have no range, are not moved.
void ConvertNotes(TDoc &doc, const std::vector<ObjectHandle> &notes)
{
    // Each note goes to the front of the target story, so A, B and C are moved as C, B, A to end
    // up in their given order.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        const TField *note = doc.Field(*it);
        TTextRange range;
        if (!note || note->Kind != fkNote || !GetFieldRange(doc, *it, range))
            continue;
        // Read before the move; the fields are converted only after the loop, so the type still
        // tells which story the note is leaving.
        const bool footnote = note->Type == kFootnoteClass;
        const TStoryPart target = footnote ? spEndnotes : spFootnotes;
        const int32_t style = EnsureBuiltInStyle(doc, NoteStyleId(target));
        if (style >= 0)
            ApplyStyle(doc, nullptr, &range, style, 0, nullptr, nullptr);
        auto move = std::make_unique<TMoveParsOperation>(&doc);
        move->Source = range.Start.Par;
        move->Count = range.End.Par - range.Start.Par + 1;
        // Asked for again for each note, since the moves before it shift paragraph indexes.
        move->Target = doc.StoryFirstPar(target);
        move->TargetStory = target;
        RunSubOperation(std::move(move));
    }
    auto convert = std::make_unique<TConvertNotesOperation>(&doc);
    convert->Notes = notes;
    RunSubOperation(std::move(convert));
    // Runs after the conversion, when paragraphs and fields both belong to their new story.
    ReorderNotes(doc);
    TTextRange first;
    if (!notes.empty() && GetFieldRange(doc, notes.front(), first))
        PutPostCaret(doc, first.Start);
}

// Connects the two request types to their handlers, so it must run before either request is
// performed.
void RegisterNoteOperations()
{
    RegisterOperation<TInsertNoteRequest>(InsertNoteHandler);
    RegisterOperation<TConvertNotesRequest>(ConvertNotesHandler);
}
