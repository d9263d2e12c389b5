/*
 * Turns a raw field instruction into a field of the document and marks its begin and end in the
 * paragraph text. NormalizeFieldCode cleans the code, settles the type, puts keyword and switch
 * words in English and appends a begin code that carries the field's handle. The same handle goes
 * into context.OpenFields, from which LoaderDropField takes it again, and AppendFieldEndAtParEnd
 * writes the matching end code. A drop cap is made around text already read, so both of its codes
 * are set at once.
 */
#include "files/LoadedFields.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"

#include <algorithm>
#include <cstring>

namespace {

// Control characters below the blank go, tabs stay. Blanks are trimmed at both ends, so "  PAGE "
// becomes "PAGE" and a code of blanks alone becomes empty.
WideString Cleaned(std::u16string_view code)
{
    WideString text;
    for (char16_t c : code)
        if (c >= u' ' || c == u'\t')
            text += c;
    // Files put a blank before the type word; the word is the first after the blanks.
    const size_t first = text.find_first_not_of(u' ');
    if (first == WideString::npos)
        return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Characters from 'a' up all count, so accented letters of foreign words stay in the word; digits
// and the backslash of a switch end it.
bool IsWordChar(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || c >= u'a';
}

WideString Widen(const char *text)
{
    return WideString(text, text + std::strlen(text));
}

} // namespace

WideString TranslateFieldSwitchWords(std::u16string_view code)
{
    // Works from the end to the start, so a replacement of another length shifts just the text
    // already done and the offsets still to visit stay right.
    WideString text(code);
    bool quoted = false;
    size_t i = text.size();
    while (i > 0) {
        const char16_t c = text[i - 1];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'"' || quoted || !IsWordChar(c)) {
            --i;
            continue;
        }
        size_t start = i;
        while (start > 0 && IsWordChar(text[start - 1]))
            --start;
        const int32_t n =
            FormatSwitchFromForeignWord(std::u16string_view(text).substr(start, i - start));
        if (n >= 0)
            text.replace(start, i - start, FormatSwitchWord(n, slEnglish));
        i = start;
    }
    return text;
}

ObjectHandle NormalizeFieldCode(std::u16string_view code, uint8_t kind, bool skipIndexAndToc,
                                TLoadContext &context)
{
    WideString text = Cleaned(code);
    if (text.empty())
        return kNoHandle;
    int32_t type = kind;
    if (kind == kFieldTypeFromCode) {
        type = FieldTypeFromName(std::u16string_view(text).substr(0, text.find(u' ')));
        if (type < 0 || std::strcmp(FieldTypeName(type), "?") == 0)
            return kNoHandle;
    }
    // Refused before the field is made, so the document and the open fields stay untouched.
    if ((type == ftIndexEntry || type == ftToc) &&
        (skipIndexAndToc || context.Doc.StateFlag(sfInsertingIntoHeaderFooter)))
        return kNoHandle;
    // A foreign keyword gives way to the type's English name; a given kind without a name leaves
    // the code's first word as it is.
    if (std::strcmp(FieldTypeName(type), "?") != 0) {
        size_t word = 0;
        while (word < text.size() && IsAsciiLetter(text[word]))
            ++word;
        if (word > 0)
            text.replace(0, word, Widen(FieldTypeName(type)));
    }
    auto field = NewTypedMarker(static_cast<uint8_t>(type));
    field->CodeText = TranslateFieldSwitchWords(text);
    const ObjectHandle handle = context.Doc.AddField(std::move(field));
    context.OpenFields.push_back(handle);
    if (type == ftShape)
        context.FieldsToRemove.push_back(handle);
    context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(handle));
    return handle;
}

void LoaderDropField(ObjectHandle field, TLoadContext &context)
{
    TMemory &text = context.Par->MutableText();
    // Searched from the end, where the begin code of a newly opened field lies.
    for (int32_t pos = text.Size() - kInlineCodeSize; pos >= 0; --pos) {
        if (IsCodeAt(text, pos) && CodeAt(text, pos) == icFieldBegin &&
            CodeValueAt(text, pos) == static_cast<uint32_t>(field)) {
            text.Delete(pos, kInlineCodeSize);
            break;
        }
    }
    auto &open = context.OpenFields;
    open.erase(std::remove(open.begin(), open.end(), field), open.end());
}

void AppendFieldEndAtParEnd(TPar &par, ObjectHandle field)
{
    TMemory &text = par.MutableText();
    const int32_t size = text.Size();
    // Negative when the text is shorter than one code, as in an empty paragraph; the end code is
    // then appended.
    const int32_t mark = size - kInlineCodeSize;
    if (mark >= 0 && IsCodeAt(text, mark) && CodeAt(text, mark) == icSpecialChar)
        InsertInlineCode(text, mark, icFieldEnd, static_cast<uint32_t>(field));
    else
        par.AppendCode(icFieldEnd, static_cast<uint32_t>(field));
}

bool IsCheckBoxField(const TDoc &doc, ObjectHandle field)
{
    const TField *found = doc.Field(field);
    return found && found->Kind == fkCode && found->Type == ftFormCheckBox;
}

void LoaderAppendCheckBox(bool checked, TLoadContext &context)
{
    constexpr char16_t kBallotBox = u'\u2610';
    constexpr char16_t kCrossedBallotBox = u'\u2612';
    LoaderAppendChar(checked ? kCrossedBallotBox : kBallotBox, context);
}

void LoaderMakeDropCap(DropCapRecord record, TLoadContext &context)
{
    TPar &par = *context.Par;
    const TParAttrs &attrs = par.Attrs();
    // Negative spacing without a multiple is an exact height; it is copied with its sign.
    if (attrs.LineMultiple == 0 && attrs.LineSpacing < 0)
        record.VerticalOffset = attrs.LineSpacing;
    auto field = NewTypedField(fkDropCap);
    field->Block = DropCapRecordBlock(record);
    const auto handle = static_cast<uint32_t>(context.Doc.AddField(std::move(field)));
    // At offset 0 the begin code stands before all the text and its attribute codes.
    InsertInlineCode(par.MutableText(), 0, icFieldBegin, handle);
    par.AppendCode(icFieldEnd, handle);
}
