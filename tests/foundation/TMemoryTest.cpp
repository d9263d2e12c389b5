/*
 * Exercises TMemory as a growable byte buffer: how capacity follows size, how values are appended,
 * how the middle is edited, and how content is cloned, saved and loaded. Most checks compare the
 * whole content through Bytes, so a stray or missing byte fails as well as a wrong one. The last
 * test covers the shared scratch buffers, which are acquired, used and then released for the next
 * caller.
 */
#include "foundation/TMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Copies the used part only; capacity beyond Size is not looked at. It also works for an empty
// buffer, where the two pointers are equal.
std::vector<uint8_t> Bytes(const TMemory &m)
{
    return {m.Data(), m.Data() + m.Size()};
}

TEST(TMemory, CapacityIsPowerOfTwoFrom64)
{
    struct Case
    {
        int32_t size;
        int32_t capacity;
    };
    // The pairs sit on both sides of a step: 64 still fits the smallest buffer, while 65 needs the
    // next power of two, 128.
    for (Case c : {Case{1, 64}, Case{64, 64}, Case{65, 128}, Case{1000, 1024}, Case{4096, 4096}}) {
        TMemory m;
        m.SetSize(c.size);
        EXPECT_EQ(m.Size(), c.size);
        EXPECT_EQ(m.Capacity(), c.capacity) << "size " << c.size;
    }
}

// Size 200 gets 256 bytes, and shrinking to 10 keeps them, so a pointer into the buffer need not
// change. Size 0 is different: it frees the memory and Data becomes null.
TEST(TMemory, ShrinkKeepsCapacityAndZeroFrees)
{
    TMemory m;
    m.SetSize(200);
    ASSERT_EQ(m.Capacity(), 256);
    m.SetSize(10);
    EXPECT_EQ(m.Capacity(), 256);
    m.SetSize(0);
    EXPECT_EQ(m.Capacity(), 0);
    EXPECT_EQ(m.Data(), nullptr);
}

TEST(TMemory, AttachKeepsExactSizeUntilGrown)
{
    TMemory m;
    // The block comes from malloc and belongs to the buffer from here on, so the test does not
    // free it. Its capacity stays at exactly 100 until byte 101 forces a rounded size of 128.
    m.Attach(std::malloc(100), 100);
    EXPECT_EQ(m.Size(), 100);
    EXPECT_EQ(m.Capacity(), 100);
    m.SetSize(101);
    EXPECT_EQ(m.Capacity(), 128);
}

TEST(TMemory, AppendsAreLittleEndianAndUnaligned)
{
    // Each case appends to a fresh buffer, and the expected bytes leave out the leading 0xAA,
    // which the loop adds.
    struct Case
    {
        const char *name;
        void (*append)(TMemory &);
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"WordPair",
         [](TMemory &m) { m.AppendWordPair(0x1234, 0x5678); },
         {0x34, 0x12, 0x78, 0x56}},
        {"Word", [](TMemory &m) { m.AppendWord(0xBEEF); }, {0xEF, 0xBE}},
        {"Int32", [](TMemory &m) { m.AppendInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"ByteInt32", [](TMemory &m) { m.AppendByteInt32(7, 0x01020304); }, {7, 4, 3, 2, 1}},
        {"Int32Byte", [](TMemory &m) { m.AppendInt32Byte(0x01020304, 7); }, {4, 3, 2, 1, 7}},
        {"WordByte", [](TMemory &m) { m.AppendWordByte(0x0102, 9); }, {2, 1, 9}},
        {"Int32Pair", [](TMemory &m) { m.AppendInt32Pair(1, 2); }, {1, 0, 0, 0, 2, 0, 0, 0}},
        {"DoubleCR", [](TMemory &m) { m.AppendDoubleCR(); }, {0x0D, 0x0D}},
        {"PChar", [](TMemory &m) { m.AppendPChar("ab"); }, {'a', 'b'}},
        {"WideString", [](TMemory &m) { m.AppendWideString(u"A\u20AC"); }, {0x41, 0, 0xAC, 0x20}},
    };
    for (const Case &c : cases) {
        TMemory m;
        m.AppendByte(0xAA); // puts every value that follows at an odd offset
        c.append(m);
        std::vector<uint8_t> expected{0xAA};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Bytes(m), expected) << c.name;
    }
}

TEST(TMemory, AppendsCrossingCapacityKeepEarlierBytes)
{
    TMemory m;
    // 100 values of 4 bytes make 400, so the buffer passes 64, 128 and 256 on its way to 512.
    // Reading each value back shows that no move lost earlier bytes.
    for (int i = 0; i < 100; ++i)
        m.AppendInt32(i);
    ASSERT_EQ(m.Size(), 400);
    EXPECT_EQ(m.Capacity(), 512);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(m.Int32At(i * 4), i);
}

TEST(TMemory, InsertAndDeleteMoveTheTail)
{
    TMemory m;
    m.SetAnsiString("abcdef");
    // The arguments are source, position and length. Inserting at Size, as the second call does,
    // is allowed and works as an append.
    m.Insert("XY", 2, 2);
    EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{'a', 'b', 'X', 'Y', 'c', 'd', 'e', 'f'}));
    m.Insert("!", m.Size(), 1);
    EXPECT_EQ(m.Data()[m.Size() - 1], '!');
    m.Delete(0, 3);
    EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{'Y', 'c', 'd', 'e', 'f', '!'}));
}

TEST(TMemory, CloneAndExtendCopyAndGrow)
{
    TMemory m;
    m.SetWideString(u"hi");
    auto copy = m.Clone();
    EXPECT_EQ(Bytes(*copy), Bytes(m));
    // "hi" takes 4 bytes as UTF-16, so Extend(3) returns the address of byte 4 and leaves a size
    // of 7. The pointer is compared with Data after the call, as growing may move the buffer.
    uint8_t *tail = m.Extend(3);
    EXPECT_EQ(tail, m.Data() + 4);
    EXPECT_EQ(m.Size(), 7);
    // EnsureSize only raises the size; asking for 2 leaves the 7 bytes alone.
    m.EnsureSize(2);
    EXPECT_EQ(m.Size(), 7);
}

TEST(TMemory, FileRoundTripAndMissingFile)
{
    auto path = (std::filesystem::temp_directory_path() / "qm_tmemory_test.bin").string();
    TMemory m;
    // The explicit length keeps the zero byte, which would otherwise end the string after "a".
    m.SetAnsiString(std::string("a\0b", 3));
    m.SaveToFile(path);
    auto loaded = NewMemoryFromFile(path);
    EXPECT_EQ(Bytes(*loaded), Bytes(m));
    std::filesystem::remove(path);
    EXPECT_THROW(NewMemoryFromFile(path), std::runtime_error);
}

TEST(TMemory, ScratchBuffersAreRecycled)
{
    auto first = AcquireScratchMemory();
    EXPECT_EQ(first->Size(), 0);
    EXPECT_EQ(first->Capacity(), 65536);
    first->AppendInt32(5);
    TMemory *raw = first.get();
    // Ownership goes back with the move, so raw is kept only to compare addresses and is not
    // dereferenced.
    ReleaseScratchMemory(std::move(first));
    auto again = AcquireScratchMemory();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->Size(), 0);
    ReleaseScratchMemory(std::move(again));
    // Releasing null must be accepted and do nothing harmful.
    ReleaseScratchMemory(nullptr);
}

} // namespace
