/*
 * Turns the field marks of a story into document fields, with a stack of open fields as its state.
 * A begin mark pushes an entry, characters gather in its code, the separator creates the field
 * from that code, and the end mark closes it and pops the entry. A field whose separator is
 * missing is created at its end mark instead. StartStory must come before a story's marks and
 * EndStory after them, since CPs are looked up in that story's own table. The count of open tables
 * of contents is mirrored in the shared read state.
 */
#include "wordformats/doc/DocFields.h"

#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "editing/fields/FieldEvaluation.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocFormFields.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/DocTextWalk.h"

#include <algorithm>

namespace {

constexpr char16_t kFieldBegin = 19;
constexpr char16_t kFieldSeparator = 20;
constexpr char16_t kFieldEnd = 21;
constexpr size_t kFldSize = 2;
constexpr int32_t kFirstShownSymbol = 32;
constexpr int32_t kUserCharset = 1;

bool IsTocCode(const WideString &code)
{
    const size_t first = code.find_first_not_of(u' ');
    if (first == WideString::npos)
        return false;
    // In " TOC \o" the name runs from 1 to 4. With no blank after the name, end is npos and substr
    // stops at the end of the code.
    const size_t end = code.find(u' ', first);
    return FieldTypeFromName(std::u16string_view(code).substr(first, end - first)) == ftToc;
}

void LeaveOpenFields(ObjectHandle field, TLoadContext &context)
{
    std::vector<ObjectHandle> &open = context.OpenFields;
    const auto found = std::find(open.rbegin(), open.rend(), field);
    // Searched from the back, so the innermost entry goes. The base of a reverse iterator lies one
    // past its element, hence the step before the conversion.
    if (found != open.rend())
        open.erase(std::next(found).base());
}

} // namespace

void DocFields::StartStory(std::string plcfFld, bool headerStory)
{
    plc_ = std::move(plcfFld);
    headerStory_ = headerStory;
    open_.clear();
    uncounted_ = tocs_ = 0;
    state_.inTocField = false;
}

void DocFields::EndStory(DocTextWalk &walk)
{
    // Innermost fields close first. An entry still in its code, or nested in another's code, has
    // no handle and is dropped without a trace in the text.
    for (; !open_.empty(); open_.pop_back())
        if (open_.back().field != kNoHandle)
            CloseField(open_.back(), walk);
    uncounted_ = tocs_ = 0;
    state_.inTocField = false;
}

uint8_t DocFields::TypeAt(int64_t cp) const
{
    // The table holds n + 1 CPs of 4 bytes, then n records of 2 bytes whose second byte is the
    // type. With n = 3, the type of mark 1 is at 4 * 4 + 2 * 1 + 1 = 19.
    const size_t n = DocPlcCount(plc_, kFldSize);
    const platform::LittleEndianView v(plc_);
    for (size_t i = 0; i < n; ++i)
        if (v.S32(4 * i) == cp)
            return v.U8(4 * (n + 1) + kFldSize * i + 1);
    return kFieldTypeFromCode;
}

bool DocFields::OuterInCode() const
{
    // Leaves out the innermost entry, so open_ must not be empty here.
    return std::any_of(open_.begin(), open_.end() - 1, [](const Open &o) { return o.inCode; });
}

bool DocFields::InShapeField() const
{
    // The innermost field that was really created decides; entries without a handle are passed
    // over.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (it->field != kNoHandle)
            return state_.doc.Field(it->field)->Type == ftShape;
    return false;
}

bool DocFields::TakeCodeChar(char16_t c)
{
    const auto inCode =
        std::find_if(open_.rbegin(), open_.rend(), [](const Open &o) { return o.inCode; });
    if (inCode == open_.rend())
        return false;
    // Only the innermost open field's own code is kept; text of a nested field's result
    // inside an outer code goes with it.
    Open &top = open_.back();
    // A character past the length limit is dropped but still counts as taken, so an overlong code
    // never spills into the text.
    if (top.inCode && top.code.size() < kMaxFieldInstruction)
        top.code += c;
    return true;
}

bool DocFields::Mark(char16_t c, int64_t cp, DocTextWalk &walk)
{
    switch (c) {
    case kFieldBegin:
        walk.Flush();
        // With 64 fields open, the next begin only raises uncounted_. Separators are then ignored,
        // and the next end lowers the count again, so the ends after it still meet their own
        // begins.
        if (open_.size() >= kMaxDocOpenFields)
            ++uncounted_;
        else
            Begin(cp, walk.PictureLocation());
        return true;
    case kFieldSeparator:
        walk.Flush();
        if (uncounted_ == 0 && !open_.empty())
            Separate(walk);
        return true;
    case kFieldEnd:
        walk.Flush();
        if (uncounted_ > 0)
            --uncounted_;
        else if (!open_.empty())
            End(walk);
        return true;
    default:
        return false;
    }
}

