#include "wordformats/doc/DocWriteFields.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/selection/SelectionFormats.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocFieldStories.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocWriteFonts.h"

namespace {

constexpr char16_t kFieldBeginChar = 19;
constexpr char16_t kFieldSeparatorChar = 20;
constexpr char16_t kFieldEndChar = 21;
// The FLD bytes of separator and end: the character with its high bit, and the
// separator's absent type or the end's has-separator flag.
constexpr uint8_t kSeparatorFld = 0x94;
constexpr uint8_t kSeparatorType = 0xFF;
constexpr uint8_t kEndFld = 0x95;
constexpr uint8_t kEndFlags = 0x80;

bool IsIndexEntry(const TField &field)
{
    return field.Type == ftIndexEntry;
}

// A SYMBOL field that only names a character and its font, around that one character,
// is what a symbol character reads as; it is written back as one, as Word writes symbols:
// other readers show the code of a field nested in a form field's result as text. -1 for
// any other field.
int32_t SymbolCharFont(TDocWriter &writer, ObjectHandle marker, const TField &field,
                       char16_t &symbol)
{
    // Lower characters with the special flag are marks and placeholders, not symbols.
    constexpr int32_t kFirstSymbolCode = 32;
    constexpr char16_t kLastMarkChar = 41;
    if (field.Type != ftSymbol)
        return -1;
    WideString face;
    const int32_t code = ParseSymbolCode(field.CodeText, face, IsRegisteredSymbolFont);
    TTextRange result;
    if (code < kFirstSymbolCode || face.empty() || field.CodeText != BuildSymbolCode(code, face) ||
        !GetFieldRange(writer.Doc, marker, result) || result.Start.Par != result.End.Par ||
        result.End.Offset != result.Start.Offset + 1 ||
        writer.Doc.ParagraphAt(result.Start.Par)->CharAt(result.Start.Offset) <= kLastMarkChar)
        return -1;
    symbol = static_cast<char16_t>(code);
    return DocSymbolFontNumber(writer, face);
}

void AddFieldMark(TDocWriter &writer, uint8_t character, uint8_t type)
{
    TDocMarkerState &markers = writer.Markers;
    markers.Fields[markers.Story].push_back({writer.Cp() - markers.StoryCpBase, character, type});
}

// The format of the field's first character of content.
TCharAttrs ContentFormat(TDoc &doc, const TTextPos &at)
{
    TCharAttrs attrs;
    doc.PushStateFlagOn(sfBeforeFieldRules);
    doc.ParagraphAt(at.Par)->GetCharFormatAt(at.Offset + 1, attrs);
    doc.PopStateFlag();
    return attrs;
}

// A field character's CHPX: the differences of its format, hidden for an index entry.
std::string FieldCharChpx(const TDocWriter &writer, const TStyleGroup &group,
                          const TCharAttrs &attrs, const TField &field)
{
    std::string chpx = DocRunChpx(writer, group, attrs);
    if (IsIndexEntry(field))
        PutValue(chpx, kSprmCFFldVanish, 1, 1);
    return chpx;
}

std::string WithSpec(std::string chpx)
{
    PutValue(chpx, kSprmCFSpec, 1, 1);
    return chpx;
}

void WriteCode(TDocWriter &writer, TStyleGroup &group, const TField &field, const TCharAttrs &attrs,
               const std::string &chpx)
{
    const WideString code = u" " + field.CodeText + u" ";
    if (IsIndexEntry(field)) {
        DocWriteUnits(writer, code.data(), code.size());
        writer.Chpx.AddRun(group.runStart, writer.TextEnd, chpx);
        group.runStart = writer.TextEnd;
        return;
    }
    const TCharAttrs before = group.current;
    group.current = attrs;
    DocWriteUnits(writer, code.data(), code.size());
    DocFlushCharRun(writer, group);
    AddFieldMark(writer, kSeparatorFld, kSeparatorType);
    DocWriteCharRun(writer, group, kFieldSeparatorChar, WithSpec(DocRunChpx(writer, group, attrs)));
    group.current = before;
}

} // namespace

void DocBeginField(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker, const TField &field,
                   const TTextPos &at)
{
    DocFlushCharRun(writer, group);
    char16_t symbol = 0;
    if (SymbolCharFont(writer, marker, field, symbol) >= 0)
        return;
    if (!IsIndexEntry(field))
        AddFieldMark(writer, static_cast<uint8_t>(kFieldBeginChar), field.Type);
    TCharAttrs attrs = ContentFormat(writer.Doc, at);
    writer.Markers.FieldContent[marker] = attrs;
    attrs[caFont] = group.current[caFont];
    const std::string chpx = FieldCharChpx(writer, group, attrs, field);
    DocWriteCharRun(writer, group, kFieldBeginChar, WithSpec(chpx));
    WriteCode(writer, group, field, attrs, chpx);
}

void DocEndField(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker, const TField &field)
{
    char16_t symbol = 0;
    const int32_t symbolFont = SymbolCharFont(writer, marker, field, symbol);
    if (symbolFont >= 0) {
        // The result written since the begin is the character.
        std::string chpx = DocRunChpx(writer, group, group.current);
        PutWord(chpx, kSprmCSymbol);
        PutWord(chpx, static_cast<uint32_t>(symbolFont));
        PutWord(chpx, symbol);
        if (writer.TextEnd != group.runStart)
            writer.Chpx.AddRun(group.runStart, writer.TextEnd, WithSpec(chpx));
        group.runStart = writer.TextEnd;
        return;
    }
    DocFlushCharRun(writer, group);
    if (!IsIndexEntry(field))
        AddFieldMark(writer, kEndFld, kEndFlags);
    const auto content = writer.Markers.FieldContent.find(marker);
    TCharAttrs attrs =
        content != writer.Markers.FieldContent.end() ? content->second : group.current;
    attrs[caFont] = group.current[caFont];
    std::string chpx = WithSpec(DocRunChpx(writer, group, attrs));
    if (IsIndexEntry(field))
        PutValue(chpx, kSprmCFFldVanish, 1, 1);
    DocWriteCharRun(writer, group, kFieldEndChar, chpx);
}

void DocWriteFieldPlcfs(TDocWriter &writer)
{
    for (const TDocFieldStory &table : kDocFieldStories) {
        const std::vector<TDocFieldMark> &marks = writer.Markers.Fields[table.part];
        if (marks.empty())
            continue;
        std::string plc;
        for (const TDocFieldMark &mark : marks)
            PutLong(plc, static_cast<uint32_t>(mark.Cp));
        PutLong(plc, writer.Fib32(DocFibStoryOffset(table.story)));
        for (const TDocFieldMark &mark : marks) {
            PutByte(plc, mark.Character);
            PutByte(plc, mark.Type);
        }
        DocWriteTableBlock(writer, DocFibBlockOffset(table.fields), plc);
    }
}
