/*
 * Builds packs byte by byte and checks how TDataPlugin reads or rejects them. A pack is a
 * four-byte format id followed by elements, and an element's data can itself hold elements. Open
 * checks the id and the top level; ReadElements parses nested data when asked.
 */
#include "foundation/archives/TDataPlugin.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kSoundSchemeId = 0xAFE54C04;

std::string Int32(uint32_t value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// An element is a four-byte size, a kind byte, a name length byte, the name and the data. The size
// leaves out its own four bytes: EVENT with Startup has 2 + 5 + 7 = 14. sizeAdjust falsifies that
// number for damaged packs. The length byte limits names to 255 bytes.
std::string Element(const std::string &name, const std::string &data, uint8_t kind = 1,
                    int32_t sizeAdjust = 0)
{
    uint32_t size = static_cast<uint32_t>(2 + name.size() + data.size() + sizeAdjust);
    return Int32(size) + std::string(1, static_cast<char>(kind)) +
           std::string(1, static_cast<char>(name.size())) + name + data;
}

class TDataPluginTest : public ScratchFolders
{
protected:
    // Each call overwrites the same file, so a path from an earlier call then leads to the new
    // bytes.
    WideString Pack(const std::string &bytes)
    {
        WriteFile(root_ + "/scheme.qsd", bytes);
        return W(root_ + "/scheme.qsd");
    }
};

TEST_F(TDataPluginTest, ReadsNestedElements)
{
    // The explicit length 6 keeps the zero byte and the x after it; a plain literal would end at
    // the zero.
    std::string sound = Element("EVENT", "Startup") + Element("WAVE", std::string("RIFF\0x", 6), 2);
    WideString path = Pack(Int32(kSoundSchemeId) + Element("NAME", "Classic") +
                           Element("SOUND", sound, 3) + Element("SOUND", Element("EVENT", "Exit")));
    TDataPlugin pack;
    ASSERT_TRUE(pack.Open(path, kSoundSchemeId));
    const TDPElementList &top = *pack.Elements();
    ASSERT_EQ(top.Items().size(), 3u);
    EXPECT_EQ(top.ReadString("NAME", "-"), "Classic");
    EXPECT_EQ(top.ReadString("name", "-"), "-");
    // Find gives the first of the two SOUND elements; the second is reached by position below.
    const TDPElement *first = top.Find("SOUND");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, 3);
    auto inner = first->ReadElements();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->ReadString("EVENT", ""), "Startup");
    const TDPElement *wave = inner->Find("WAVE");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->GetSize(), 6);
    EXPECT_EQ(wave->ReadAsString(), std::string("RIFF\0x", 6));
    EXPECT_EQ(top.Items()[2].ReadElements()->ReadString("EVENT", ""), "Exit");
}

TEST_F(TDataPluginTest, AFormatIdAloneIsAnEmptyPack)
{
    TDataPlugin pack;
    ASSERT_TRUE(pack.Open(Pack(Int32(kSoundSchemeId)), kSoundSchemeId));
    EXPECT_TRUE(pack.Elements()->Items().empty());
}

TEST_F(TDataPluginTest, DamagedPacksAreRejected)
{
    std::string id = Int32(kSoundSchemeId);
    struct Case
    {
        const char *what;
        std::string bytes;
    };
    // The first size says 8 where 7 bytes follow; the second says 9, less than the 10 bytes of
    // kind, name length and name.
    const Case cases[] = {
        {"one byte past the end", id + Element("A", "data", 1, 1)},
        {"size smaller than its header", id + Element("LONGNAME", "", 1, -1)},
        {"size field cut off", id + Element("A", "x") + "\x01\x00"},
        {"another format", Int32(0x12345678) + Element("A", "x")},
        {"shorter than the id", "\x04\x4C"},
        {"huge size", id + Int32(0xFFFFFFF0) +
                          "\x01\x01"
                          "A"},
    };
    for (const Case &c : cases) {
        TDataPlugin pack;
        Status status = pack.Open(Pack(c.bytes), kSoundSchemeId);
        ASSERT_FALSE(status) << c.what;
        EXPECT_EQ(status.message().textId, 1443) << c.what;
        EXPECT_EQ(status.message().args, std::vector<WideString>{W(root_ + "/scheme.qsd")});
    }
    // Nested data that does not hold elements gives no list.
    TDataPlugin pack;
    // The damage lies inside an element's data, so Open still succeeds and only ReadElements
    // fails.
    ASSERT_TRUE(pack.Open(Pack(id + Element("SOUND", "not elements")), kSoundSchemeId));
    EXPECT_EQ(pack.Elements()->Find("SOUND")->ReadElements(), nullptr);
}

TEST_F(TDataPluginTest, AMissingFileCannotBeOpened)
{
    TDataPlugin pack;
    Status status = pack.Open(W(root_ + "/none.qsd"), kSoundSchemeId);
    ASSERT_FALSE(status);
    // A missing file has its own message, apart from the 1443 of a damaged one.
    EXPECT_EQ(status.message().textId, 206);
}

} // namespace