void DocFields::Begin(int64_t cp, int64_t dataLocation)
{
    Open open;
    open.beginCp = cp;
    open.dataLocation = dataLocation;
    open_.push_back(std::move(open));
}

ObjectHandle DocFields::Create(const Open &open, uint8_t type)
{
    return NormalizeFieldCode(open.code, type, headerStory_, state_.context);
}

void DocFields::Separate(DocTextWalk &walk)
{
    Open &top = open_.back();
    // A second separator in the same field changes nothing.
    if (!top.inCode)
        return;
    top.inCode = false;
    top.separated = true;
    if (OuterInCode())
        return;
    top.field = Create(top, TypeAt(top.beginCp));
    top.toc = top.field != kNoHandle && IsTocCode(top.code);
    tocs_ += top.toc ? 1 : 0;
    state_.inTocField = tocs_ > 0;
    // Where the result starts; CloseField compares this with the paragraph at the end mark to tell
    // whether anything was added.
    top.par = &walk.Par();
    top.length = walk.Par().Length();
}

// A SYMBOL field saved without its result shows its character in its font.
void DocFields::AppendSymbolResult(const Open &open, DocTextWalk &walk)
{
    WideString fontName;
    // Codes below 32 are raised to 32, the blank, so no control character gets into the text.
    const int32_t code = std::max(
        ParseSymbolCode(state_.doc.Field(open.field)->CodeText, fontName, IsRegisteredSymbolFont),
        kFirstShownSymbol);
    const ObjectHandle font = FontManagerExists() && !fontName.empty()
                                  ? FontManager().GetFont(fontName, kUserCharset)
                                  : kNoHandle;
    TPar &par = walk.Par();
    if (font != kNoHandle)
        par.AppendCode(caFont, static_cast<uint32_t>(font));
    LoaderAppendChar(static_cast<uint16_t>(code), state_.context);
    if (font != kNoHandle)
        par.AppendCode(caFont, static_cast<uint32_t>(walk.CurrentFont()));
}

void DocFields::CloseField(const Open &open, DocTextWalk &walk)
{
    const TField &field = *state_.doc.Field(open.field);
    TPar &par = walk.Par();
    // Only a field saved without a result shows a space; an empty result stays empty, so
    // a field keeps its result through a round trip.
    const bool empty = open.par == &par && open.length == par.Length();
    if (empty && IsCheckBoxField(state_.doc, open.field))
        LoaderAppendCheckBox(DocCheckBoxChecked(state_, open.dataLocation), state_.context);
    else if (field.Type != ftIndexEntry && !open.separated && empty)
        LoaderAppendChar(u' ', state_.context);
    TPar *before = walk.ParBefore();
    // A field that ends before the first character of a new paragraph has its end put at the end
    // of the paragraph before, unless it is an index entry or there is no such paragraph.
    if (par.Length() > 0 || walk.ParCount() == 1 || field.Type == ftIndexEntry || !before)
        par.AppendCode(icFieldEnd, static_cast<uint32_t>(open.field));
    else
        AppendFieldEndAtParEnd(*before, open.field);
    LeaveOpenFields(open.field, state_.context);
}

void DocFields::End(DocTextWalk &walk)
{
    // The entry stays on the stack until the last line, as OuterInCode skips the last entry and
    // the size tests below count this field.
    Open top = std::move(open_.back());
    const bool wasInCode = top.inCode;
    top.inCode = false;
    if (!OuterInCode()) {
        if (wasInCode) {
            // Without a separator the table's type is used only for an outermost SYMBOL; otherwise
            // the type comes from the code.
            const bool symbol = open_.size() == 1 && TypeAt(top.beginCp) == ftSymbol;
            top.par = &walk.Par();
            top.length = walk.Par().Length();
            top.field = Create(top, symbol ? static_cast<uint8_t>(ftSymbol) : kFieldTypeFromCode);
            // A SYMBOL field saved without its result: the table or its code says so.
            if (open_.size() == 1 && top.field != kNoHandle &&
                state_.doc.Field(top.field)->Type == ftSymbol)
                AppendSymbolResult(top, walk);
        }
        if (top.field != kNoHandle)
            CloseField(top, walk);
    }
    tocs_ -= top.toc ? 1 : 0;
    state_.inTocField = tocs_ > 0;
    open_.pop_back();
}
