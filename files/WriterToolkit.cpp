/*
 * Carries a writer's bytes to their target and shows the progress of the save. For a memory target
 * they are appended at once; for a file they collect in the save buffer, which SaverWriteBuffer
 * enciphers if the format asks for it, writes out and empties. Bytes left in the buffer at the end
 * reach the file only through a last SaverWriteBuffer. A failed write is reported before the
 * exception is thrown, so the context already holds the answer or the message when the writer
 * unwinds.
 */
#include "files/WriterToolkit.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/fields/DocumentFields.h"
#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "files/SaveStateFlags.h"
#include "files/SavingServices.h"
#include "platform/Unicode.h"

#include <cstring>

namespace {

// Makes room for n more bytes in the save buffer of a file target.
uint8_t *ReserveInSaveBuffer(int32_t n, TSaveContext &context)
{
    TMemory &buffer = *context.SaveBuffer;
    // With a buffer of 65536 bytes holding 65000, a request for 1000 flushes first and then starts
    // at 0. A request for 70000 also flushes, and the emptied buffer then grows to 70000. The
    // pointer returned holds until the next request, which may flush or resize the buffer.
    if (context.BytesInBuffer + n > buffer.Size()) {
        SaverWriteBuffer(context);
        if (n > buffer.Size())
            buffer.SetSize(n);
    }
    uint8_t *at = buffer.Data() + context.BytesInBuffer;
    context.BytesInBuffer += n;
    return at;
}

void Put(const void *data, int32_t n, TSaveContext &context)
{
    if (context.ToMemory())
        context.Options.TargetBuffer->Append(data, n);
    else
        std::memcpy(ReserveInSaveBuffer(n, context), data, n);
}

void EncipherBuffered(TSaveContext &context)
{
    if (context.EncipherBuffer == nullptr)
        throw SaveWriteFailed("no cipher for the encrypted format");
    // The container header stands at the start of the file and stays as written. BytesWritten is 0
    // only until the first successful flush, so later flushes are enciphered from their first
    // byte.
    int32_t from = context.BytesWritten == 0 ? kEncryptedHeaderSize : 0;
    if (from < context.BytesInBuffer)
        context.EncipherBuffer(context, context.SaveBuffer->Data() + from,
                               context.BytesInBuffer - from);
}

[[noreturn]] void FailWrite(TSaveContext &context)
{
    ReportWriteFailure(context, kTextErrorWritingFile, context.File->SystemError());
    throw SaveWriteFailed("writing the file failed");
}

WideString SaveStatusCaption(const TSaveContext &context)
{
    const char *format = "Saving document \"%s\" ...";
    WideString name = context.Doc.Path();
    // Backups and safe copies show the name of the source file; if both flags are set, the backup
    // text is used.
    if (context.Doc.StateFlag(sfWritingBackup) || context.Doc.StateFlag(sfWritingSafeCopy)) {
        format = context.Doc.StateFlag(sfWritingBackup) ? "Creating backup for \"%s\" ..."
                                                        : "Creating a Safe Copy for \"%s\" ...";
        name = context.Options.SourceFileName;
    }
    WideString caption = platform::Utf8ToWide(format);
    // Each of the three texts must contain %s, as replace throws when find has no match. The name
    // is put in once and not searched again, so a %s inside it does no harm.
    caption.replace(caption.find(u"%s"), 2, GetSavingServices().ShortenPathForStatusBar(name));
    return caption;
}

} // namespace

void ReportWriteFailure(TSaveContext &context, int32_t textId, int systemError)
{
    ReportSaveFailure(context, FileWriteFailure(textId, context.FileName, systemError));
}

void ReportSaveFailure(TSaveContext &context, UserMessage failure)
{
    // Either the question is asked and its answer kept, or the message is stored for the result of
    // the save; WriteFailure is not set when the user was asked.
    if (context.Options.RetryWriting) {
        context.FailureAsked = true;
        context.RetryRequested = context.Options.RetryWriting(failure);
    } else
        context.WriteFailure = std::move(failure);
}

void SaverWriteBuffer(TSaveContext &context)
{
    if (context.ToMemory() || context.BytesInBuffer == 0)
        return;
    // Enciphering changes the buffer in place, while the counters move only after a successful
    // write. Flushing the same buffer again after a failure would encipher it twice, which is why
    // a retry has to begin the file anew.
    if (context.Options.Format == dfEncrypted)
        EncipherBuffered(context);
    if (!context.File)
        throw SaveWriteFailed("this writer writes its own file");
    if (!context.File->Write(context.SaveBuffer->Data(), context.BytesInBuffer))
        FailWrite(context);
    context.BytesWritten += context.BytesInBuffer;
    context.BytesInBuffer = 0;
}

void SaverWriteBytes(const void *data, int32_t length, TSaveContext &context)
{
    // A zero or negative length writes nothing.
    if (length > 0)
        Put(data, length, context);
}

void SaverWriteByte(uint8_t value, TSaveContext &context)
{
    Put(&value, 1, context);
    context.DelimiterPending = false;
}

void SaverWriteWord(uint16_t value, TSaveContext &context)
{
    // 0x1234 is written as 0x34, 0x12, whatever the byte order of the machine.
    uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Put(bytes, 2, context);
    context.DelimiterPending = false;
}

bool SaveShowsProgress(const TSaveContext &context)
{
    const SavingServices &services = GetSavingServices();
    return !context.ToMemory() && !services.BatchConversionRunning() &&
           !services.InternalTransfer();
}

void ReportSaveProgress(TSaveContext &context)
{
    // The writer advances the position; this acts at 0, 256, 512 and so on, and does nothing in
    // between.
    if (context.ProgressPosition % kSaveProgressStep == 0 && SaveShowsProgress(context))
        GetSavingServices().SetProgressPosition(context.ProgressPosition);
}

void ShowSaveStatus(TSaveContext &context)
{
    const TTextRange &range = context.Options.Range;
    // Both ends of the range count: paragraphs 3 to 7 make 5 steps.
    GetSavingServices().BeginProgress(SaveStatusCaption(context),
                                      range.End.Par - range.Start.Par + 1);
}

bool IsEmptyHeaderFooter(uint32_t markerField, TSaveContext &context)
{
    TTextRange range;
    // A marker whose range cannot be found counts as not empty, so nothing is left out on a failed
    // lookup.
    if (!GetFieldRange(context.Doc, markerField, range) || range.Start.Par != range.End.Par)
        return false;
    TPar &par = *context.Doc.ParagraphAt(range.Start.Par);
    if (par.Length() != 1)
        return false;
    par.NormalizeCodes();
    return (par.Flags() & kParHasShapeFields) == 0;
}
