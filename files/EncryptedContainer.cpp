/*
 * Loads and saves the encrypted format by putting a cipher between the file and the RTF reader or
 * writer. A load runs through the file twice: first to test a password against the digest at the
 * end, then from the first byte again with the cipher set in the load context. A save must write
 * the header first, which creates the cipher, and the trailer last, which takes the digest from
 * that same cipher. Passwords travel between the steps in protected form and are revealed just
 * where a key is prepared.
 */
#include "files/EncryptedContainer.h"

#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "files/DocumentFileState.h"
#include "files/EncryptionPasswords.h"
#include "files/FileCommandHost.h"
#include "files/ReaderToolkit.h"
#include "files/SavingServices.h"
#include "files/WriterToolkit.h"
#include "files/rtf/RtfReader.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

constexpr size_t kVerifyChunkSize = 16384;
// Every document the format holds is RTF text: a password that deciphers its start to
// this opens the file, whatever happened to the rest.
constexpr std::string_view kRtfStart = "{\\rtf";

// Reads exactly n bytes or fails, so an end of file met early counts as a read error. pread leaves
// the descriptor's position alone, and an interrupted call is repeated.
bool ReadAt(int fd, int64_t offset, uint8_t *data, size_t n)
{
    while (n > 0) {
        const ssize_t got = ::pread(fd, data, n, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        offset += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// A password to try and where it came from: one not typed is dropped silently when wrong.
struct Candidate
{
    AnsiString Protected;
    bool Typed = false;
};

// The first source that has a password wins: the document's own, the one published for this file
// name, the one from the preview, then the remembered one if the setting allows it. An empty
// result makes the caller ask the user.
Candidate StoredPassword(const TLoadContext &context)
{
    const DocumentFileState &state = FileStateOf(context.Doc);
    if (state.HasPassword)
        return {state.ProtectedPassword, false};
    if (AnsiString published = PublishedSaveAsPassword(context.Options.FileName);
        !published.empty())
        return {std::move(published), false};
    if (AnsiString previewed = PreviewPassword(context.Options.FileName); !previewed.empty())
        return {std::move(previewed), false};
    if (GetFileCommandHost().Settings().ReuseEncryptionPassword)
        return {RememberedOpeningPassword(), false};
    return {};
}

// False when the user cancelled.
bool AskPassword(const TLoadContext &context, Candidate &candidate)
{
    AnsiString typed;
    const bool given = GetFileCommandHost().AskPasswordForOpening(context.Options.FileName, typed);
    candidate = {given ? GetEncryptionManager().EncryptString(typed) : AnsiString(), given};
    // Just the protected copy in candidate outlives this call.
    WipeBytes(typed.data(), typed.size());
    return given;
}

[[noreturn]] void Cancel(TLoadContext &context)
{
    // The flag is set before the throw, so that the context tells a load the user ended from one
    // that failed.
    context.LoadCancelled = true;
    throw ReaderFailure("no verified password");
}

[[noreturn]] void FailRead(TLoadContext &context)
{
    context.ReadFailed = true;
    throw LoaderReadError("reading the encrypted file failed");
}

// The protected password that opens the file.
AnsiString ObtainVerifiedPassword(TLoadContext &context)
{
    Candidate candidate = StoredPassword(context);
    // The first round tries the stored password. If that is wrong, the candidate is emptied and
    // the next round asks; from then on the loop goes on until a password is verified, the user
    // gives up, or the file proves unreadable or damaged.
    for (;;) {
        if (candidate.Protected.empty() && !AskPassword(context, candidate))
            Cancel(context);
        const RevealedPassword password(GetEncryptionManager().DecryptString(candidate.Protected));
        switch (VerifyEncryptedFile(context.FileHandle, context.FileSize, password.View())) {
        case PasswordCheck::Verified:
            // Just a typed password is remembered, and not before it has opened a file.
            if (candidate.Typed && GetFileCommandHost().Settings().ReuseEncryptionPassword)
                RememberOpeningPassword(candidate.Protected);
            return candidate.Protected;
        case PasswordCheck::ReadFailed:
            // Does not return, so control cannot run on into the next case.
            FailRead(context);
        case PasswordCheck::Damaged:
            throw ReaderFailure("the encrypted file is damaged");
        case PasswordCheck::WrongPassword:
            if (candidate.Typed &&
                !GetFileCommandHost().AskYesNo(GetUIText(kTextIncorrectPasswordWouldYouLikeTo)))
                Cancel(context);
            // An empty candidate is what makes the next round ask; keeping the old one would test
            // the same wrong password again.
            candidate = {};
        }
    }
}

// The read buffer starts again at the file's first byte, and from here on every byte
// after the header is deciphered as it is read.
void RestartDeciphered(TLoadContext &context, const AnsiString &protectedPassword)
{
    EncryptedHeader header;
    // The header is read by offset, then the descriptor is set back to 0, because the buffered
    // reader goes on from the descriptor's own position.
    if (!ReadAt(context.FileHandle, 0, header.data(), header.size()) ||
        ::lseek(context.FileHandle, 0, SEEK_SET) != 0)
        FailRead(context);
    {
        // The block ends the life of the revealed password as soon as the cipher has been
        // prepared.
        const RevealedPassword password(GetEncryptionManager().DecryptString(protectedPassword));
        context.Cipher = GetEncryptionManager().PrepareOpen(header, password.View());
    }
    // Equal pointers mark the buffer as empty, dropping what was read before the cipher existed.
    // The position, the offset and the cipher must all be reset before the fill, which already
    // reads through them.
    context.ReadPos = context.End = context.ReadBuffer->Data();
    context.BufferFileOffset = 0;
    context.SourceExhausted = false;
    LoaderFillBuffer(context);
}

void EncipherWithContext(TSaveContext &context, uint8_t *data, int32_t n)
{
    context.Cipher->EncryptBuffer(data, static_cast<size_t>(n));
}

} // namespace

PasswordCheck VerifyEncryptedFile(int fd, int64_t fileSize, std::string_view password)
{
    EncryptedHeader header;
    Block16 stored;
    // Checked first, so that the offsets computed from the file size below cannot fall before the
    // start of the file.
    if (fileSize < kEncryptedMinimumFileSize)
        return PasswordCheck::Damaged;
    if (!ReadAt(fd, 0, header.data(), header.size()) ||
        !ReadAt(fd, fileSize - kEncryptedDigestSize, stored.data(), stored.size()))
        return PasswordCheck::ReadFailed;
    const std::unique_ptr<TCipherContext> cipher =
        GetEncryptionManager().PrepareOpen(header, password);
    const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kVerifyChunkSize]);
    const int64_t contentEnd = fileSize - kEncryptedDigestSize;
    bool opensAsRtf = false;
    // Deciphers the content in file order, since the cipher carries its state from one chunk to
    // the next. Content of 40000 bytes goes through as 16384, 16384 and 7232 bytes.
    for (int64_t at = kEncryptedHeaderSize; at < contentEnd;) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(contentEnd - at, kVerifyChunkSize));
        if (!ReadAt(fd, at, chunk.get(), n))
            return PasswordCheck::ReadFailed;
        cipher->DecryptBuffer(chunk.get(), n);
        // The first chunk alone begins with the start of the text, so the RTF test is made there.
        if (at == kEncryptedHeaderSize)
            opensAsRtf = std::string_view(reinterpret_cast<const char *>(chunk.get()), n)
                             .starts_with(kRtfStart);
        at += static_cast<int64_t>(n);
    }
    WipeBytes(chunk.get(), kVerifyChunkSize);
    // Taken before the stored digest passes through the same cipher, so that it stands for the
    // content alone. The stored digest was enciphered as the continuation of the content, and is
    // therefore deciphered last.
    const Block16 expected = cipher->Digest();
    cipher->DecryptBuffer(stored.data(), stored.size());
    if (stored == expected)
        return PasswordCheck::Verified;
    return opensAsRtf ? PasswordCheck::Damaged : PasswordCheck::WrongPassword;
}

