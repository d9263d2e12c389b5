/*
 * Turns field, bookmark, hyperlink and symbol markup into codes and characters in the paragraph
 * being read. A complex field arrives in pieces spread over runs: begin, instruction, separate and
 * end. A stack of starts and one slot per nesting depth in state.Body carry it between calls, and
 * the field is made at its separate, or at its end when it had none. Stack and depth must grow and
 * shrink together, or a later end would close the wrong field. Bookmarks wait among the context's
 * open fields until an end with their id comes.
 */
#include "wordformats/docx/DocxFields.h"

#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/TField.h"
#include "editing/fields/FieldEvaluation.h"
#include "files/LoadStateFlags.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "foundation/text/TextConversions.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>

namespace {

bool ReadingHeaderFooter(const TDocxReadState &state)
{
    return state.Body.InHeaderFooter || state.Context.Doc.StateFlag(sfInsertingIntoHeaderFooter);
}

// Searches from the back, so the latest entry goes if the handle occurs twice. The base of a
// reverse iterator lies one place further on, hence std::next: in {5, 8, 5} a search for 5 erases
// index 2. A handle that is not listed changes nothing.
void LeaveOpenFields(ObjectHandle field, TDocxReadState &state)
{
    std::vector<ObjectHandle> &open = state.Context.OpenFields;
    const auto found = std::find(open.rbegin(), open.rend(), field);
    if (found != open.rend())
        open.erase(std::next(found).base());
}

// "w:val"-less attributes in UTF-16.
WideString WordText(const TXML *element, std::string_view name)
{
    WideString text;
    TXML::GetWordAttributeWide(element, name, text);
    return text;
}

// The result can be kNoHandle, which callers must check before writing codes for it.
ObjectHandle MakeField(std::u16string_view code, TDocxReadState &state)
{
    return NormalizeFieldCode(code, kFieldTypeFromCode, state.Body.InHeaderFooter, state.Context);
}

// Whether a field from the outermost to the one at depth - 1 is between its begin and
// its separate.
bool CollectingInstruction(const TDocxBodyState &body, int32_t depth)
{
    // Callers choose the range: a field asking about those around it passes its own slot, which
    // leaves itself out, while instruction text passes the full depth to include the innermost.
    for (int32_t i = 0; i < depth; ++i)
        if (body.Collecting[i])
            return true;
    return false;
}

// A check box's state: "w:checked" when given, else its "w:default"; unchecked without
// either.
bool CheckBoxChecked(const TXML *fieldChar)
{
    TXML *box =
        TXML::FindChild(TXML::FindChild(const_cast<TXML *>(fieldChar), "w:ffData"), "w:checkBox");
    // The first element present decides, so a "w:checked" that is off wins over a "w:default" that
    // is on.
    for (const char *name : {"w:checked", "w:default"})
        if (TXML *value = TXML::FindChild(box, name); value != TXML::EmptyNode()) {
            bool on = true; // an on/off element without a value is on
            DocxReadWordOnOffAttr(value, "val", on);
            return on;
        }
    return false;
}

void BeginComplexField(const TXML *fieldChar, TDocxBodyState &body)
{
    // Fields nested deeper than the slots are just counted, so that each of their ends is matched
    // with its own begin and not with a field that has a slot.
    if (body.FieldDepth >= kDocxFieldSlots) {
        ++body.UncountedFieldDepth;
        return;
    }
    // The entry has no field yet; the instruction must be complete before one can be made.
    body.OpenComplexFields.push_back({});
    body.Instructions[body.FieldDepth].clear();
    body.Collecting[body.FieldDepth] = true;
    body.Checked[body.FieldDepth] = CheckBoxChecked(fieldChar);
    ++body.FieldDepth;
}

void SeparateComplexField(TDocxReadState &state)
{
    TDocxBodyState &body = state.Body;
    if (body.UncountedFieldDepth > 0 || body.FieldDepth == 0)
        return;
    const int32_t slot = body.FieldDepth - 1;
    body.Collecting[slot] = false;
    // Inside an outer field's instruction no field is made, as its text would land in the
    // paragraph instead of the instruction.
    if (CollectingInstruction(body, slot) || body.OpenComplexFields.empty())
        return;
    TDocxFieldStart &top = body.OpenComplexFields.back();
    // The field already exists, so a second separate is ignored.
    if (top.Field != kNoHandle)
        return;
    const ObjectHandle field = MakeField(body.Instructions[slot], state);
    // The start is taken after the field is made, so an unchanged paragraph length at the end
    // means that no result was read.
    top = DocxFieldStartHere(field, state);
}

// The end code goes to the paragraph before when the field ends at the start of an empty
// paragraph it did not begin in (an index entry keeps its place).
void AppendComplexFieldEnd(const TDocxFieldStart &start, TDocxReadState &state)
{
    TPar &par = *state.Context.Par;
    const TField *field = state.Context.Doc.Field(start.Field);
    TPar *before = DocxParagraphBefore(state);
    if (par.Length() == 0 && start.Par != &par && before && field->Type != ftIndexEntry)
        AppendFieldEndAtParEnd(*before, start.Field);
    else
        par.AppendCode(icFieldEnd, static_cast<uint32_t>(start.Field));
    LeaveOpenFields(start.Field, state);
}

void EndComplexField(TDocxReadState &state)
{
    TDocxBodyState &body = state.Body;
    // The uncounted fields are the innermost, so their ends come first.
    if (body.UncountedFieldDepth > 0) {
        --body.UncountedFieldDepth;
        return;
    }
    if (body.FieldDepth == 0)
        return;
    const int32_t slot = body.FieldDepth - 1;
    body.Collecting[slot] = false;
    // A field begun inside another's instruction is never made; its entry goes all the
    // same, so that the stack and the depth stay in step.
    if (!CollectingInstruction(body, slot) && !body.OpenComplexFields.empty()) {
        TDocxFieldStart start = body.OpenComplexFields.back();
        const bool separated = start.Field != kNoHandle;
        // Without a separate the field is made here from the collected instruction, and its start
        // is the present position.
        if (!separated)
            start = DocxFieldStartHere(MakeField(body.Instructions[slot], state), state);
        // Empty means that nothing was added since the start: same paragraph, same length.
        const bool empty =
            start.Par == state.Context.Par && start.Length == state.Context.Par->Length();
        if (start.Field != kNoHandle && empty) {
            // A check box gets its symbol from the state noted at its begin. Another field with a
            // separate gets a space as its result, and one without a separate is left with none.
            if (IsCheckBoxField(state.Context.Doc, start.Field))
                LoaderAppendCheckBox(body.Checked[slot], state.Context);
            else if (separated)
                LoaderAppendChar(u' ', state.Context);
        }
        if (start.Field != kNoHandle)
            AppendComplexFieldEnd(start, state);
    }
    if (!body.OpenComplexFields.empty())
        body.OpenComplexFields.pop_back();
    body.FieldDepth = std::max(0, body.FieldDepth - 1);
}

bool IsBookmark(const TDoc &doc, ObjectHandle handle)
{
    const TField *field = doc.Field(handle);
    return field && field->Kind == fkBookmark;
}

} // namespace

