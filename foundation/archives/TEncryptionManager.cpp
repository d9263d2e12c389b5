/*
 * Enciphers documents under random session keys and strings in memory under a key of the running
 * program. PrepareSave builds the header and PrepareOpen reads it back; both return a
 * TCipherContext through which the caller passes the document, in order from its first byte. The
 * context folds the plaintext as it goes, and Digest hashes that fold. The manager's own state is
 * runKeyMaterial_, which serves the string methods alone.
 */
#include "foundation/archives/TEncryptionManager.h"

#include "platform/RandomBytes.h"

#include <cstring>
#include <string.h>

namespace {

// Writers and readers of the format must agree on it; any fixed 16 bytes would do.
constexpr Block16 kHashStartKey = {0x51, 0x75, 0x69, 0x6C, 0x6C, 0x6D, 0x61, 0x72,
                                   0x2D, 0x43, 0x4F, 0x44, 0x2D, 0x48, 0x31, 0x36};
// The signature has 10 characters, so the session keys lie at 10 and 26 and the second ends at 42,
// the header size.
constexpr size_t kSessionKeyOffset1 = kEncryptedFormatPrefix.size();
constexpr size_t kSessionKeyOffset2 = kSessionKeyOffset1 + sizeof(Block16);

Block16 BlockAt(const uint8_t *p)
{
    Block16 block;
    std::memcpy(block.data(), p, block.size());
    return block;
}

std::string_view AsText(const Block16 &block)
{
    return {reinterpret_cast<const char *>(block.data()), block.size()};
}

} // namespace

void WipeBytes(void *data, size_t n)
{
    explicit_bzero(data, n);
}

RevealedPassword::~RevealedPassword()
{
    WipeBytes(text_.data(), text_.size());
}

TCipherContext::TCipherContext(const Block16 &key1, const Block16 &key2,
                               const Block16 &hashStartKey)
    : hashStartKey_(hashStartKey)
{
    state1_.SetKey(key1);
    state2_.SetKey(key2);
}

TCipherContext::~TCipherContext()
{
    // The states are derived from the keys and the fold from the plaintext, so they are wiped as
    // well as the keys themselves.
    WipeBytes(&state1_, sizeof state1_);
    WipeBytes(&state2_, sizeof state2_);
    WipeBytes(fold_.data(), fold_.size());
}

// XORs each byte into one of 16 slots in turn: plaintext bytes 0, 16 and 32 all land in slot 0.
// The index outlives the call, so a buffer cut at byte 5 resumes at slot 5 and the digest stays
// the same.
void TCipherContext::FoldIn(uint8_t plain)
{
    fold_[foldIndex_] ^= plain;
    foldIndex_ = (foldIndex_ + 1) % fold_.size();
}

// Each state sees only its own byte sequence, so taking both through a byte at a time
// gives what a pass of each over the whole buffer gives, and lets the processor work on
// the two states' independent chains side by side.
void TCipherContext::EncryptBuffer(uint8_t *data, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        // The plaintext has to be folded first, because the next line overwrites it in place.
        FoldIn(data[i]);
        data[i] = state2_.Encipher(state1_.Encipher(data[i]));
    }
}

void TCipherContext::DecryptBuffer(uint8_t *data, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        // Undoes EncryptBuffer from the outside in: state2_ was applied last, so it comes off
        // first. Only then is the byte plaintext and fit for the fold.
        data[i] = state1_.Decipher(state2_.Decipher(data[i]));
        FoldIn(data[i]);
    }
}

Block16 TCipherContext::Digest() const
{
    return Pc1Hash16(AsText(fold_), hashStartKey_);
}

TEncryptionManager::TEncryptionManager()
{
    platform::FillRandomBytes(runKeyMaterial_.data(), runKeyMaterial_.size());
}

TEncryptionManager::~TEncryptionManager()
{
    WipeBytes(runKeyMaterial_.data(), runKeyMaterial_.size());
}

Block16 TEncryptionManager::Hash16(std::string_view data) const
{
    return Pc1Hash16(data, kHashStartKey);
}

