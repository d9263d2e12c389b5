/*
 * Checks how TOptionsHolder turns a settings file into options and back into text. Most tests
 * build a short ini text, load it with ReadFrom, look at the options and then search the output of
 * Written for lines that must or must not be there. What is read depends on the environment given
 * to the holder and on the currently open settings file, so both have to be set before
 * ReadSettings runs. Other tests cover registered owners, the separate edit copy of the options,
 * and saving that fails or is switched off.
 */
#include "foundation/settings/TOptionsHolder.h"

#include "../platform/ScopedFileSizeLimit.h"
#include "ScratchFolders.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TSettingsStorage.h"

#include <gtest/gtest.h>

namespace {

// The environment is fixed here so that results do not depend on the machine. A test that needs
// another system changes environment_ before it calls ReadFrom, which copies it into the holder.
class TOptionsHolderTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        environment_.screenWidth = 1920;
        environment_.screenHeight = 1080;
        environment_.userName = u"tester";
        // A plain day count, 739876, that needs no exact calendar; it only has to lie far beyond
        // day 0, which the writing data test uses.
        environment_.today = 2026 * 365 + 12 * 31 + 14;
    }

    void TearDown() override
    {
        // The open settings file is shared state that outlives the holder. It is reset before the
        // base class tears down, so that no later test reads this one's in.ini.
        ASSERT_TRUE(OpenSettingsFile({true, std::nullopt}));
        ScratchFolders::TearDown();
    }

    std::string Path(const std::string &name) const { return root_ + "/" + name; }

    // A holder that has read the text as its settings file.
    std::unique_ptr<TOptionsHolder> ReadFrom(const std::string &text)
    {
        WriteFile(Path("in.ini"), text);
        EXPECT_TRUE(OpenSettingsFile({false, W(Path("in.ini"))}));
        auto holder = std::make_unique<TOptionsHolder>();
        // Must come before ReadSettings, because some defaults, such as the unit of measurement
        // and the colour mode, are derived from the environment.
        holder->Environment = environment_;
        holder->ReadSettings();
        return holder;
    }

    // Writes to out.ini and not to the file that was read, so it can be called again after a
    // change and gives the current state each time.
    std::string Written(const TOptionsHolder &holder)
    {
        EXPECT_TRUE(holder.WriteSettings(holder.Live, W(Path("out.ini"))));
        return ReadFile(Path("out.ini"));
    }

    TOptionsEnvironment environment_;
};