TDocxFieldStart DocxFieldStartHere(ObjectHandle field, const TDocxReadState &state)
{
    return {field, state.Context.Par, state.Context.Par->Length()};
}

// A result that added nothing since start is given one space before the end code.
void DocxEndFieldWithResult(const TDocxFieldStart &start, TDocxReadState &state)
{
    if (start.Par == state.Context.Par && start.Length == state.Context.Par->Length())
        LoaderAppendChar(u' ', state.Context);
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(start.Field));
    LeaveOpenFields(start.Field, state);
}

void DocxReadBookmarkStart(const TXML *element, TDocxReadState &state)
{
    const WideString name = WordText(element, "name");
    // The insert comes last in the test, so a name is recorded just when it is not empty and lies
    // outside headers and footers. A name used before is refused, and the first bookmark keeps it.
    if (name.empty() || ReadingHeaderFooter(state) || !state.Body.BookmarkNames.insert(name).second)
        return;
    TDoc &doc = state.Context.Doc;
    const ObjectHandle bookmark = doc.AddField(NewCodeField(name));
    // The end element is matched by its id, so the id is kept under the new field's handle; a
    // missing one counts as 0.
    state.Body.BookmarkIds[bookmark] = DocxWordInt(element, "id", 0);
    state.Context.OpenFields.push_back(bookmark);
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(bookmark));
}

void DocxReadBookmarkEnd(const TXML *element, TDocxReadState &state)
{
    AnsiString idText;
    if (ReadingHeaderFooter(state) || !TXML::GetWordAttribute(element, "id", idText))
        return;
    const int32_t id = XmlInt(idText, 0);
    std::vector<ObjectHandle> &open = state.Context.OpenFields;
    const TDoc &doc = state.Context.Doc;
    // Searched from the latest opened. Other fields share this list, so the kind is checked along
    // with the id. The end of a bookmark whose start was skipped finds no match here and is
    // dropped, unless an open one has the same id.
    const auto found = std::find_if(open.rbegin(), open.rend(), [&](ObjectHandle field) {
        const auto known = state.Body.BookmarkIds.find(field);
        return IsBookmark(doc, field) && known != state.Body.BookmarkIds.end() &&
               known->second == id;
    });
    if (found == open.rend())
        return;
    const ObjectHandle bookmark = *found;
    open.erase(std::next(found).base());
    TPar &par = *state.Context.Par;
    TPar *before = DocxParagraphBefore(state);
    // If the paragraph is still empty and does not hold the bookmark, the end goes to the
    // paragraph before, so that the bookmark does not reach into a paragraph of which it covers
    // nothing.
    if (par.Length() == 0 && !LoaderParHasField(par, bookmark) && before)
        AppendFieldEndAtParEnd(*before, bookmark);
    else
        par.AppendCode(icFieldEnd, static_cast<uint32_t>(bookmark));
}

