// Document encryption: the cipher and hash against values worked out with the published
// PC1 routine (register swaps and all) outside our code, buffers cut any way, the
// container's keys and digest, and passwords kept in memory beside a file in progress.
#include "foundation/archives/TEncryptionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Hex(const uint8_t *p, size_t n)
{
    std::string out;
    // Two digits and the terminating zero.
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", p[i]);
        out += two;
    }
    return out;
}

std::string Hex(const Block16 &b)
{
    return Hex(b.data(), b.size());
}

Block16 Counting(uint8_t from)
{
    // Counting(1) gives 01 to 10 hex, Counting(0xA0) gives a0 to af; the cast wraps past 255.
    Block16 key;
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(from + i);
    return key;
}

std::vector<uint8_t> Bytes(const std::string &text)
{
    return {text.begin(), text.end()};
}

// Applies the operation to the buffer cut at the given lengths (the rest in one piece).
template <typename Operation>
void InPieces(std::vector<uint8_t> &data, const std::vector<size_t> &cuts, Operation op)
{
    // The cuts must add up to no more than the buffer, since data.size() - at is unsigned and
    // would wrap.
    size_t at = 0;
    for (size_t n : cuts) {
        op(data.data() + at, n);
        at += n;
    }
    op(data.data() + at, data.size() - at);
}

TEST(TEncryptionManagerTest, CipherAndHashGiveThePublishedRoutinesBytes)
{
    const std::string text = "Quillmar encrypted container test.";
    std::vector<uint8_t> data = Bytes(text);
    // The context keeps running state, so each independent run needs a new one built from the same
    // three keys.
    TCipherContext context(Counting(1), Counting(0xA0), Counting(1));
    context.EncryptBuffer(data.data(), data.size());
    EXPECT_EQ(Hex(data.data(), data.size()),
              "b30b0593014eaf76ef1ff20ace91b5c1fdb02d7c0f8f793718c51a6a8664ec5cefb8");
    EXPECT_EQ(Hex(Pc1Hash16("", Counting(1))), "5d2a4f015f73aef6a1ddaa0342b85cc7");
    EXPECT_EQ(Hex(Pc1Hash16("abc", Counting(0xA0))), "df6bd73d09629fea7403f90d2d49f500");
}

TEST(TEncryptionManagerTest, AnyCutOfTheBufferGivesTheSameBytesBothWays)
{
    std::string text;
    // The cast keeps the low byte, so the text holds zeros and bytes above 127 too, not just
    // letters.
    for (int i = 0; i < 3000; ++i)
        text += static_cast<char>(i * 7 + i / 13);
    // The lengths cover one piece, single bytes, a last piece of one byte (2999 of 3000) and empty
    // pieces, which must leave the cipher state as it was.
    const std::vector<std::vector<size_t>> cuts = {
        {}, {1}, {42, 1600}, {1, 1, 1, 1, 500}, {2999}, {0, 0, 1500}};
    std::vector<uint8_t> whole = Bytes(text);
    TCipherContext reference(Counting(3), Counting(0x40), Counting(9));
    reference.EncryptBuffer(whole.data(), whole.size());
    for (const auto &encryptCuts : cuts) {
        std::vector<uint8_t> data = Bytes(text);
        TCipherContext encrypt(Counting(3), Counting(0x40), Counting(9));
        InPieces(data, encryptCuts, [&](uint8_t *p, size_t n) { encrypt.EncryptBuffer(p, n); });
        EXPECT_EQ(data, whole);
        EXPECT_EQ(encrypt.Digest(), reference.Digest());
        // Each encryption cut is undone with every decryption cut, so the writer and the reader
        // need not agree on buffer sizes.
        for (const auto &decryptCuts : cuts) {
            std::vector<uint8_t> back = data;
            TCipherContext decrypt(Counting(3), Counting(0x40), Counting(9));
            InPieces(back, decryptCuts, [&](uint8_t *p, size_t n) { decrypt.DecryptBuffer(p, n); });
            EXPECT_EQ(back, Bytes(text));
            EXPECT_EQ(decrypt.Digest(), reference.Digest());
        }
    }
}

