/*
 * Feeds readers from the source file through a sliding buffer and appends what they decode to the
 * current paragraph. The load context holds the shared state: ReadPos and End bound the unread
 * bytes, RefillMark tells when to refill, and BufferFileOffset is the file position of the
 * buffer's first byte. A refill moves these together, so a pointer a reader took into the buffer
 * earlier no longer marks the same data.
 */
#include "files/ReaderToolkit.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "files/SavingServices.h"
#include "files/rtf/RtfByteClasses.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

int32_t ReadChunk(TLoadContext &context, uint8_t *target, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(context.FileHandle, target + done, count - done);
        // A read may deliver less than asked, so the loop goes on until count is reached. The
        // count comes from the file size, so an early end of file is a failure just like an error;
        // an interrupted call is repeated.
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            context.ReadFailed = true;
            throw LoaderReadError("read failed");
        }
        done += static_cast<int32_t>(n);
    }
    return done;
}

// The bytes read at fileOffset, deciphered where they lie past the container header.
void DecipherAfterHeader(TLoadContext &context, uint8_t *data, int32_t n, int64_t fileOffset)
{
    // Header bytes stay as read. A chunk that begins past the header skips nothing, and one that
    // lies wholly inside it skips all n bytes.
    const int64_t skip = std::clamp<int64_t>(kEncryptedHeaderSize - fileOffset, 0, n);
    context.Cipher->DecryptBuffer(data + skip, static_cast<size_t>(n - skip));
}

} // namespace

void LoaderFillBuffer(TLoadContext &context)
{
    if (context.SourceExhausted)
        return;
    TMemory &buffer = *context.ReadBuffer;
    const int64_t consumed = context.ReadPos - buffer.Data();
    const int32_t unread = static_cast<int32_t>(context.End - context.ReadPos);
    context.BufferFileOffset += consumed;
    // With a 100,000-byte file, 32,768 bytes loaded and 48 unread, the buffer offset becomes
    // 32,720 and 67,232 bytes are left, so a full chunk is read and the data then reaches offset
    // 65,536.
    const int64_t left = context.FileSize - context.BufferFileOffset - unread;
    const int32_t toRead = static_cast<int32_t>(std::clamp<int64_t>(left, 0, kLoaderChunkSize));
    // Holds the tail, the chunk and the terminating zero without growing in practice.
    buffer.EnsureSize(unread + toRead + 4);
    std::memmove(buffer.Data(), context.ReadPos, unread);
    const int32_t got = ReadChunk(context, buffer.Data() + unread, toRead);
    // Only the new bytes are deciphered; the unread tail went through the cipher in an earlier
    // refill.
    if (context.Cipher)
        DecipherAfterHeader(context, buffer.Data() + unread, got,
                            context.BufferFileOffset + unread);
    context.ReadPos = buffer.Data();
    context.End = buffer.Data() + unread + got;
    context.RefillMark = context.End - kLoaderLookAhead;
    std::memset(context.End, 0, 4);
    context.SourceExhausted = context.BufferFileOffset + unread + got >= context.FileSize;
    if (context.ShowProgress)
        GetSavingServices().SetProgressPosition(
            platform::ClampToInt32(context.BufferFileOffset + unread + got));
}

int32_t CountPlainRtfBytes(const uint8_t *data, int32_t length)
{
    int32_t n = 0;
    while (n < length && kRtfPlainTable[data[n]])
        ++n;
    return n;
}

void LoaderAppendChar(uint16_t unit, TLoadContext &context)
{
    if (unit <= kInlineCodeTail)
        return;
    const char16_t c = unit;
    context.Par->AppendText(std::u16string_view(&c, 1));
}

void LoaderAppendText(std::u16string_view text, TLoadContext &context)
{
    // Text made up of ordinary units goes in with one call; otherwise each unit passes through
    // LoaderAppendChar, which drops the ones not allowed.
    if (std::all_of(text.begin(), text.end(), IsTextUnit)) {
        context.Par->AppendText(text);
        return;
    }
    for (char16_t c : text)
        LoaderAppendChar(c, context);
}

void LoaderAppendSpecialChar(uint8_t kind, TLoadContext &context)
{
    context.Par->AppendCode(icSpecialChar, kind);
}

void LoaderCloseOpenFields(TLoadContext &context, size_t keep)
{
    std::vector<ObjectHandle> &open = context.OpenFields;
    while (open.size() > keep) {
        context.Par->AppendCode(icFieldEnd, open.back());
        open.pop_back();
    }
}

int32_t NormalizeLanguageId(int32_t n)
{
    if (n == 0)
        return DefaultCharAttrs()[caLanguage] & 0xFFFF; // the user's language, set at start-up
    // For example, 9 becomes 1033, while 256 to 1023 all become 1024. Numbers from 1024 up are
    // kept.
    if (n >= 1 && n <= 255)
        return n + 1024;
    if (n >= 256 && n <= 1023)
        return 1024;
    return n;
}

bool LoaderParHasField(const TPar &par, ObjectHandle field)
{
    const TMemory &text = par.Text();
    for (int32_t pos = 0; pos + 1 < text.Size() && IsCodeAt(text, pos); pos += kInlineCodeSize)
        if (CodeAt(text, pos) == icFieldBegin && CodeValueAt(text, pos) == uint32_t(field))
            return true;
    return false;
}

void LoaderAnchorFloatingShape(ObjectHandle shape, TLoadContext &context)
{
    auto field = NewTypedField(fkShape);
    field->Shape = shape;
    const auto anchor = static_cast<uint32_t>(context.Doc.AddField(std::move(field)));
    // Begin and end stand side by side with the same handle, so the field encloses no text.
    context.Par->AppendCode(icFieldBegin, anchor);
    context.Par->AppendCode(icFieldEnd, anchor);
}

void LoaderSwapEndCode(TPar &par, uint8_t from, uint8_t to)
{
    TMemory &text = par.MutableText();
    // Searches backwards from the end, stepping over field codes, and stops at text or another
    // code. The match is overwritten in place, so field ends behind it keep their position.
    for (int32_t pos = text.Size() - kInlineCodeSize; pos >= 0 && IsCodeAt(text, pos);
         pos -= kInlineCodeSize) {
        const uint8_t code = CodeAt(text, pos);
        const bool mark = code == icSpecialChar && (CodeValueAt(text, pos) & 0xFF) == scParMark;
        if ((from == icSpecialChar && mark) || (from == icCellEnd && code == icCellEnd)) {
            text.Data()[pos + 2] = to;
            const uint32_t value = to == icSpecialChar ? scParMark : 0;
            std::memcpy(text.Data() + pos + 3, &value, 4);
            return;
        }
        if (!IsFieldCode(code))
            break;
    }
    // Only a missing paragraph mark is made up for by appending; without a cell end to turn back,
    // the paragraph stays unchanged.
    if (from == icSpecialChar)
        par.AppendCode(to, 0);
}
