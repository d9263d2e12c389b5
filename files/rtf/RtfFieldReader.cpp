// Fields in RTF: {\field{\*\fldinst CODE}{\fldrslt RESULT}}. The instruction makes the
// field and starts it; the result is read as text; a field whose result is empty shows
// a stand-in or is dropped.
#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/shapes/TShape.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/fonts/TFontManager.h"

namespace {

constexpr uint8_t kTypePrivate = 77;
constexpr int32_t kFirstShownSymbol = 32;
constexpr char16_t kNoResult = u'?';
// The registry's character set of the user's ANSI code page.
constexpr int32_t kUserCharset = 1;
// A linked picture's stand-in is this wide and high until the picture is loaded, twips.
constexpr int32_t kPlaceholderSide = 1440;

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

// A white pixel shape as the result of a linked picture, replaced once the document is
// read; false when its file cannot be made.
bool AppendPicturePlaceholder(RtfReader &reader)
{
    auto shape = std::make_unique<TShape>(&reader.Doc);
    TPNGImage white(TBitmap(1, 1, TPixelFormat::Bits24));
    white.SetPixelColor(0, 0, kWhite);
    shape->Picture().ImageKind = gkPng;
    if (!shape->Picture().SetSourceFile({}, white.SaveToBytes(), false))
        return false;
    shape->Props.NaturalWidth = shape->Props.NaturalHeight = kPlaceholderSide;
    const ObjectHandle handle = reader.Doc.AddShape(std::move(shape));
    reader.Context.Par->AppendCode(icObject, static_cast<uint32_t>(handle));
    return true;
}

// The byte position of the picture or shape anchor the paragraph ends with (codes after
// it aside), when no hyperlink ends after it; -1 otherwise.
int32_t TrailingAnchorBeforeLink(const RtfReader &reader, const TPar &par)
{
    if (par.LastChar() != kObjectChar)
        return -1;
    const TMemory &text = par.Text();
    for (int32_t pos = text.Size(); IsCodeBefore(text, pos); pos -= kInlineCodeSize) {
        const int32_t at = pos - kInlineCodeSize;
        const uint8_t code = CodeAt(text, at);
        if (code == icObject)
            return at;
        const TField *field =
            code == icFieldEnd ? reader.Doc.Field(CodeValueAt(text, at)) : nullptr;
        if (field && field->Type == ftHyperlink)
            return -1;
    }
    return -1;
}

// A link without shown text takes the picture before it as its text: the anchor moves
// behind the link's begin code. False when there is no such picture.
bool TakePictureIntoLink(RtfReader &reader, ObjectHandle link)
{
    TPar &par = *reader.Context.Par;
    const int32_t anchor = TrailingAnchorBeforeLink(reader, par);
    if (anchor < 0)
        return false;
    const TMemory &text = par.Text();
    int32_t begin = anchor + kInlineCodeSize;
    while (begin < text.Size() &&
           !(CodeAt(text, begin) == icFieldBegin && CodeValueAt(text, begin) == uint32_t(link)))
        begin += kInlineCodeSize;
    if (begin >= text.Size())
        return false;
    const uint32_t shape = CodeValueAt(text, anchor);
    TMemory &buffer = par.MutableText();
    buffer.Delete(anchor, kInlineCodeSize);
    InsertInlineCode(buffer, begin, icObject, shape);
    return true;
}

// What stands for an empty result; false when the field is dropped.
bool FillEmptyResult(RtfReader &reader, ObjectHandle handle)
{
    const TField &field = *reader.Doc.Field(handle);
    switch (field.Type) {
    case ftIndexEntry:
        return true;
    case ftSymbol:
        AppendSymbol(reader, field);
        return true;
    case ftIncludePicture:
        if (AppendPicturePlaceholder(reader))
            return true;
        LoaderAppendChar(kNoResult, reader.Context);
        return true;
    // A link without shown text and no picture before it has nothing to click.
    case ftHyperlink:
        if (TakePictureIntoLink(reader, handle))
            return true;
        LoaderDropField(handle, reader.Context);
        return false;
    case kTypePrivate:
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
    if (current.Length() == 0 && before && reader.Doc.Field(handle)->Type != ftIndexEntry)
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
    if (reader.ReadingField != kNoHandle && reader.Doc.Field(reader.ReadingField)->Type == ftToc)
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