TEST(TEncryptionManagerTest, HashOfNothingDependsOnlyOnTheStartKey)
{
    // A separately made manager must give the same hash of an empty string as the shared one, so
    // the result may not depend on state held by one instance.
    const TEncryptionManager other;
    EXPECT_EQ(GetEncryptionManager().Hash16(""), other.Hash16(""));
    EXPECT_NE(GetEncryptionManager().Hash16(""), Block16{}); // the 160 final steps ran
    EXPECT_NE(Pc1Hash16("", Counting(1)), Pc1Hash16("", Counting(2)));
}

struct Saved
{
    EncryptedHeader header;
    std::vector<uint8_t> body; // the document bytes and the digest, enciphered
};

Saved SaveContainer(const std::string &document, const std::string &password)
{
    Saved saved;
    int32_t rounds = 0;
    // PrepareSave fills the header and reports its progress through the callback; the last round
    // reported must be the full count.
    auto context = GetEncryptionManager().PrepareSave(saved.header, password,
                                                      [&](int32_t round) { rounds = round; });
    EXPECT_EQ(rounds, kPasswordKeyRounds);
    saved.body = Bytes(document);
    context->EncryptBuffer(saved.body.data(), saved.body.size());
    // The digest is copied before it is enciphered, and goes through the same context right after
    // the document, so the reader has to decipher in that order too.
    Block16 digest = context->Digest();
    context->EncryptBuffer(digest.data(), digest.size());
    saved.body.insert(saved.body.end(), digest.begin(), digest.end());
    return saved;
}

// The document, or nothing when the digest does not match.
std::optional<std::string> OpenContainer(const Saved &saved, const std::string &password)
{
    auto context = GetEncryptionManager().PrepareOpen(saved.header, password);
    std::vector<uint8_t> body = saved.body;
    // The body must hold at least the digest, or the subtraction wraps.
    const size_t n = body.size() - kEncryptedDigestSize;
    context->DecryptBuffer(body.data(), n);
    // Read at the point where SaveContainer read it, after the document and before the stored
    // digest passes through the context.
    const Block16 expected = context->Digest();
    context->DecryptBuffer(body.data() + n, kEncryptedDigestSize);
    if (!std::equal(expected.begin(), expected.end(), body.begin() + n))
        return std::nullopt;
    return std::string(body.begin(), body.begin() + n);
}

TEST(TEncryptionManagerTest, ContainerKeysAndDigestRoundTrip)
{
    const std::string document = "{\\rtf1 secret text}";
    const Saved first = SaveContainer(document, "pässword");
    const Saved second = SaveContainer(document, "pässword");
    EXPECT_EQ(std::string(first.header.begin(), first.header.begin() + 10), "987D Ttcad");
    EXPECT_NE(first.header, second.header); // fresh session keys every save
    EXPECT_NE(first.body, second.body);
    EXPECT_EQ(OpenContainer(first, "pässword"), document);
    EXPECT_EQ(OpenContainer(second, "pässword"), document);
    // A wrong password throws nothing here; it shows as a digest that does not match.
    EXPECT_EQ(OpenContainer(first, "password"), std::nullopt);
    Saved damaged = first;
    // The last byte belongs to the enciphered digest, so the document bytes are untouched and it
    // is the comparison that fails.
    damaged.body.back() ^= 1;
    EXPECT_EQ(OpenContainer(damaged, "pässword"), std::nullopt);
}

TEST(TEncryptionManagerTest, ProtectingAPasswordLeavesAFileInProgressAlone)
{
    const std::string document(5000, 'd');
    Saved saved;
    auto context = GetEncryptionManager().PrepareSave(saved.header, "pw");
    saved.body = Bytes(document);
    // The file stops at 2000 of 5000 bytes while the same manager enciphers and deciphers a
    // string. Shared cipher state would garble the rest and the digest, and OpenContainer would
    // return nothing.
    context->EncryptBuffer(saved.body.data(), 2000);
    const AnsiString kept = GetEncryptionManager().EncryptString("remembered");
    EXPECT_NE(kept, "remembered");
    EXPECT_EQ(GetEncryptionManager().DecryptString(kept), "remembered");
    context->EncryptBuffer(saved.body.data() + 2000, saved.body.size() - 2000);
    Block16 digest = context->Digest();
    context->EncryptBuffer(digest.data(), digest.size());
    saved.body.insert(saved.body.end(), digest.begin(), digest.end());
    EXPECT_EQ(OpenContainer(saved, "pw"), document);
}

} // namespace