// Hashes the password once and then hashes the result 2048 times, 2049 hashes in all. The count is
// part of the format: with another one, existing documents would give a different key. The
// progress callback runs on the calling thread, after each round.
Block16 TEncryptionManager::PasswordKey(std::string_view password,
                                        const std::function<void(int32_t)> &progress) const
{
    Block16 key = Hash16(password);
    for (int32_t round = 1; round <= kPasswordKeyRounds; ++round) {
        key = Hash16(AsText(key));
        if (progress)
            progress(round);
    }
    return key;
}

std::unique_ptr<TCipherContext>
TEncryptionManager::PrepareSave(EncryptedHeader &header, std::string_view password,
                                const std::function<void(int32_t)> &progress)
{
    std::array<uint8_t, 2 * sizeof(Block16)> pool;
    // Returns before the header is touched, so a failure here leaves the caller's header as it
    // was.
    if (!platform::FillRandomBytes(pool.data(), pool.size()))
        return nullptr;
    const std::string_view poolText(reinterpret_cast<const char *>(pool.data()), pool.size());
    // Each half of the 32-byte pool is hashed into one session key, so the raw random bytes appear
    // nowhere in the file.
    Block16 session1 = Hash16(poolText.substr(0, sizeof(Block16)));
    Block16 session2 = Hash16(poolText.substr(sizeof(Block16)));
    WipeBytes(pool.data(), pool.size());
    std::memcpy(header.data(), kEncryptedFormatPrefix.data(), kEncryptedFormatPrefix.size());
    std::memcpy(header.data() + kSessionKeyOffset1, session1.data(), session1.size());
    std::memcpy(header.data() + kSessionKeyOffset2, session2.data(), session2.size());
    Block16 passwordKey = PasswordKey(password, progress);
    {
        TCipherContext underPassword(passwordKey, passwordKey, kHashStartKey);
        // One context enciphers both keys, so the second continues from the states the first left
        // behind. PrepareOpen has to decipher them in the same order.
        underPassword.EncryptBuffer(header.data() + kSessionKeyOffset1, sizeof(Block16));
        underPassword.EncryptBuffer(header.data() + kSessionKeyOffset2, sizeof(Block16));
    }
    auto context = std::make_unique<TCipherContext>(session1, session2, kHashStartKey);
    WipeBytes(passwordKey.data(), passwordKey.size());
    WipeBytes(session1.data(), session1.size());
    WipeBytes(session2.data(), session2.size());
    return context;
}

// Checks neither the signature nor the password. A wrong password still returns a context, keyed
// with the wrong session keys; the caller can tell by comparing digests after deciphering.
std::unique_ptr<TCipherContext> TEncryptionManager::PrepareOpen(const EncryptedHeader &header,
                                                                std::string_view password) const
{
    Block16 passwordKey = PasswordKey(password);
    Block16 session1 = BlockAt(header.data() + kSessionKeyOffset1);
    Block16 session2 = BlockAt(header.data() + kSessionKeyOffset2);
    {
        TCipherContext underPassword(passwordKey, passwordKey, kHashStartKey);
        underPassword.DecryptBuffer(session1.data(), session1.size());
        underPassword.DecryptBuffer(session2.data(), session2.size());
    }
    auto context = std::make_unique<TCipherContext>(session1, session2, kHashStartKey);
    WipeBytes(passwordKey.data(), passwordKey.size());
    WipeBytes(session1.data(), session1.size());
    WipeBytes(session2.data(), session2.size());
    return context;
}

// Starts a new context for each string, so strings can be deciphered in any order and without
// regard to documents in progress.
std::unique_ptr<TCipherContext> TEncryptionManager::RunKeyContext() const
{
    Block16 key = Hash16(AsText(runKeyMaterial_));
    auto context = std::make_unique<TCipherContext>(key, key, kHashStartKey);
    WipeBytes(key.data(), key.size());
    return context;
}

AnsiString TEncryptionManager::EncryptString(std::string_view text) const
{
    AnsiString copy(text);
    RunKeyContext()->EncryptBuffer(reinterpret_cast<uint8_t *>(copy.data()), copy.size());
    return copy;
}

// Reverses EncryptString only on the same manager object, whose key material both calls share. The
// length does not change.
AnsiString TEncryptionManager::DecryptString(std::string_view text) const
{
    AnsiString copy(text);
    RunKeyContext()->DecryptBuffer(reinterpret_cast<uint8_t *>(copy.data()), copy.size());
    return copy;
}

TEncryptionManager &GetEncryptionManager()
{
    static TEncryptionManager manager;
    return manager;
}
