/*
 * Checks a file made of tagged items, each an 8-byte header followed by its data. Tests build the
 * bytes with Item, load them through Loaded, and compare either single items or the whole content
 * from Content. Loading takes two steps, Load and then Validate, and validation cuts the data at
 * the first item that is not complete. The last test goes through the program's shared data
 * instead, where item 8 sets the interface scale.
 */
#include "foundation/settings/TSysData.h"

#include "ScratchFolders.h"
#include "foundation/InterfaceScale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// Writes the id, then the length, then the data. Passing a length makes the header disagree with
// the data, which is how damaged items are made.
std::string Item(uint32_t id, const std::string &data, std::optional<int32_t> length = {})
{
    int32_t n = length.value_or(static_cast<int32_t>(data.size()));
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &id, 4);
    std::memcpy(bytes.data() + 4, &n, 4);
    return bytes + data;
}

std::string Content(const TSysData &data)
{
    return std::string(reinterpret_cast<const char *>(data.Data()), data.Size());
}

class TSysDataTest : public ScratchFolders
{
protected:
    std::unique_ptr<TSysData> Loaded(const std::string &bytes)
    {
        WriteFile(root_ + "/qmr.dat", bytes);
        auto data = std::make_unique<TSysData>(W(root_ + "/qmr.dat"));
        data->Load();
        data->Validate();
        return data;
    }
};

TEST_F(TSysDataTest, ValidationKeepsTheCompleteItems)
{
    struct Case
    {
        std::string bytes;
        std::string kept;
    };
    std::string first = Item(6, "/home/ann");
    // Nothing after a bad item can be found, as its length is the only way to the next one. Item 6
    // in front is complete and therefore stays in each of the damaged cases.
    const Case cases[] = {
        {first + Item(8, "125"), first + Item(8, "125")},
        {first + Item(8, "125", 4), first},     // claims one byte more than remains
        {first + Item(8, "", -1) + "x", first}, // negative length
        {first + std::string(7, '\0'), first},  // a cut-off header
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Content(*Loaded(c.bytes)), c.kept);
}

TEST_F(TSysDataTest, ItemsMatchByTheLowByteOfTheirId)
{
    // 0x106 and 0x206 both end in the byte 6, so either finds the same item. An id that is absent
    // gives an empty string.
    auto data = Loaded(Item(0x106, "folder") + Item(8, "125"));
    EXPECT_EQ(data->GetItem(6), "folder");
    EXPECT_EQ(data->GetItem(0x206), "folder");
    EXPECT_EQ(data->GetItem(7), "");
}

TEST_F(TSysDataTest, SetItemOverwritesInPlaceOrMovesToTheEnd)
{
    auto data = Loaded(Item(6, "aaaa") + Item(8, "125"));
    data->SetItem(6, "bbbb");
    EXPECT_EQ(Content(*data), Item(6, "bbbb") + Item(8, "125"));
    // Six bytes do not fit the four-byte slot, so the old item is taken out and the new one added
    // at the end, which changes the order.
    data->SetItem(6, "longer");
    EXPECT_EQ(Content(*data), Item(8, "125") + Item(6, "longer"));
    // An empty value is stored as a bare header, although GetItem returns the same "" for a
    // missing item.
    data->SetItem(7, "");
    EXPECT_EQ(Content(*data), Item(8, "125") + Item(6, "longer") + Item(7, ""));
}

TEST_F(TSysDataTest, SaveStampsTheTimeAndReplacesTheFile)
{
    auto data = Loaded(Item(6, "x"));
    EXPECT_EQ(data->GetTimeStamp(), 0);
    ASSERT_TRUE(data->Save());
    double stamp = data->GetTimeStamp();
    EXPECT_GT(stamp, 45000); // after 2023
    auto again = Loaded(ReadFile(root_ + "/qmr.dat"));
    EXPECT_EQ(again->GetItem(6), "x");
    // Exact equality holds because the object keeps the very stamp that it wrote to the file.
    EXPECT_EQ(again->GetTimeStamp(), stamp);

    // The folder does not exist, so the save must report an error with its message number rather
    // than succeed silently.
    TSysData nowhere(W(root_ + "/missing/qmr.dat"));
    Status status = nowhere.Save();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message().textId, 210);
}

TEST_F(TSysDataTest, InterfaceScaleFromItem8)
{
    struct Case
    {
        std::string item;
        int32_t scale;
    };
    // A value that is not accepted falls back to 100 and is not moved to the nearest one: 175 does
    // not become 150. Trailing text, as in "12x", also spoils the number.
    const Case cases[] = {{"125", 125}, {"175", 100}, {"99", 100}, {"150", 150},
                          {"abc", 100}, {"", 100},    {"12x", 100}};
    std::string dat = U(GetProgramFolder(kUserAppDataFolder)) + "qmr.dat";
    for (const Case &c : cases) {
        // Item 1 comes first so that the lookup has to step over 16 bytes to reach item 8.
        WriteFile(dat, Item(1, std::string(8, '\0')) + Item(8, c.item));
        LoadDataFiles();
        EXPECT_EQ(InterfaceScalePercent(), c.scale) << c.item;
        EXPECT_EQ(GetSysData().Path(), W(dat));
    }
    // The loaded data and the scale are shared by the program, so the file is removed and loaded
    // once more to leave the defaults behind.
    std::remove(dat.c_str());
    LoadDataFiles();
    EXPECT_EQ(InterfaceScalePercent(), 100);
    EXPECT_EQ(GetSysData().Size(), 0);
}

} // namespace
