#pragma once
// The program's document encryption: the PC1 cipher applied twice with two independent
// keys, the 16-byte hash, the key derived from a password, fresh session keys for every
// save, and the protection of passwords the program keeps in memory. The stored format
// stays exactly as documents carry it; only the randomness comes from the system.
//
// The cipher states of a file live in a context of their own that the manager hands out,
// so keeping a password protected in memory never disturbs a file being read or written,
// and every secret is wiped when its holder goes.
#include "foundation/archives/Pc1Cipher.h"
#include "platform/StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// The container: the signature, both session keys enciphered under the password key, then
// the enciphered document and its enciphered 16-byte digest.
constexpr std::string_view kEncryptedFormatPrefix = "987D Ttcad";
constexpr int32_t kEncryptedHeaderSize = 42;
constexpr size_t kEncryptedDigestSize = 16;
// The smallest file taken for the format.
constexpr int64_t kEncryptedMinimumFileSize = 59;
// Rounds of the hash that turn a password into a key.
constexpr int32_t kPasswordKeyRounds = 2048;

using EncryptedHeader = std::array<uint8_t, kEncryptedHeaderSize>;

// Overwrites the bytes in a way the compiler keeps.
void WipeBytes(void *data, size_t n);

// A password in the clear for as long as it is needed: wiped when it goes.
class RevealedPassword
{
public:
    explicit RevealedPassword(AnsiString utf8) : text_(std::move(utf8)) {}
    ~RevealedPassword();
    RevealedPassword(const RevealedPassword &) = delete;
    RevealedPassword &operator=(const RevealedPassword &) = delete;
    std::string_view View() const { return text_; }
    bool Empty() const { return text_.empty(); }

private:
    AnsiString text_;
};

// The two cipher states and the plaintext fold of one file, from its Prepare step to its
// last byte.
class TCipherContext
{
public:
    TCipherContext(const Block16 &key1, const Block16 &key2, const Block16 &hashStartKey);
    ~TCipherContext();
    TCipherContext(const TCipherContext &) = delete;
    TCipherContext &operator=(const TCipherContext &) = delete;

    // In place, continuing the states: the result does not depend on how the bytes are cut.
    void EncryptBuffer(uint8_t *data, size_t n);
    void DecryptBuffer(uint8_t *data, size_t n);
    // The hash of the fold of every plaintext byte so far: the container's digest.
    Block16 Digest() const;

private:
    void FoldIn(uint8_t plain);

    Pc1State state1_;
    Pc1State state2_;
    Block16 fold_{};
    size_t foldIndex_ = 0;
    Block16 hashStartKey_;
};

class TEncryptionManager
{
public:
    // Seeds the run key material from the system's generator.
    TEncryptionManager();
    ~TEncryptionManager();
    TEncryptionManager(const TEncryptionManager &) = delete;
    TEncryptionManager &operator=(const TEncryptionManager &) = delete;

    Block16 Hash16(std::string_view data) const;
    // progress, when given, hears each round of the key derivation (1 .. kPasswordKeyRounds).
    Block16 PasswordKey(std::string_view password,
                        const std::function<void(int32_t)> &progress = {}) const;
    // Fills the header with the signature and fresh session keys enciphered under the
    // password key; the context is keyed with the session keys. Nothing when the system
    // gives no random bytes.
    std::unique_ptr<TCipherContext> PrepareSave(EncryptedHeader &header, std::string_view password,
                                                const std::function<void(int32_t)> &progress = {});
    // The context keyed with the session keys the header holds under the password's key.
    std::unique_ptr<TCipherContext> PrepareOpen(const EncryptedHeader &header,
                                                std::string_view password) const;

    // A password kept in memory, enciphered under a key of this run, and back.
    AnsiString EncryptString(std::string_view text) const;
    AnsiString DecryptString(std::string_view text) const;

private:
    std::unique_ptr<TCipherContext> RunKeyContext() const;

    Block16 runKeyMaterial_{};
};

// The one manager, made on first use.
TEncryptionManager &GetEncryptionManager();
