/*
 * Drives one RTF save from start to end. WriteRtf prepares a TRtfWriterState with the default
 * formats and hands it to WriteDocument, which writes the outer group: either the selected shapes
 * alone, or the header tables followed by the paragraphs of the saved range. The state is shared
 * by all these steps and records what a reader has reached so far, so their order matters. Output
 * bound for memory gets its buffer cleared and reserved first, and output bound for a file is
 * finished by an encrypted trailer or a last buffer write.
 */
#include "files/rtf/RtfWriter.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "files/EncryptedContainer.h"
#include "files/SaveStateFlags.h"
#include "files/WriterRegistry.h"
#include "files/WriterToolkit.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfPictures.h"
#include "files/rtf/RtfUsedFonts.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterHeader.h"
#include "files/rtf/RtfWriterMarkers.h"
#include "files/rtf/RtfWriterParagraph.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "files/rtf/RtfWriterSections.h"
#include "files/rtf/RtfWriterStyles.h"

#include <algorithm>

namespace {

// The raw picture depth as it was before the save, whatever ends it.
class RawPictureDepthScope
{
public:
    RawPictureDepthScope() : saved_(RawPictureDepth()) {}
    // Runs on a normal return and when an exception unwinds, so a picture that failed halfway
    // can't leave the shared depth raised for the next save.
    ~RawPictureDepthScope() { RawPictureDepth() = saved_; }
    RawPictureDepthScope(const RawPictureDepthScope &) = delete;
    RawPictureDepthScope &operator=(const RawPictureDepthScope &) = delete;

private:
    int32_t saved_;
};

constexpr int32_t kReservePerParagraph = 256;
constexpr int32_t kReservePerObject = 65536;

// Internal documents are compact whatever the target; other documents only when saved to a file
// that is encrypted or a safe copy. A copy of an ordinary document to memory is therefore never
// compact.
bool UsesCompactMode(const TSaveContext &context)
{
    const TDoc &doc = context.Doc;
    if (doc.StateFlag(sfInternalDocument))
        return true;
    return context.Options.ToFile() &&
           (context.Options.Format == dfEncrypted || doc.StateFlag(sfWritingSafeCopy));
}

// A guess of the output's size: per paragraph and per inline object of the range, or per
// shape of a shape copy.
int64_t ExpectedOutputBytes(const TSaveContext &context)
{
    // Three paragraphs holding one inline object between them count as 3 * 256 + 65536 = 66304
    // bytes. The sum is 64-bit because many objects would overflow an int32_t.
    if (context.Options.Flags & SaveFlagSelectedShapes)
        return kReservePerObject * static_cast<int64_t>(context.Doc.SelectedShapes.size());
    const TTextRange &range = context.Options.Range;
    int64_t bytes = 0;
    for (int32_t i = range.Start.Par; i <= range.End.Par && i < context.Doc.ParagraphCount(); ++i) {
        bytes += kReservePerParagraph;
        const TMemory &text = context.Doc.ParagraphAt(i)->Text();
        ParTextItem item;
        for (int32_t pos = 0; NextTextItem(text, pos, item);)
            bytes += item.IsCode && item.Code == icObject ? kReservePerObject : 0;
    }
    return bytes;
}

void ReserveOutput(TSaveContext &context)
{
    const int64_t bytes = ExpectedOutputBytes(context);
    context.Options.TargetBuffer->Clear();
    // The cap comes before the cast, so a huge estimate still gives a valid positive size.
    context.Options.TargetBuffer->Reserve(
        static_cast<int32_t>(std::min<int64_t>(bytes, INT32_MAX / 2)));
}

// The first section's properties and the note separators, then the paragraphs of the
// saved range, each from where the range starts in it.
void WriteBody(TRtfWriterState &state)
{
    RtfWriteBodyStart(state);
    RtfResetFormat(state);
    const TTextRange &range = state.Context.Options.Range;
    // The range may end beyond the last paragraph. No index then equals range.End.Par, and the
    // last paragraph gets the end -1 like those before it.
    const int32_t last = std::min(range.End.Par, state.Context.Doc.ParagraphCount() - 1);
    for (int32_t i = range.Start.Par; i <= last; ++i) {
        const int32_t start = i == range.Start.Par ? range.Start.Offset : 0;
        // A range from paragraph 2, offset 5, to paragraph 4, offset 3, gives the calls (2, 5,
        // -1), (3, 0, -1) and (4, 0, 3).
        const int32_t end = i == range.End.Par ? range.End.Offset : -1;
        RtfWriteParagraph(state, i, start, end);
        ++state.Context.ProgressPosition;
        ReportSaveProgress(state.Context);
    }
    RtfCloseOpenMarkers(state);
}

void WriteHeader(TRtfWriterState &state)
{
    RtfWriteWordInt(state, RtfKeyword("deflang"), DefaultCharAttrs()[caLanguage]);
    if (const int32_t language = state.Context.Doc.DefaultLanguage; language != 0)
        RtfWriteWordInt(state, RtfKeyword("deflangcoding"), language);
    // Fonts and colours come before the style sheet because the styles refer to them by number.
    RtfWriteFontTable(state);
    RtfWriteColorTable(state);
    RtfWriteStyleSheet(state);
    RtfWriteListTables(state);
    if (state.Context.Options.Flags & SaveFlagNoInformation)
        return;
    RtfWriteGenerator(state);
    RtfWriteInfo(state);
    RtfWriteDocSettings(state);
}

// A copy of selected floating shapes: the shapes with their anchor paragraphs' stories,
// and no text.
void WriteSelectedShapes(TRtfWriterState &state)
{
    TDoc &doc = state.Context.Doc;
    RtfWriteWord(state, RtfKeyword("shpsel"));
    for (const ObjectHandle handle : doc.SelectedShapes) {
        // A handle that no longer yields a shape is skipped, and a shape without an anchor
        // paragraph is written with paragraph index 0.
        if (TShape *shape = doc.Shape(handle))
            RtfWriteShape(state, *shape, shape->AnchorPar ? shape->AnchorPar->GetIndex() : 0);
    }
    RtfWriteLiteral(state, "\\\r");
}

void WriteDocument(TRtfWriterState &state)
{
    TSaveContext &context = state.Context;
    const bool encrypted = context.Options.Format == dfEncrypted && context.Options.ToFile();
    // Must precede the first write, since reserving also clears the target buffer.
    if (context.ToMemory())
        ReserveOutput(context);
    if (encrypted)
        RtfWriteEncryptedHeader(context);
    RtfWriteLiteralPending(state, "{\\rtf1\\ansi\\uc0");
    if (context.Options.Flags & SaveFlagSelectedShapes) {
        WriteSelectedShapes(state);
    } else {
        // Has to run before the header, whose font and list tables hold what is marked here.
        RtfMarkUsedFontsAndLists(state);
        WriteHeader(state);
        WriteBody(state);
    }
    RtfCloseGroup(state);
    if (encrypted)
        RtfWriteEncryptedTrailer(context);
    else if (context.Options.ToFile())
        SaverWriteBuffer(context);
}

} // namespace

uint8_t WriteRtf(TSaveContext &context)
{
    // The list texts written with the paragraphs are their labels.
    if (context.Doc.StateFlag(sfListLabelsStale))
        context.Doc.UpdateListLabelsIfStale();
    const RawPictureDepthScope depth;
    try {
        TRtfWriterState state(context);
        state.Compact = UsesCompactMode(context);
        // Pictures are also written natively while a caller has raised the raw picture depth, even
        // if the save isn't compact.
        state.NativePictures = state.Compact || RawPictureDepth() > 0;
        state.CurrentChars = DefaultCharAttrs();
        state.CurrentPar = DefaultParAttrs();
        WriteDocument(state);
    } catch (const WriterFailure &) {
        return kSaveFailed;
    }
    return kSaveSucceeded;
}

void RegisterRtfWriter()
{
    RegisterWriter(weRtf, WriteRtf);
}
