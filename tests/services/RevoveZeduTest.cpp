// The Revove Zedu bank: appending selections, pasting the bank into several ranges,
// emptying it, collecting the clipboard, and its file from one run to the next.
#include "ServicesTestFixture.h"

#include "document/DocStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/undo/UndoRedo.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/lists/ListOperations.h"
#include "editing/paste/Paste.h"
#include "editing/text/TextOperationHandlers.h"
#include "files/DocumentLoader.h"
#include "files/FilePasteLoaders.h"
#include "files/text/PlainTextWriter.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "tests/support/GuiApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <filesystem>

namespace {

using namespace platform;

// Pasting needs more than the bank: the loaders and the clipboard manager are reached through
// slots, and the manager fills two of them, as manager and as clipboard source. Each object is
// declared before the slot entry that refers to it, so it outlives that entry.
class RevoveZeduTest : public ServicesTest
{
protected:
    // The application must exist before the first fixture is built, because the member
    // initialisers already ask for its clipboard. The handlers are registered once for the whole
    // suite.
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        RegisterTextOperations();
        RegisterPasteOperation();
        RegisterFormatOperationHandlers();
        RegisterListOperationHandlers();
        RegisterRevoveZeduOperation();
        RegisterPlainTextWriter();
    }

    void SetUp() override
    {
        ServicesTest::SetUp();
        host.revoveZeduPath = GetRevoveZeduFileName();
    }

    // A document with a window, so that its edits go to its undo history.
    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        // The options get a pointer into `rtf` and its length, so the string has to live until
        // LoadDocument returns. A failed load is reported but does not stop the test, and the
        // document is returned all the same.
        auto doc = NewDocumentWithWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        EXPECT_TRUE(LoadDocument(*doc, options).Succeeded);
        return doc;
    }
    // Selects the given ranges (paragraph, start offset, end offset) in order.
    static void Select(TDoc &doc, const std::vector<std::array<int32_t, 3>> &ranges)
    {
        // The first range replaces whatever was selected before, and the later ones are inserted
        // at their own index. The caret then goes to the end of the active range, to agree with
        // the selection.
        for (size_t i = 0; i < ranges.size(); ++i) {
            const auto &[par, start, end] = ranges[i];
            if (i == 0)
                doc.Selection().SetRange(par, start, par, end);
            else
                doc.Selection().InsertRange(static_cast<int32_t>(i),
                                            {{par, start, 0, 0}, {par, end, 0, 0}});
        }
        doc.Caret = doc.Selection().Active()->End;
    }
    // This goes straight to Qt and past `system`, so the manager sees it as a copy made by another
    // program. A copy of the program's own is made with system.Set instead.
    static void OfferText(const std::string &text)
    {
        auto *data = new QMimeData;
        data->setText(QString::fromStdString(text));
        QGuiApplication::clipboard()->setMimeData(data);
    }

    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};
    SystemClipboard system{QGuiApplication::clipboard()};
    TClipboardManager manager{system};
    ScopedService<TClipboardManager> installedManager{ClipboardManagerSlot(), manager};
    ScopedService<ClipboardSource> installedSource{ClipboardSourceSlot(), manager};
};

TEST_F(RevoveZeduTest, TwoAppendsGiveTwoParagraphsAndOneUndoTakesTheSecondWithItsSeparator)
{
    auto source = Load(Rtf("alpha beta gamma"));
    TRevoveZedu bank(nullptr);
    EXPECT_TRUE(bank.IsEmpty());
    EXPECT_FALSE(bank.HasContent());
    // In "alpha beta gamma" the offsets 0 to 5 cover "alpha" and 11 to 16 cover "gamma".
    Select(*source, {{0, 0, 5}});
    bank.Append(*source);
    EXPECT_EQ(TextOf(bank.Document()), "alpha\n");
    Select(*source, {{0, 11, 16}});
    bank.Append(*source);
    EXPECT_EQ(TextOf(bank.Document()), "alpha\ngamma\n");
    // The separator belongs to the same undo step as the second append. Were it a step of its own,
    // an empty paragraph would remain after "alpha" here.
    Undo(bank.Document(), true);
    EXPECT_EQ(TextOf(bank.Document()), "alpha\n");
    Undo(bank.Document(), true);
    EXPECT_TRUE(bank.IsEmpty());
}

TEST_F(RevoveZeduTest, ThreeRangesLandInThreeParagraphs)
{
    auto source = Load(Rtf("one two three four five"));
    TRevoveZedu bank(nullptr);
    // The ranges cover "one" (0 to 3), "three" (8 to 13) and "five" (19 to 23). One Append takes
    // all three and puts each in its own paragraph.
    Select(*source, {{0, 0, 3}, {0, 8, 13}, {0, 19, 23}});
    bank.Append(*source);
    EXPECT_EQ(TextOf(bank.Document()), "one\nthree\nfive\n");
}

