// Fields in RTF: {\field{\*\fldinst CODE}{\fldrslt RESULT}}. The instruction makes the
// field and starts it; the result is read as text; a field whose result is empty shows
// a stand-in or is dropped.
#include "document/FieldCodes.h"
#include "document/TInlineCode.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"
#include "foundation/TFontManager.h"

namespace {

constexpr uint8_t kTypeIndexEntry = 4;
constexpr uint8_t kTypeToc = 13;
constexpr uint8_t kTypeSymbol = 57;
constexpr uint8_t kTypePrivate = 77;
constexpr uint8_t kTypeHyperlink = 88;
constexpr int32_t kFirstShownSymbol = 32;
constexpr char16_t kNoResult = u'?';
// The registry's character set of the user's ANSI code page.
constexpr int32_t kUserCharset = 1;

// The symbol in its font, then the reader's font again.
void AppendSymbol(RtfReader &reader, const TField &field)
{
    WideString fontName;
    int32_t code = ParseSymbolCode(field.CodeText, fontName, IsRegisteredSymbolFont);
    code = std::max(code, kFirstShownSymbol);
    const ObjectHandle font = FontManagerExists() && !fontName.empty()
                                  ? FontManager().GetFont(fontName, kUserCharset)
                                  : kNoHandle;
    TPar &par = *reader.Context.Par;
    if (font != kNoHandle)
        par.AppendCode(caFont, static_cast<uint32_t>(font));
    LoaderAppendChar(static_cast<uint16_t>(code), reader.Context);
    if (font != kNoHandle)
        par.AppendCode(caFont, static_cast<uint32_t>(reader.Chars[caFont]));
}

// What stands for an empty result; false when the field is dropped.
bool FillEmptyResult(RtfReader &reader, ObjectHandle handle)
{
    const TField &field = *reader.Doc.Field(handle);
    switch (field.Type) {
    case kTypeIndexEntry:
        return true;
    case kTypeSymbol:
        AppendSymbol(reader, field);
        return true;
    // A link without shown text has nothing to click; a picture as its text comes with
    // the pictures.
    case kTypePrivate:
    case kTypeHyperlink:
        LoaderDropField(handle, reader.Context);
        return false;
    default:
        LoaderAppendChar(kNoResult, reader.Context);
        return true;
    }
}

void EndField(RtfReader &reader, ObjectHandle handle, const TPar *startPar, int32_t startLength)
{
    TLoadContext &context = reader.Context;
    const bool kept = context.Par != startPar || context.Par->Length() != startLength ||
                      FillEmptyResult(reader, handle);
    auto &open = context.OpenFields;
    open.erase(std::remove(open.begin(), open.end(), handle), open.end());
    if (!kept)
        return;
    TPar &current = *context.Par;
    TPar *before = reader.ParagraphBeforeCurrent();
    if (current.Length() == 0 && before && reader.Doc.Field(handle)->Type != kTypeIndexEntry)
        AppendFieldEndAtParEnd(*before, handle);
    else
        current.AppendCode(icFieldEnd, static_cast<uint32_t>(handle));
}

void ReadField(RtfReader &reader, int32_t)
{
    if (reader.Flags & (rfSkipText | rfFieldInstruction)) {
        reader.SkipToGroupEnd();
        return;
    }
    const ObjectHandle saved = reader.ReadingField;
    reader.ReadingField = kNoHandle;
    const TPar *startPar = reader.Context.Par;
    const int32_t startLength = startPar->Length();
    const uint16_t tocResult = reader.Flags & rfTocResult;
    reader.ReadGroupRest(true);
    if (reader.ReadingField != kNoHandle)
        EndField(reader, reader.ReadingField, startPar, startLength);
    reader.Flags = static_cast<uint16_t>((reader.Flags & ~rfTocResult) | tocResult);
    reader.ReadingField = saved;
}

void ReadInstruction(RtfReader &reader, int32_t)
{
    const bool wasSet = reader.Flags & rfFieldInstruction;
    reader.Flags |= rfFieldInstruction;
    const WideString code = reader.ReadDestinationText(true, 0, kMaxFieldInstruction);
    if (!wasSet)
        reader.Flags &= ~rfFieldInstruction;
    if (reader.Context.ReadPos < reader.Context.End && *reader.Context.ReadPos == '}')
        reader.Advance(1);
    if (code.size() >= kMaxFieldInstruction || reader.ReadingField != kNoHandle)
        return;
    reader.ReadingField =
        NormalizeFieldCode(code, kFieldTypeFromCode, reader.Flags & rfHeaderFooter, reader.Context);
    if (reader.ReadingField != kNoHandle && reader.Doc.Field(reader.ReadingField)->Type == kTypeToc)
        reader.Flags |= rfTocResult;
}

void ReadResult(RtfReader &reader, int32_t)
{
    reader.ReadGroupRest(true);
}

} // namespace

void AddRtfFieldHandlers(RtfHandlerTable &table)
{
    table.Destinations[RtfKeyword("field")] = ReadField;
    table.Destinations[RtfKeyword("fldinst")] = ReadInstruction;
    table.Destinations[RtfKeyword("fldrslt")] = ReadResult;
}
