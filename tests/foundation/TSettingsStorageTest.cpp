/*
 * Checks the typed reads and writes of settings, first on the plain TSettingsStorage, which keeps
 * nothing, and then through a TIniFile saved to disk and opened again. Most tests hand RoundTrip a
 * function that writes values and then read from the file it returns. Reads use a default that
 * differs from the value under test, which tells a key that was never written from one holding the
 * writer's default.
 */
#include "foundation/settings/TSettingsStorage.h"

#include "ScratchFolders.h"
#include "foundation/settings/TIniFile.h"
#include "foundation/text/TextConversions.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(TSettingsStorage, WithoutAFileEveryReadGivesItsDefault)
{
    TSettingsStorage store;
    store.SelectSection("General");
    store.WriteInteger("Zoom", 5);
    // The arguments are the range 10 to 20 and then the default. The default comes back as it is,
    // even at 500, and the 5 written above has no effect.
    EXPECT_EQ(store.ReadInteger("Zoom", 10, 20, 500), 500); // not clamped
    EXPECT_TRUE(store.ReadBool("On", true));
    EXPECT_EQ(store.ReadString("Name", "x"), "x");
    EXPECT_EQ(store.ReadWideStrDef("Name", u"wide"), u"wide");
    EXPECT_TRUE(store.ReadHexBuffer("Block").empty());
}

class SettingsRoundTrip : public ScratchFolders
{
protected:
    // Writes through a write-mode file, then reads the saved file back.
    std::unique_ptr<TIniFile> RoundTrip(const std::function<void(TSettingsStorage &)> &write)
    {
        // The inner block ends the writer's life before the file is opened for reading, so what is
        // read comes from disk and not from the writer's memory. The section is selected again
        // because the selection belongs to the object.
        WideString path = W(root_ + "/settings.ini");
        {
            TIniFile ini(path, true);
            ini.SelectSection("S");
            write(ini);
            EXPECT_TRUE(ini.Save());
        }
        auto ini = std::make_unique<TIniFile>(path, false);
        ini->SelectSection("S");
        return ini;
    }
};

TEST_F(SettingsRoundTrip, ValuesEqualToTheirDefaultsAreNotWritten)
{
    // The Def writers skip a value equal to the default, and the NonZero and NonEmpty ones skip 0
    // and "". Strings compare with case, so "A" against "a" is written. Plain WriteString has no
    // such check and stores even an empty value.
    auto ini = RoundTrip([](TSettingsStorage &s) {
        s.WriteIntDef("SameInt", 4, 4);
        s.WriteIntDef("OtherInt", 5, 4);
        s.WriteIntNonZero("Zero", 0);
        s.WriteStrDef("SameStr", "a", "a");
        s.WriteStrDef("CaseStr", "A", "a");
        s.WriteStrNonEmpty("EmptyStr", "");
        s.WriteWideStrDef("SameWide", u"w", u"w");
        // The second character lies outside the 16-bit range and takes two UTF-16 units, so the
        // pair must survive conversion to the file and back.
        s.WriteWideStrNonEmpty("Wide", u"\u00e9\U0001F600");
        s.WriteString("Empty", "");
    });
    EXPECT_EQ(ini->ReadIntDef("SameInt", -1), -1);
    EXPECT_EQ(ini->ReadIntDef("OtherInt", -1), 5);
    EXPECT_EQ(ini->ReadIntDef("Zero", -1), -1);
    EXPECT_EQ(ini->ReadString("SameStr", "-"), "-");
    EXPECT_EQ(ini->ReadString("CaseStr", "-"), "A");
    EXPECT_EQ(ini->ReadString("EmptyStr", "-"), "-");
    EXPECT_EQ(ini->ReadWideStrDef("SameWide", u"-"), u"-");
    EXPECT_EQ(ini->ReadWideStr("Wide"), u"\u00e9\U0001F600");
    EXPECT_EQ(ini->ReadWideStrDef("Empty", u"default"), u""); // present and empty
}

TEST_F(SettingsRoundTrip, ListsKeepTheirLinesJoinedByBars)
{
    auto ini = RoundTrip([](TSettingsStorage &s) {
        // A raw line break would end the value in the INI file, so each one is stored as two bars.
        s.WriteString("Fonts", LineBreaksToBars("Arial\r\nCalibri\r\nTimes New Roman"));
    });
    EXPECT_EQ(ini->ReadStr("Fonts"), "Arial||Calibri||Times New Roman");
    EXPECT_EQ(BarsToLineBreaks(ini->ReadStr("Fonts")), "Arial\r\nCalibri\r\nTimes New Roman");
}