void DocxReadSimpleField(TXML *element, TDocxContentState &content, TDocxReadState &state)
{
    const ObjectHandle field = MakeField(WordText(element, "instr"), state);
    const TDocxFieldStart start = DocxFieldStartHere(field, state);
    DocxReadChildren(element, content, state);
    // When no field could be made, the children have still been read and stay as ordinary text.
    if (field != kNoHandle)
        DocxEndFieldWithResult(start, state);
}

void DocxReadHyperlink(TXML *element, TDocxContentState &content, TDocxReadState &state)
{
    WideString address;
    WideString id;
    // The id leads to the relationship that holds the address. A link without one keeps an empty
    // address and relies on its anchor.
    if (TXML::GetAttributeWide(element, "r:id", id)) {
        TXML *relationship = DocxRelationship(id, state);
        TXML::GetAttributeWide(relationship, "Target", address);
    }
    WideString tooltip;
    const bool hasTooltip = TXML::GetWordAttributeWide(element, "tooltip", tooltip);
    auto field = NewTypedMarker(ftHyperlink);
    // The tooltip goes by pointer, so an empty tooltip that is given differs from none at all.
    field->CodeText =
        BuildHyperlinkCode(address, WordText(element, "anchor"), hasTooltip ? &tooltip : nullptr);
    const ObjectHandle handle = state.Context.Doc.AddField(std::move(field));
    const TDocxFieldStart start = DocxFieldStartHere(handle, state);
    state.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
    DocxReadChildren(element, content, state);
    DocxEndFieldWithResult(start, state);
}

void DocxReadFieldChar(const TXML *element, TDocxReadState &state)
{
    AnsiString type;
    TXML::GetWordAttribute(element, "fldCharType", type);
    switch (DocxValueIndex(type)) {
    case dvBegin:
        BeginComplexField(element, state.Body);
        break;
    case dvSeparate:
        SeparateComplexField(state);
        break;
    case dvEnd:
        EndComplexField(state);
        break;
    // Unknown types are ignored and leave the nesting as it is.
    default:
        break;
    }
}

void DocxReadInstrText(const TXML *element, TDocxReadState &state)
{
    TDocxBodyState &body = state.Body;
    // With no field open the range is empty and the test false, so the index FieldDepth - 1 below
    // is not reached at depth 0.
    if (body.UncountedFieldDepth > 0 || !CollectingInstruction(body, body.FieldDepth))
        return;
    WideString &instruction = body.Instructions[body.FieldDepth - 1];
    // An instruction past the longest a field takes is no field; it is not grown further.
    if (instruction.size() <= kMaxFieldInstruction)
        instruction += element->Text;
}

void DocxReadPageNumber(TDocxReadState &state)
{
    auto field = NewTypedMarker(ftPage);
    // The code text is set before the field is handed over to the document. The "1" written
    // between the two codes is the field's stored result.
    field->CodeText = u"PAGE";
    const auto handle = static_cast<uint32_t>(state.Context.Doc.AddField(std::move(field)));
    TPar &par = *state.Context.Par;
    par.AppendCode(icFieldBegin, handle);
    LoaderAppendChar(u'1', state.Context);
    par.AppendCode(icFieldEnd, handle);
}

void DocxReadSymbol(const TXML *element, const TCharAttrs &emitted, TDocxReadState &state)
{
    const WideString face = WordText(element, "font");
    if (face.empty())
        return;
    TPar &par = *state.Context.Par;
    const int32_t font = DocxFaceFont(face, state);
    if (font != kUnsetCharAttr)
        par.AppendCode(caFont, static_cast<uint32_t>(font));
    AnsiString hex;
    TXML::GetWordAttribute(element, "char", hex);
    // "F0B7" gives 61623, which fits one 16-bit unit. A text that is not hexadecimal or a value
    // above FFFF adds no character.
    const int32_t unit = HexToInt(hex);
    if (unit != kNoHexValue && unit <= 0xFFFF)
        LoaderAppendChar(static_cast<uint16_t>(unit), state.Context);
    // Returns to the font the run had emitted. The caller's Emitted record knows nothing of the
    // symbol's font, so without this code the text after it would keep that font.
    par.AppendCode(caFont, static_cast<uint32_t>(emitted[caFont]));
    DocxClosePendingNote(state);
}

// Writes the end code held back for a note reference once text or a symbol has followed it. The
// handle is cleared at once, so later calls do nothing until another reference is pending.
void DocxClosePendingNote(TDocxReadState &state)
{
    ObjectHandle &pending = state.Body.PendingNoteReference;
    if (pending == kNoHandle)
        return;
    state.Context.Par->AppendCode(icFieldEnd, static_cast<uint32_t>(pending));
    pending = kNoHandle;
}
