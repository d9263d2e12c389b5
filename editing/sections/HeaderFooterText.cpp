/*
 * Builds and removes header and footer texts as paragraphs behind the last one of the document.
 * Both insertions register the enclosing field first, since its handle goes into the codes of a
 * text buffer, and then pass that buffer to AppendToStory, which inserts it and puts the caret
 * back. They return the field's handle and do not store it in a section. Deletion works on whole
 * paragraphs, so the codes of the enclosing field go too.
 */
#include "editing/sections/HeaderFooterText.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TSection.h"
#include "document/styles/TStyle.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextInsertion.h"

#include <map>

namespace {

// A copy of a field for the copied text, without the text it encloses.
std::unique_ptr<TField> CopyOfField(const TField &field)
{
    auto copy = std::make_unique<TField>(field.Kind, field.Type);
    copy->Flags = field.Flags;
    copy->CodeText = field.CodeText;
    copy->Shape = field.Shape;
    copy->NoteFlags = field.NoteFlags;
    copy->NoteNumber = field.NoteNumber;
    copy->MarkText = field.MarkText;
    return copy;
}

// The paragraph's buffer with the field codes mapped to their copies; bookmark codes
// are left out.
void AppendMappedText(TDoc &doc, const TPar &par, std::map<ObjectHandle, ObjectHandle> &copies,
                      TMemory &out)
{
    const TMemory &text = par.Text();
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            out.Append(text.Data() + item.Pos, item.Bytes);
            continue;
        }
        const TField *field = IsFieldCode(item.Code) ? doc.Field(item.Value) : nullptr;
        // A code that is no field code, or whose handle finds no field, is copied unchanged.
        if (!field) {
            AppendInlineCode(out, item.Code, item.Value);
            continue;
        }
        if (field->Kind == fkBookmark)
            continue;
        // The first code of a field creates its copy and later codes reuse it. The map is shared
        // by the paragraphs of one text, so a field that begins in one and ends in another still
        // gets a single copy.
        auto [at, added] = copies.try_emplace(item.Value, kNoHandle);
        if (added)
            at->second = doc.AddField(CopyOfField(*field));
        AppendInlineCode(out, item.Code, at->second);
    }
}

// Appends the paragraphs of text to the story; the caret stays where it was.
void AppendToStory(TDoc &doc, const TMemory &text, int32_t pars)
{
    const TTextPos caret = doc.Caret;
    TTextPos end{};
    // ParagraphCount() is one past the last index, so the text goes in as new paragraphs rather
    // than into the last one.
    SetPos(doc.ParagraphCount(), 0, end);
    InsertFragment(doc, text, end, pars, spHeadersFooters, ifRestoreCodesGiven);
    doc.Caret = caret;
    CurrentPostActions(doc).Caret = caret;
}

// The paragraphs from first to the end of the story, as one text range.
TTextRange StoryTail(const TDoc &doc, int32_t first)
{
    const int32_t last = doc.ParagraphCount() - 1;
    TTextRange range;
    MakeRange(first, 0, last, doc.ParagraphAt(last)->Length(), range);
    return range;
}

} // namespace

ObjectHandle InsertEmptyHeaderFooter(TDoc &doc, int slot)
{
    const ObjectHandle field = doc.AddField(std::make_unique<TField>(fkHeaderFooter));
    TMemory text;
    // The end code after the mark: text typed at offset 0 goes inside the field.
    AppendInlineCode(text, icFieldBegin, field);
    AppendInlineCode(text, icSpecialChar, scParMark);
    AppendInlineCode(text, icFieldEnd, field);
    text.AppendWord(kParSeparatorChar);
    // Counted before the insertion, this is the index the new paragraph gets.
    const int32_t first = doc.ParagraphCount();
    AppendToStory(doc, text, 1);
    const TTextRange added = StoryTail(doc, first);
    FormatParagraphs(doc, nullptr, &added, DefaultParAttrs());
    const int32_t style = doc.Styles().FindBuiltIn(IsFooterSlot(slot) ? bsFooter : bsHeader);
    // A negative index means the style was not found; the text then keeps the default paragraph
    // attributes.
    if (style >= 0)
        ApplyStyle(doc, nullptr, &added, style, 1, nullptr, nullptr);
    return field;
}

ObjectHandle InsertHeaderFooterCopy(TDoc &doc, ObjectHandle original, const TTextRange &range)
{
    const ObjectHandle field = doc.AddField(std::make_unique<TField>(fkHeaderFooter));
    // With the enclosing field already mapped to the new one, AppendMappedText rewrites its codes
    // without making a second copy.
    std::map<ObjectHandle, ObjectHandle> copies{{original, field}};
    TMemory text;
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        AppendMappedText(doc, par, copies, text);
        // The record ends the paragraph and carries its attributes, so no formatting step has to
        // follow as in InsertEmptyHeaderFooter.
        AppendParFormatRecord(text, par.Attrs());
    }
    const int32_t pars = range.End.Par - range.Start.Par + 1;
    AppendToStory(doc, text, pars);
    return field;
}

void DeleteHeaderFooterText(TDoc &doc, const TTextRange &range)
{
    TTextPos start{};
    TTextPos end{};
    // The offsets of range are ignored: the deletion runs from offset 0 of its first paragraph to
    // the full length of its last.
    SetPos(range.Start.Par, 0, start);
    SetPos(range.End.Par, doc.ParagraphAt(range.End.Par)->Length(), end);
    DeleteText(doc, nullptr, start, end, dfWholeAttachedTexts);
}
