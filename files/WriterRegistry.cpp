/*
 * Maps a format to an entry and the entry to the writer function registered for it.
 */
#include "files/WriterRegistry.h"

#include "document/TDocFormat.h"

#include <array>

namespace {

// The table is built on the first call, so a writer that registers during static initialization
// finds it ready, whatever the order of the source files. Entries start as nullptr, which
// CanWriteFormat takes as not registered.
std::array<TWriterProc, WriterEntryCount> &Writers()
{
    static std::array<TWriterProc, WriterEntryCount> writers{};
    return writers;
}

} // namespace

void RegisterWriter(TWriterEntry entry, TWriterProc writer)
{
    Writers()[entry] = writer;
}

TWriterProc RegisteredWriter(TWriterEntry entry)
{
    return Writers()[entry];
}

TWriterEntry WriterEntryFor(int32_t format, bool html)
{
    if (html)
        return weHtml;
    switch (format) {
    case dfDoc:
        return weDoc;
    case dfDocx:
        return weDocx;
    default:
        // ODT and Write documents are saved as RTF; plain text from its code on.
        return format >= dfText ? wePlainText : weRtf;
    }
}

bool CanWriteFormat(int32_t format, bool html)
{
    return RegisteredWriter(WriterEntryFor(format, html)) != nullptr;
}
