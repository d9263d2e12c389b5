#pragma once
// The writers the saving driver can run. Each format's writer registers its entry at
// start-up; a save in a format whose writer is not registered is refused.
#include <cstdint>

struct TSaveContext;

// What a writer returns: it wrote its output, or it failed. A writer's own failure type
// (WriterFailure) ends it with kSaveFailed; any other exception is a fault of the program
// and goes on to the caller.
constexpr uint8_t kSaveSucceeded = 0;
constexpr uint8_t kSaveFailed = 2;
using TWriterProc = uint8_t (*)(TSaveContext &context);

enum TWriterEntry : uint8_t
{
    weRtf = 0, // RTF, and the encrypted format wrapping it
    weDoc,     // writes its own file
    weDocx,    // writes its own file
    weHtml,    // whatever the format, when the HTML flag is set
    wePlainText,
    WriterEntryCount
};

// nullptr unregisters the entry.
void RegisterWriter(TWriterEntry entry, TWriterProc writer);
TWriterProc RegisteredWriter(TWriterEntry entry);

// The entry that writes a format, or the HTML writer.
TWriterEntry WriterEntryFor(int32_t format, bool html);
// Whether a writer for the format (or HTML) is registered.
bool CanWriteFormat(int32_t format, bool html);