TEST_F(RevoveZeduTest, PastingIntoThreeRangesReplacesEachAndUndoesInOneStep)
{
    auto source = Load(Rtf("bank"));
    TRevoveZedu bank(nullptr);
    Select(*source, {{0, 0, 4}});
    bank.Append(*source);

    auto target = Load(Rtf("aa XX bb YY cc ZZ"));
    // These offsets count in the text before the paste. Each "bank" is two characters longer than
    // what it replaces, so the second lands at 11 instead of 9 and the third at 19 instead of 15.
    Select(*target, {{0, 3, 5}, {0, 9, 11}, {0, 15, 17}});
    bank.PasteInto(*target);
    EXPECT_EQ(TextOf(*target), "aa bank bb bank cc bank\n");
    Undo(*target, true);
    EXPECT_EQ(TextOf(*target), "aa XX bb YY cc ZZ\n");

    // A caret takes the bank's text in place.
    target->Selection().SetRange(0, 2, 0, 2);
    // Selection and caret are both set to offset 2, just after "aa". The text goes in there
    // without starting a paragraph.
    target->Caret = {0, 2, 0, 0};
    bank.PasteInto(*target);
    EXPECT_EQ(TextOf(*target), "aabank XX bb YY cc ZZ\n");
}

// The second case has a paragraph with a list label and a heading style but no characters. It must
// count as content too, or Clear would have nothing to do and the label would stay.
TEST_F(RevoveZeduTest, EmptyingLeavesOneNormalParagraph)
{
    const struct
    {
        const char *name;
        std::string rtf;
    } cases[] = {
        {"text", Rtf("first\\par second")},
        {"a list label only",
         "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1 Heading 1;}}"
         "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}}}"
         "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
         "\\pard\\s1\\ls1\\ilvl0 \\par}"},
    };
    for (const auto &c : cases) {
        TRevoveZedu bank(nullptr);
        bank.ReplaceDocument(Load(c.rtf));
        ASSERT_TRUE(bank.HasContent()) << c.name;
        EXPECT_TRUE(bank.Clear()) << c.name;
        const TDoc &doc = bank.Document();
        EXPECT_EQ(doc.ParagraphCount(), 1) << c.name;
        EXPECT_TRUE(bank.IsEmpty()) << c.name;
        // List and style have to go along with the text, otherwise the next append would land in a
        // bulleted heading.
        EXPECT_EQ(doc.ParagraphAt(0)->Attrs().List, kNoHandle) << c.name;
        EXPECT_EQ(doc.ParagraphAt(0)->Attrs().Style, 0) << c.name;
        EXPECT_FALSE(bank.HasContent()) << c.name;
        EXPECT_FALSE(bank.Clear()) << c.name << ": nothing left to empty";
    }
}

TEST_F(RevoveZeduTest, CollectingTakesOtherProgramsCopiesAfterASeparator)
{
    TRevoveZedu &bank = manager.GetRevoveZedu();
    OfferText("from elsewhere");
    // The first argument makes no difference for text from elsewhere: it is taken with true and
    // with false. It decides only for the program's own copy further down.
    EXPECT_TRUE(manager.CollectIntoRevoveZedu(true, false));
    OfferText("and more");
    EXPECT_TRUE(manager.CollectIntoRevoveZedu(false, false));
    EXPECT_EQ(TextOf(bank.Document()), "from elsewhere\nand more\n");
    Undo(bank.Document(), true);
    EXPECT_EQ(TextOf(bank.Document()), "from elsewhere\n") << "the separator goes with its paste";

    // The program's own copy while the bank is active is not taken again.
    system.Set({{cfUnicodeText, std::string("o\0w\0n\0\0\0", 8)}});
    // The length 8 is given because the text holds zero bytes: three characters and a terminator,
    // two bytes each. Ownership is asserted first, so that the refusal below is due to it and not
    // to an unreadable offer.
    ASSERT_TRUE(manager.OwnsClipboard());
    EXPECT_FALSE(manager.CollectIntoRevoveZedu(true, false));
    EXPECT_EQ(TextOf(bank.Document()), "from elsewhere\n");
    EXPECT_TRUE(manager.CollectIntoRevoveZedu(false, false));
    EXPECT_EQ(TextOf(bank.Document()), "from elsewhere\nown\n");
}

// Each manager stands for one run of the program, and they share nothing but the clipboard and the
// bank's file.
TEST_F(RevoveZeduTest, TheBankFileSurvivesARestart)
{
    const std::string file = platform::WideToUtf8(GetRevoveZeduFileName());
    EXPECT_EQ(std::filesystem::path(file).filename(), "Revove Zedu.rtf");
    {
        TClipboardManager first(system);
        auto source = Load(Rtf("kept words"));
        Select(*source, {{0, 0, 4}});
        first.GetRevoveZedu().Append(*source);
        EXPECT_TRUE(first.SaveRevoveZedu(false));
        // Saving clears the modified mark, so the bank counts as unchanged until its next edit.
        EXPECT_FALSE(first.GetRevoveZedu().Document().Modified());
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    for (const auto &entry :
         std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        EXPECT_EQ(entry.path().filename(), "Revove Zedu.rtf") << "no temporary file is left behind";

    TClipboardManager second(system);
    // The bank is loaded on first request, so this has to be asked before GetRevoveZedu, which
    // creates it.
    EXPECT_FALSE(second.HasRevoveZedu());
    TRevoveZedu &bank = second.GetRevoveZedu();
    EXPECT_EQ(TextOf(bank.Document()), "kept\n");
    EXPECT_TRUE(bank.Document().StateFlag(sfRevoveZedu));
    EXPECT_FALSE(bank.Document().Modified());

    // An empty bank is left unwritten by the safeguard save.
    bank.Clear();
    // Skipping the write still counts as success. The third manager shows that the file was left
    // alone: it reads "kept" although the second bank had been cleared.
    EXPECT_TRUE(second.SaveRevoveZedu(true));
    TClipboardManager third(system);
    EXPECT_EQ(TextOf(third.GetRevoveZedu().Document()), "kept\n");
}

} // namespace