TEST_F(SettingsRoundTrip, HexBlocksAndRecords)
{
    const uint8_t bytes[] = {0x00, 0x7f, 0xab, 0xff};
    auto ini = RoundTrip([&bytes](TSettingsStorage &s) {
        s.WriteHexBuffer("Block", bytes, 4);
        s.WriteString("Upper", "0A0B");
        s.WriteString("Bad", "01zz03");
        s.WriteString("Odd", "0102030");
    });
    EXPECT_EQ(ini->ReadStr("Block"), "007fabff"); // lower case, high digit first
    EXPECT_EQ(ini->ReadHexBuffer("Block"), std::vector<uint8_t>(bytes, bytes + 4));
    EXPECT_EQ(ini->ReadHexBuffer("Upper"), (std::vector<uint8_t>{0x0a, 0x0b}));
    // The size comes from the text length, 6 digits for 3 bytes. Decoding ends at the first bad
    // digit, so the valid 03 after it is not read and the rest stays zero.
    EXPECT_EQ(ini->ReadHexBuffer("Bad"), (std::vector<uint8_t>{0x01, 0x00, 0x00})); // stops at z
    // Seven digits make three bytes; the last digit has no partner and is dropped.
    EXPECT_EQ(ini->ReadHexBuffer("Odd"), (std::vector<uint8_t>{1, 2, 3}));

    const std::array<uint8_t, 2> fallback = {9, 9};
    std::array<uint8_t, 2> record{};
    ini->ReadHexRecord("Upper", record.data(), fallback.data(), 2);
    EXPECT_EQ(record, (std::array<uint8_t, 2>{0x0a, 0x0b}));
    // Block holds 4 bytes and the record wants 2. A mismatch copies the whole fallback instead of
    // part of the stored data.
    ini->ReadHexRecord("Block", record.data(), fallback.data(), 2); // wrong length
    EXPECT_EQ(record, fallback);
}

TEST_F(SettingsRoundTrip, PackedBytesTakeTheDefaultsByteOutsideItsRange)
{
    auto ini = RoundTrip([](TSettingsStorage &s) {
        // Bytes are numbered from the low end: 0x09, 0x02, 0x50, 0x4B. Each is compared with the
        // same byte of the limits, so a single bad byte does not spoil the others.
        s.WriteInteger("Packed", 0x4B500209);
        // These bytes pack to 0x4B4B0201, which equals the default, so no key is written.
        s.WritePackedBytes("SameAsDefault", {0x01, 0x02, 0x4B, 0x4B}, 0x4B4B0201);
        s.WritePackedBytes("Two", {0x03, 0x01}, 0);
    });
    uint8_t b0 = 0, b1 = 0, b2 = 0, b3 = 0xEE;
    ini->ReadPackedBytes("Packed", {&b0, &b1, &b2, nullptr}, 0, 0x5F5F0303, 0x4B4B0201);
    EXPECT_EQ(b0, 0x01); // 9 is above 3: the default's byte
    EXPECT_EQ(b1, 0x02);
    EXPECT_EQ(b2, 0x50);
    EXPECT_EQ(b3, 0xEE); // not given: untouched
    EXPECT_EQ(ini->ReadIntDef("SameAsDefault", -1), -1);
    EXPECT_EQ(ini->ReadInt("Two"), 0x0103);
}

TEST_F(SettingsRoundTrip, SectionPrefixesNest)
{
    WideString path = W(root_ + "/prefix.ini");
    WriteFile(root_ + "/prefix.ini", "[Sounds\\General Settings]\r\nVol=7\r\n[Top]\r\nX=1\r\n");
    TIniFile ini(path, false);
    // The prefix is put in front of the section name as it is, so it has to bring its own
    // backslash.
    ini.PushSectionPrefix("Sounds\\");
    ini.SelectSection("General Settings");
    EXPECT_EQ(ini.ReadInt("Vol"), 7);
    ini.PopSectionPrefix();
    ini.PopSectionPrefix(); // an extra pop changes nothing
    ini.SelectSection("Top");
    EXPECT_EQ(ini.ReadInt("X"), 1);
}

TEST_F(SettingsRoundTrip, PathsInsideTheUserDataFolderAreRelocatable)
{
    WideString userData = GetProgramFolder(kUserDataFolder);
    // The percent sign replaces the folder together with its final separator, and reading puts the
    // current folder back. A path elsewhere is stored unchanged, and an empty one is not stored.
    auto ini = RoundTrip([&userData](TSettingsStorage &s) {
        s.WritePath("Inside", userData + u"Templates/a.rtf");
        s.WritePath("Outside", u"/srv/a.rtf");
        s.WritePath("Empty", u"");
    });
    EXPECT_EQ(ini->ReadStr("Inside"), "%Templates/a.rtf");
    EXPECT_EQ(ini->ReadPath("Inside"), userData + u"Templates/a.rtf");
    EXPECT_EQ(ini->ReadPath("Outside"), u"/srv/a.rtf");
    EXPECT_EQ(ini->ReadString("Empty", "-"), "-");
}

} // namespace
