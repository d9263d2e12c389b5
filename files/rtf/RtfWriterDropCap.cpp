#include "files/rtf/RtfWriterDropCap.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterPrimitives.h"

#include <cstring>
#include <string>

namespace {

constexpr uint8_t kDropCapInMargin = 2;

// The record: position, lines, distance from the text (16 bits), line height (32 bits).
struct DropCapRecord
{
    uint8_t Position = 0;
    int8_t Lines = 0;
    int16_t Distance = 0;
    int32_t LineHeight = 0;
};

DropCapRecord ReadRecord(const TField &field)
{
    DropCapRecord record;
    if (!field.Block || field.Block->Size() < 8)
        return record;
    const uint8_t *bytes = field.Block->Data();
    record.Position = bytes[0];
    record.Lines = static_cast<int8_t>(bytes[1]);
    std::memcpy(&record.Distance, bytes + 2, sizeof record.Distance);
    std::memcpy(&record.LineHeight, bytes + 4, sizeof record.LineHeight);
    return record;
}

} // namespace

ObjectHandle RtfDropCapToWrite(TRtfWriterState &state, const TPar &par, int32_t start)
{
    TDoc &doc = state.Context.Doc;
    if (start != 0 || state.InListText || doc.ParagraphAt(state.ParagraphIndex) != &par)
        return kNoHandle;
    return doc.DropCapOfPar(state.ParagraphIndex);
}

void RtfBeginDropCap(TRtfWriterState &state, const TPar &par, ObjectHandle dropCap)
{
    const TField *field = state.Context.Doc.Field(dropCap);
    const DropCapRecord record = field ? ReadRecord(*field) : DropCapRecord{};
    const TParAttrs &attrs = par.Attrs();
    RtfWriteWord(state, RtfKeyword("pard"));
    RtfWriteLiteralPending(state, "\\sl" + std::to_string(record.LineHeight) + "\\slmult0");
    RtfWriteWordInt(state, RtfKeyword("li"), GetParAttr(attrs, pfLeftIndent));
    if (attrs.PageBreakBefore > 0)
        RtfWriteWord(state, RtfKeyword("pagebb"));
    RtfWriteLiteralPending(state, "\\keepn\\pvpara\\dropcapli" + std::to_string(record.Lines) +
                                      "\\dropcapt" + std::to_string(record.Position));
    if (record.Position == kDropCapInMargin)
        RtfWriteLiteralPending(state, "\\phpg");
    if (record.Distance > 0) {
        const std::string distance = std::to_string(record.Distance);
        RtfWriteLiteralPending(state,
                               "\\dxfrtext" + distance + "\\dfrmtxtx" + distance + "\\dfrmtxty0");
    }
    TParAttrs frame = DefaultParAttrs();
    frame.LeftIndent = attrs.LeftIndent;
    frame.LineSpacing = record.LineHeight;
    frame.LineMultiple = 0;
    frame.KeepWithNext = 1;
    state.CurrentPar = frame;
}

void RtfEndDropCap(TRtfWriterState &state, const TParAttrs &attrs)
{
    RtfWriteWord(state, RtfKeyword("par"));
    RtfWriteWord(state, RtfKeyword("pard"));
    TParAttrs written = attrs;
    written.PageBreakBefore = 0;
    RtfWriteParAttrs(state, written, DefaultParAttrs());
    state.CurrentPar = written;
}