// Lets tests write plain "\n" and compare with the line ends of a real file. The input must not
// hold CR LF already, or the CR would be doubled.
std::string Crlf(std::string text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST_F(TOptionsHolderTest, AFileReadAndWrittenAgainKeepsWhatItsAbsentOwnersStored)
{
    // Defaults written in the old file are left out, out-of-range values come back clamped,
    // unknown keys and sections are dropped, and the parts of modules that registered no
    // owner come back unchanged at their place in the fixed section order.
    auto holder = ReadFrom(ReadFile(QM_TEST_DATA_DIR "/settings/owners-absent.ini"));
    EXPECT_EQ(Written(*holder), ReadFile(QM_TEST_DATA_DIR "/settings/owners-absent-written.ini"));
}

TEST_F(TOptionsHolderTest, ARegisteredOwnerWritesItsOwnPartInPlaceOfTheStoredOne)
{
    auto holder = ReadFrom(Crlf("[General]\nRunCount=1\nToolbars=old\n\n[MainWnd]\nState=0\n"));
    int reads = 0;
    // This callback selects no section, so its key goes into the one the holder has selected at
    // that point. The main window's callback below selects its own.
    holder->RegisterOwner(TOptionOwner::Toolbars,
                          {[&reads](TSettingsStorage &) { ++reads; },
                           [](TSettingsStorage &file) { file.WriteString("Toolbars", "new"); }});
    // The first function, the one for reading, is left empty, and the ReadSettings call below has
    // to cope with that.
    holder->RegisterOwner(TOptionOwner::MainWindow, {{}, [](TSettingsStorage &file) {
                                                         file.SelectSection("MainWnd");
                                                         file.WriteInteger("State", 2);
                                                     }});
    holder->ReadSettings();
    // Registering and reading again together must call the owner's read function exactly once.
    EXPECT_EQ(reads, 1);
    const std::string written = Written(*holder);
    EXPECT_NE(written.find("Toolbars=new\r\n"), std::string::npos);
    EXPECT_EQ(written.find("Toolbars=old"), std::string::npos);
    EXPECT_NE(written.find("[MainWnd]\r\nState=2\r\n"), std::string::npos);

    holder->RemoveOwner(TOptionOwner::MainWindow);
    // The stored text of the part is kept while an owner is registered, so State=0 returns once
    // the owner is gone.
    EXPECT_NE(Written(*holder).find("[MainWnd]\r\nState=0"), std::string::npos);
}

TEST_F(TOptionsHolderTest, EveryWrittenFileCountsTheRunAndNamesThisVersion)
{
    auto fresh = ReadFrom("");
    // Compares the complete output for an empty input, so a new key, a changed default or another
    // section order shows up here. The last line has no line end, as nothing follows it.
    EXPECT_EQ(Written(*fresh), Crlf("[General]\nLastRunVer=40403007\nRunCount=1\n"
                                    "Flags=620837361\nTxtRender=0\nUsrName=tester\n\n"
                                    "[NewDocParams]\nNewDoc_Index=1\n\n"
                                    "[View]\nFlags=45862\nSBarPanels3=2080885\nCBTab=0\n"
                                    "DisCBTabs=0\nCBTabs2=0\n\n"
                                    "[Edit]\nFlags=2151871\n\n"
                                    "[LoadSave]\nFlags=23219\nkindlegen_cmdline=\"%1\"\n\n"
                                    "[Print]\nFlags=5\n\n[ClipLib]\nFlags=3\n\n"
                                    "[OverusedWords]\nFlags=91"));
}

TEST_F(TOptionsHolderTest, TheServerAndFontSearchAddressesSurviveASave)
{
    // Read where they are used; a save that dropped them would switch the update check,
    // the online help and the downloads off after the first run.
    auto holder = ReadFrom(Crlf("[General]\nWebServer=https://updates.example\n"
                                "FontSearch=https://search.example/?q=\n"));
    const std::string written = Written(*holder);
    EXPECT_NE(written.find("WebServer=https://updates.example\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("FontSearch=https://search.example/?q=\r\n"), std::string::npos);
}

TEST_F(TOptionsHolderTest, MeasurementsFollowTheSystemUntilChosen)
{
    // A missing key and -1 both mean that the system decides. The number 9 is brought down to 4,
    // the highest unit, even though it is no sensible choice.
    struct Case
    {
        const char *stored;
        bool metric;
        int32_t unit;
    } cases[] = {
        {"", true, 0},                  // centimetres
        {"", false, 1},                 // inches
        {"Measurements=-1\n", true, 0}, // the default written out
        {"Measurements=2\n", true, 2},  // points, whatever the system says
        {"Measurements=9\n", false, 4}, // clamped
    };
    for (const Case &c : cases) {
        environment_.metric = c.metric;
        auto holder = ReadFrom(Crlf(std::string("[General]\n") + c.stored));
        EXPECT_EQ(holder->MeasureUnit(), c.unit) << c.stored << c.metric;
        // Following the system is the default and must not be written out, even if the file that
        // was read spelled it out.
        EXPECT_EQ(Written(*holder).find("Measurements=-1"), std::string::npos);
    }
}

TEST_F(TOptionsHolderTest, FontSizesAreBoundedSortedAndUnique)
{
    struct Case
    {
        const char *stored;
        std::vector<int32_t> sizes;
        const char *written; // nullptr: not written
    } cases[] = {
        // 1, 12, 12 and 2400 as little-endian 32-bit values
        {"FontSizes=010000000c0000000c00000060090000", {12}, "FontSizes=0c000000"},
        {"FontSizes=", BuiltInFontSizes(), nullptr},
        {"FontSizes=0100000060090000", BuiltInFontSizes(), nullptr}, // none left
        {"FontSizes=18000000100000", {24}, "FontSizes=18000000"},    // a partial value
        {"FontSizes=zz", BuiltInFontSizes(), nullptr},
    };
    for (const Case &c : cases) {
        auto holder = ReadFrom(Crlf(std::string("[General]\n") + c.stored + "\n"));
        EXPECT_EQ(holder->General.FontSizes, c.sizes) << c.stored;
        const std::string written = Written(*holder);
        if (c.written)
            EXPECT_NE(written.find(std::string(c.written) + "\r\n"), std::string::npos);
        else
            EXPECT_EQ(written.find("FontSizes"), std::string::npos) << c.stored;
    }
}

TEST_F(TOptionsHolderTest, NewDocumentNumbersContinueOnlyWhenTheFlagSaysSo)
{
    // The flag 0x04000000 decides whether the stored number is used at all; without it counting
    // starts at 1 again. With it the number is held within 1 and 99, so 500 gives 99 and 0 gives
    // 1.
    struct Case
    {
        int32_t flags;
        const char *index;
        int32_t expected;
    } cases[] = {
        {0x04000000, "7", 7},
        {0x00000000, "7", 1},
        {0x04000000, "500", 99},
        {0x04000000, "0", 1},
    };
    for (const Case &c : cases) {
        // The flags are stored as a decimal number, so the hex value of the case goes through
        // to_string.
        auto holder = ReadFrom(Crlf("[General]\nFlags=" + std::to_string(c.flags) +
                                    "\n\n[NewDocParams]\nNewDoc_Index=" + c.index + "\n"));
        EXPECT_EQ(holder->Live.NewDoc_Index, c.expected) << c.flags << " " << c.index;
        EXPECT_NE(Written(*holder).find("NewDoc_Index=" + std::to_string(c.expected)),
                  std::string::npos);
    }
}

TEST_F(TOptionsHolderTest, BookletSizesAreWholeSheetsUpToSixtyFour)
{
    // Sizes are multiples of four, rounded down with a minimum of 4: 30 becomes 28, 3 and -5
    // become 4. Above 64 the result is 64, except for the largest 32-bit number, which is kept as
    // a special value.
    const std::pair<const char *, int32_t> cases[] = {
        {"70", 64}, {"30", 28}, {"3", 4}, {"64", 64}, {"2147483647", INT32_MAX}, {"-5", 4}};
    for (const auto &[stored, size] : cases) {
        auto holder = ReadFrom(Crlf(std::string("[Print]\nBookletSize=") + stored + "\n"));
        EXPECT_EQ(holder->Print.BookletSize, size) << stored;
    }
}

TEST_F(TOptionsHolderTest, SearchHistoriesAreKeptUnlessClearedAtClose)
{
    // The "%d" is no format directive here; each ReadFrom call below replaces it in a temporary
    // copy, and the template stays as it is.
    const std::string file = Crlf("[General]\nFlagsDOff=%d\n\n[FindReplace]\nFindTextFlags=3\n"
                                  "FindCount=3\nF0=alpha\nF1=\nF2=gamma\nReplaceCount=1\nR0=x\n");
    auto kept = ReadFrom(std::string(file).replace(file.find("%d"), 2, "0"));
    // The empty F1 is dropped and the list closes up, so gamma is written as F1 and FindCount
    // falls from 3 to 2.
    EXPECT_EQ(kept->FindReplace.Find, (std::vector<WideString>{u"alpha", u"gamma"}));
    EXPECT_NE(Written(*kept).find(Crlf("[FindReplace]\nFindTextFlags=3\nFindCount=2\nF0=alpha\n"
                                       "F1=gamma\nReplaceCount=1\nR0=x")),
              std::string::npos);

    auto cleared = ReadFrom(std::string(file).replace(file.find("%d"), 2, "2048"));
    const std::string written = Written(*cleared);
    // Flag 2048 removes both lists with their counts, but the search flags are still saved.
    EXPECT_NE(written.find(Crlf("[FindReplace]\nFindTextFlags=3\n")), std::string::npos);
    EXPECT_EQ(written.find("alpha"), std::string::npos);
    EXPECT_EQ(written.find("ReplaceCount"), std::string::npos);
}

TEST_F(TOptionsHolderTest, HistoriesClearedAtCloseAreNotStored)
{
    // Holds two folder lists and three file lists, so that each flag can be seen to affect its own
    // group only.
    const std::string lists = "[DocPaths]\n1=/d\n\n[PicPaths]\n1=/p\n\n[RecentDocs]\n1=/r.rtf\n\n"
                              "[InsertDocs]\n1=/i.rtf\n\n[InsertPics]\n1=/i.png\n";
    struct Case
    {
        int32_t flagsDOff;
        bool folders;
        // Bit 0x200 drops the file lists and 0x400 the folder lists; 0x600 sets both.
        bool files;
    } cases[] = {
        {0, true, true}, {0x200, true, false}, {0x400, false, true}, {0x600, false, false}};
    for (const Case &c : cases) {
        auto holder =
            ReadFrom(Crlf("[General]\nFlagsDOff=" + std::to_string(c.flagsDOff) + "\n\n" + lists));
        const std::string written = Written(*holder);
        for (const char *section : {"[DocPaths]", "[PicPaths]"})
            EXPECT_EQ(written.find(section) != std::string::npos, c.folders) << c.flagsDOff;
        for (const char *section : {"[RecentDocs]", "[InsertDocs]", "[InsertPics]"})
            EXPECT_EQ(written.find(section) != std::string::npos, c.files) << c.flagsDOff;
    }
}

TEST_F(TOptionsHolderTest, EbookMetadataClearedAtCloseIsNotStored)
{
    WriteFile(Path("book.rtf"), "{\\rtf1}");
    for (int32_t flagsDOff : {0, 0x10000}) {
        auto holder = ReadFrom(Crlf("[General]\nFlagsDOff=" + std::to_string(flagsDOff) + "\n"));
        // Both entries name the same existing file, so the flag and the date alone decide what is
        // written.
        holder->EbookMeta.Set({W(Path("book.rtf")), "title"});
        holder->WritingData.Set({W(Path("book.rtf")), std::string(12, '\0')});
        const std::string written = Written(*holder);
        // The metadata must be present exactly when the flag 0x10000 is clear.
        EXPECT_EQ(written.find("EbookMeta=") != std::string::npos, flagsDOff == 0);
        EXPECT_EQ(written.find("WritingData="), std::string::npos); // day 0 is long past
    }
}

TEST_F(TOptionsHolderTest, TheColourModeFollowsTheDesktopWhenAsked)
{
    // The low part of the value is the mode and 256 means following the desktop, so 257 is mode 1
    // while following. With 258 on a dark desktop the desktop wins: the mode becomes 1 and 257 is
    // written.
    struct Case
    {
        const char *stored;
        std::optional<bool> desktopDark; // nothing: no light and dark modes
        uint8_t mode;
        const char *written; // nullptr: not written
    } cases[] = {
        {"", std::nullopt, 0, nullptr},
        {"", true, 1, "ColorMode=257"}, // following is the default there
        {"", false, 0, nullptr},
        {"ColorMode=1", std::nullopt, 1, "ColorMode=1"},
        {"ColorMode=257", false, 0, nullptr}, // dark chosen, but the desktop is light
        {"ColorMode=258", true, 1, "ColorMode=257"},
        {"ColorMode=2", true, 2, "ColorMode=2"}, // not following
        {"ColorMode=256", std::nullopt, 0, "ColorMode=256"},
        {"ColorMode=7", std::nullopt, 0, nullptr}, // out of range
    };
    for (const Case &c : cases) {
        environment_.systemDark = c.desktopDark;
        auto holder = ReadFrom(Crlf(std::string("[ColorScheme]\n") + c.stored + "\n"));
        EXPECT_EQ(holder->ColorScheme.ColorModes.Current, c.mode) << c.stored;
        const std::string written = Written(*holder);
        // The line end is part of the search, so that a longer number starting with the same
        // digits does not match.
        if (c.written)
            EXPECT_NE(written.find(std::string(c.written) + "\r\n"), std::string::npos) << c.stored;
        else
            EXPECT_EQ(written.find("ColorMode"), std::string::npos) << c.stored;
    }
}

TEST_F(TOptionsHolderTest, EditedColourModesAreWrittenAndShippedOnesAreNot)
{
    // 1052688 is 0x101010. Unlike the font sizes, the scheme colours have their highest digit
    // first, so 000000FF is 0xFF.
    auto holder = ReadFrom(Crlf("[ColorScheme]\nMode1UI=1052688\nMode2CS=000000FF\n"));
    const TColorModes &modes = holder->ColorScheme.ColorModes.Modes;
    EXPECT_EQ(modes[0], DefaultColorModes()[0]);
    EXPECT_EQ(modes[1].Background, 0x101010);
    EXPECT_EQ(modes[1].Scheme, DefaultColorModes()[1].Scheme);
    EXPECT_EQ(modes[2].Scheme.Slots[0], 0xFF);
    // Only one slot was stored, so the next one stays unset and is left out again on writing.
    EXPECT_EQ(modes[2].Scheme.Slots[1], kUnsetSchemeColor);
    const std::string written = Written(*holder);
    EXPECT_NE(written.find(Crlf("[ColorScheme]\nMode1UI=1052688\nMode2CS=000000FF\n")),
              std::string::npos);
    EXPECT_EQ(written.find("Mode0"), std::string::npos);
}

TEST_F(TOptionsHolderTest, ThePaletteAndTheDialogColours)
{
    struct Case
    {
        const char *stored;
        std::vector<uint32_t> palette;
        const char *written; // nullptr: nothing written
    } cases[] = {
        {"ColPal=?", {kAutomaticColor}, "ColPal=?"},
        {"ColPal=", DefaultColorPalette(), nullptr},
        {"ColPal=0000ff0", DefaultColorPalette(), nullptr},
        {"ColPal=0000ff00ffffff00",
         {kAutomaticColor, 0xFF0000, 0xFFFFFF},
         "ColPal=0000ff00ffffff00"},
        {"ColDlg_CustCols=0102", DefaultColorPalette(), "ColDlg_CustCols=0102"},
        {"ColDlg_CustCols=010", DefaultColorPalette(), nullptr},
        {"ColDlg_CustCols=01ffff", DefaultColorPalette(), "ColDlg_CustCols=01"},
        {"ColDlg_CustCols=ffff", DefaultColorPalette(), nullptr},
    };
    for (const Case &c : cases) {
        auto holder = ReadFrom(Crlf(std::string("[ColorScheme]\n") + c.stored + "\n"));
        EXPECT_EQ(holder->ColorScheme.Palette, c.palette) << c.stored;
        const std::string written = Written(*holder);
        if (c.written)
            EXPECT_NE(written.find(std::string(c.written)), std::string::npos) << c.stored;
        else
            EXPECT_EQ(written.find("[ColorScheme]"), std::string::npos) << c.stored;
    }
    auto custom = ReadFrom(Crlf("[ColorScheme]\nColDlg_CustCols=0102\n"));
    EXPECT_EQ(custom->ColorScheme.CustomColors[1], 2);
    EXPECT_EQ(custom->ColorScheme.CustomColors[2], 0xFF);
    // 130 digits are 65 bytes, more than is accepted. The value is rejected and not shortened, or
    // the first entry would be 0 and not 0xFF.
    auto tooLong = ReadFrom(Crlf("[ColorScheme]\nColDlg_CustCols=" + std::string(130, '0') + "\n"));
    EXPECT_EQ(tooLong->ColorScheme.CustomColors[0], 0xFF);
}

TEST_F(TOptionsHolderTest, OpenedDocumentsGoFirstInTheRecentLists)
{
    auto holder =
        ReadFrom(Crlf("[General]\nHistories=2\n\n[RecentDocs]\n1=/a/one.rtf\n2=/b/two.rtf\n"));
    int changes = 0;
    holder->RecentDocumentsChanged = [&changes] { ++changes; };
    holder->AddRecentDocument(u"/c/three.rtf");
    // With two places the list was three, one after the first call, as two had been pushed out.
    // Adding two again puts it first and drops one.
    holder->AddRecentDocument(u"/b/two.rtf");
    EXPECT_EQ(holder->RecentDocs.Items(),
              (std::vector<WideString>{u"/b/two.rtf", u"/c/three.rtf"}));
    // The folder of each opened document is recorded too, newest first and with its closing slash.
    EXPECT_EQ(holder->DocPaths.Items(), (std::vector<WideString>{u"/b/", u"/c/"}));
    EXPECT_EQ(changes, 2);
}

TEST_F(TOptionsHolderTest, TheListGalleryIsStoredOnlyWhenAsked)
{
    auto holder = ReadFrom(Crlf("[General]\nListGallery={\\rtf1}\n"));
    // The gallery was read and is held in memory, but without the flag it is not written. Setting
    // the flag below is enough to bring it back unchanged.
    EXPECT_EQ(Written(*holder).find("ListGallery"), std::string::npos);
    holder->General.Flags |= kStoreListGallery;
    EXPECT_NE(Written(*holder).find("ListGallery={\\rtf1}\r\n"), std::string::npos);
}

TEST_F(TOptionsHolderTest, TheEditCopyIsIndependentOfTheLiveOptions)
{
    auto holder = ReadFrom(Crlf("[General]\nFntScale=300\n\n[View]\nFldShading=1\n"));
    TGlobalDynamicOptions edit;
    // The copy must get option objects of its own. If it shared the holder's, the edits below
    // would change the live options at once.
    CopyOptionsSnapshot(holder->Live, edit);
    ASSERT_NE(edit.General, &holder->General);
    EXPECT_EQ(edit.General->FntScale, 300);
    edit.General->FntScale = 150;
    edit.View->FldShading = 0;
    edit.ViewMode = 2;
    EXPECT_EQ(holder->General.FntScale, 300);
    EXPECT_EQ(holder->View.FldShading, 1);

    // Exporting writes the edit copy; the live options stay as they were.
    ASSERT_TRUE(holder->WriteSettings(edit, W(Path("export.ini"))));
    const std::string exported = ReadFile(Path("export.ini"));
    EXPECT_NE(exported.find("FntScale=150"), std::string::npos);
    EXPECT_NE(exported.find("FldShading=0"), std::string::npos);
    EXPECT_NE(exported.find("ViewMode=2"), std::string::npos);

    // Copying back transfers the values only. Live must go on pointing at the holder's own
    // objects, because edit and its objects disappear at the end of the test.
    CopyOptionsSnapshot(edit, holder->Live);
    EXPECT_EQ(holder->Live.General, &holder->General);
    EXPECT_EQ(holder->General.FntScale, 150);
    EXPECT_EQ(holder->Live.ViewMode, 2);
}

TEST_F(TOptionsHolderTest, AFailedWriteLeavesTheOldFileAndSaysSo)
{
    auto holder = ReadFrom("");
    const std::string old = "[General]\r\nRunCount=41";
    WriteFile(Path("Quillmar.ini"), old);
    SettingsFileSwitches switches{false, W(Path("Quillmar.ini"))};
    Status status = Status::Ok();
    {
        // The default settings alone take far more than 64 bytes, so the write has to fail
        // partway.
        ScopedFileSizeLimit limit(64);
        status = holder->SaveSettings(switches);
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message().args.at(0), W(Path("Quillmar.ini")));
    EXPECT_EQ(ReadFile(Path("Quillmar.ini")), old);

    // "dss" writes nothing; pending settings wait for automatic saving to be on.
    switches.dontSave = true;
    EXPECT_TRUE(holder->SaveSettings(switches));
    switches.dontSave = false;
    holder->LoadSave.AutoSave = 0;
    // With automatic saving off this reports success without writing, so the result alone does not
    // tell whether a file was saved.
    EXPECT_TRUE(holder->SavePendingSettings(switches));
    EXPECT_EQ(ReadFile(Path("Quillmar.ini")), old);
    holder->LoadSave.AutoSave = 3;
    EXPECT_TRUE(holder->SavePendingSettings(switches));
    // The old file says RunCount=41, which does not contain this text, so a match proves that the
    // file was replaced. The count is 1, so the failed and skipped saves before did not raise it.
    EXPECT_NE(ReadFile(Path("Quillmar.ini")).find("RunCount=1"), std::string::npos);
}

} // namespace