bool ReadEncryptedDocument(TLoadContext &context)
{
    // Verification reads at offsets from both ends of the file, which needs an open descriptor; a
    // memory block is declined.
    if (context.IsMemorySource() || context.FileHandle < 0)
        return false;
    AnsiString password = ObtainVerifiedPassword(context);
    // Kept with the document, so that a later save in this format finds it without asking.
    SetDocumentProtectedPassword(context.Doc, password);
    RestartDeciphered(context, password);
    return ReadRtf(context);
}

void RtfWriteEncryptedHeader(TSaveContext &context)
{
    const std::unique_ptr<RevealedPassword> password = RevealDocumentPassword(context.Doc);
    if (password->Empty())
        throw SaveWriteFailed("the encrypted format needs a password");
    const bool progress = SaveShowsProgress(context);
    SavingServices &services = GetSavingServices();
    if (progress)
        services.BeginProgress(platform::Utf8ToWide(GetUIText(kTextInitializingEncryption)),
                               kPasswordKeyRounds);
    EncryptedHeader header;
    // The callback reports each key round, against the total of kPasswordKeyRounds given to
    // BeginProgress.
    context.Cipher =
        GetEncryptionManager().PrepareSave(header, password->View(), [&](int32_t round) {
            if (progress)
                services.SetProgressPosition(round);
        });
    if (progress) {
        services.EndProgress(true);
        ShowSaveStatus(context);
    }
    // Tested after the progress display has been closed, so that a failure does not leave it open.
    if (!context.Cipher)
        throw SaveWriteFailed("the system gave no random bytes");
    // From here on the saver has a routine that enciphers its buffer in place, using the cipher
    // stored above.
    context.EncipherBuffer = EncipherWithContext;
    SaverWriteBytes(header.data(), kEncryptedHeaderSize, context);
}

void RtfWriteEncryptedTrailer(TSaveContext &context)
{
    // Two flushes are needed: the first sends the remaining text through the cipher, so that the
    // digest covers all of it; the second enciphers the digest itself and writes it out.
    SaverWriteBuffer(context);
    const Block16 digest = context.Cipher->Digest();
    SaverWriteBytes(digest.data(), static_cast<int32_t>(digest.size()), context);
    SaverWriteBuffer(context);
}
