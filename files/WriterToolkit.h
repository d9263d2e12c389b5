#pragma once
// What every writer uses to produce its output: the save buffer with its flush and
// retry, the byte, word and block writes, and the status text and progress of a save.
// All work on the context of the running save.
#include "files/TSaveContext.h"
#include "files/WriterFailure.h"

#include <cstdint>

// Capacity of the save buffer of a file target.
constexpr int32_t kSaveBufferSize = 65536;
// Progress is shown once every this many paragraphs.
constexpr int32_t kSaveProgressStep = 256;

// A write to the file failed and was reported (the user may have chosen Retry, which the
// driver carries out by writing the file again). Writers catch it and return 2.
class SaveWriteFailed : public WriterFailure
{
public:
    using WriterFailure::WriterFailure;
};

// The file could not be created or written (textId names which, systemError says why):
// the save's question decides whether the driver writes it again; without one the
// failure is kept for the save's result.
void ReportWriteFailure(TSaveContext &context, int32_t textId, int systemError);
// The same with the message already made (a packing step's own failure).
void ReportSaveFailure(TSaveContext &context, UserMessage failure);
// Flushes the save buffer to the file; nothing for a memory target.
void SaverWriteBuffer(TSaveContext &context);
// Leaves delimiter pending as it is.
void SaverWriteBytes(const void *data, int32_t length, TSaveContext &context);
// Both clear delimiter pending; the word is written little-endian.
void SaverWriteByte(uint8_t value, TSaveContext &context);
void SaverWriteWord(uint16_t value, TSaveContext &context);

// Whether the save shows a status text and progress: a file target outside batch
// conversion and transfers through memory.
bool SaveShowsProgress(const TSaveContext &context);
void ReportSaveProgress(TSaveContext &context);
void ShowSaveStatus(TSaveContext &context);

// Whether the header or footer of the marker field holds nothing but an empty paragraph
// without shapes, and can be left out.
bool IsEmptyHeaderFooter(uint32_t markerField, TSaveContext &context);
