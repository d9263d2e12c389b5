/*
 * Writes the frame paragraph of a drop cap and the return to the paragraph's own format.
 * RtfDropCapToWrite decides whether there is one, RtfBeginDropCap replaces the paragraph's format
 * with the frame's, and RtfEndDropCap ends the frame. Both writing steps leave in CurrentPar what
 * the reader now holds.
 */
#include "files/rtf/RtfWriterDropCap.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DropCapRecord.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterPrimitives.h"

#include <string>

ObjectHandle RtfDropCapToWrite(TRtfWriterState &state, const TPar &par, int32_t start)
{
    TDoc &doc = state.Context.Doc;
    // The field is looked up by index, so the paragraph must really be the one at ParagraphIndex.
    // A range starting inside the paragraph gets no frame.
    if (start != 0 || state.InListText || doc.ParagraphAt(state.ParagraphIndex) != &par)
        return kNoHandle;
    return doc.DropCapOfPar(state.ParagraphIndex);
}

void RtfBeginDropCap(TRtfWriterState &state, const TPar &par, ObjectHandle dropCap)
{
    const TField *field = state.Context.Doc.Field(dropCap);
    const DropCapRecord record = field ? ReadDropCapRecord(*field) : DropCapRecord{};
    const TParAttrs &attrs = par.Attrs();
    RtfWriteWord(state, RtfKeyword("pard"));
    RtfWriteLiteralPending(state, "\\sl" + std::to_string(record.VerticalOffset) + "\\slmult0");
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
    // Mirrors the indent, spacing and keep words just written, so that later format changes are
    // measured from the frame.
    TParAttrs frame = DefaultParAttrs();
    frame.LeftIndent = attrs.LeftIndent;
    frame.LineSpacing = record.VerticalOffset;
    frame.LineMultiple = 0;
    frame.KeepWithNext = 1;
    state.CurrentPar = frame;
}

void RtfEndDropCap(TRtfWriterState &state, const TParAttrs &attrs)
{
    RtfWriteWord(state, RtfKeyword("par"));
    RtfWriteWord(state, RtfKeyword("pard"));
    TParAttrs written = attrs;
    // The frame has already carried \pagebb; repeating it would put a second page break between
    // the dropped letters and their text.
    written.PageBreakBefore = 0;
    RtfWriteParAttrs(state, written, DefaultParAttrs());
    state.CurrentPar = written;
}
