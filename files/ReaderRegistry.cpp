/*
 * Maps a format number to its reader through one table that starts with the built-in readers and
 * that registration can change. HTML is answered before the table is consulted, so registration
 * cannot replace its reader.
 */
#include "files/ReaderRegistry.h"

#include "document/TDocFormat.h"
#include "files/DocumentLoader.h"
#include "files/EncryptedContainer.h"
#include "files/html/HtmlReader.h"
#include "files/rtf/RtfReader.h"
#include "files/text/PlainTextReader.h"
#include "files/write/WriteReader.h"

#include <array>

namespace {

constexpr size_t kReaderSlots = dfText + 1;

std::array<TReaderProc, kReaderSlots> &Readers()
{
    // Built on first use, so a registration made during static initialisation already finds the
    // built-in entries in place.
    static std::array<TReaderProc, kReaderSlots> readers = [] {
        std::array<TReaderProc, kReaderSlots> builtIn{};
        builtIn[dfRtf] = ReadRtf;
        builtIn[dfEncrypted] = ReadEncryptedDocument;
        builtIn[dfWrite] = ReadWriFile;
        builtIn[dfText] = ReadPlainText;
        return builtIn;
    }();
    return readers;
}

bool HasSlot(int32_t format)
{
    return format >= 0 && static_cast<size_t>(format) < kReaderSlots;
}

} // namespace

// A format outside the table is ignored without notice.
void RegisterReader(int32_t format, TReaderProc reader)
{
    if (HasSlot(format))
        Readers()[format] = reader;
}

TReaderProc RegisteredReader(int32_t format)
{
    if (format == kHtmlLoadMode)
        return ReadHtml;
    return HasSlot(format) ? Readers()[format] : nullptr;
}
