// The structure of documents from the corpus and of small ones: list items, table rows
// and merged cells, a hyperlink and a page number, a note, a header and a section break.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"
#include "tests/support/Corpus.h"

#include <QImage>
#include <QProcessEnvironment>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A new item typed after the second of a numbered list and demoted through the Format
// menu takes the first label of the level below; the items after it count on.
TEST_F(EndToEnd, ANewListItemDemotedFromTheFormatMenuIsNumberedInItsLevel)
{
    const fs::path original = CorpusFolder("rtf") / "pandoc-rtf-list_complex.rtf";
    if (!CorpusPresent(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path file = root_ / "list.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, file));
    // After "Two", the second item: a new item typed there.
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "Down", "End", "Return"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "New"}));
    // Format (the fifth menu) > Lists > Demote List Item.
    ASSERT_TRUE(
        Xdo({"key", "--delay", "150", "alt+f", "Right", "Right", "Right", "Right", "l", "d"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::vector<DumpedItem> items = ListItems(Dump(file));
    ASSERT_GE(items.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"One", "1. "}, {"Two", "2. "}, {"New", "a. "}, {"Three", "b. "}, {"Four", "c. "}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(items[i].text.find(expected[i].first), std::string::npos)
            << i << ": " << items[i].text;
        EXPECT_EQ(items[i].label, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(items[2].level, 1);
}

// A person's first minutes with a table: Tab to a cell and type over its text, Tab
// through every cell to the last and once more for a new row, type into it, Enter at the
// row's end adds a row that Ctrl+Z takes back, and the Table menu inserts a row below.
TEST_F(EndToEnd, RowsAddedWithTabAndTheTableMenuAreSavedWithTheTypedText)
{
    const fs::path original = CorpusFolder("rtf") / "pandoc-rtf-table_error_codes.rtf";
    if (!CorpusPresent(original))
        GTEST_SKIP() << "no corpus at " << original;
    const std::vector<std::string> before = TableRows(Dump(original));
    ASSERT_EQ(before.size(), 27u);
    const fs::path file = root_ / "table.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, file));
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "Tab"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Kind"}));
    // From the second cell to the last of 27 rows of two cells, and once more.
    QStringList tabs{"key", "--delay", "5"};
    for (int i = 0; i < 53; ++i)
        tabs << "Tab";
    ASSERT_TRUE(Xdo(tabs));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "New"}));
    // To the new row's end: Enter there adds a row, Ctrl+Z takes it back.
    ASSERT_TRUE(Xdo({"key", "--delay", "50", "Tab", "End", "Right", "Return", "ctrl+z"}));
    // Table > Insert Rows Below: the third menu left of File (Right would open the sub-menu
    // of a menu whose first enabled item has one).
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+f", "Left", "Left", "Left", "b"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    std::vector<std::string> expected = before;
    expected[0] = "Code|Kind|";
    expected.push_back("New||");
    expected.push_back("||");
    EXPECT_EQ(TableRows(Dump(file)), expected);
}

// The fields listed by a model dump: each one's type and code text.
std::vector<std::string> DumpedFields(const std::string &dump)
{
    std::vector<std::string> fields;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  field ", 0) != 0)
            continue;
        const size_t type = line.find("type=");
        const size_t code = line.find('"');
        fields.push_back(line.substr(type, line.find(' ', type) - type) + " " + line.substr(code));
    }
    return fields;
}

// A link opened from the Insert menu goes to the desktop's opener (a stand-in here that
// records its argument), and a page number inserted from the same menu is saved with
// the number as its shown text.
TEST_F(EndToEnd, AHyperlinkOpensThroughTheDesktopAndAPageNumberIsSavedWithItsNumber)
{
    const fs::path original = CorpusFolder("rtf") / "pandoc-rtf-link.rtf";
    if (!CorpusPresent(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path opened = root_ / "opened.txt";
    const fs::path opener = root_ / "bin" / "xdg-open";
    fs::create_directory(opener.parent_path());
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    programsFirst_ = opener.parent_path();
    const fs::path file = root_ / "link.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, file));
    // Insert > Hyperlinks > Open Hyperlink with the caret inside the link's text.
    ASSERT_TRUE(Xdo({"key", "ctrl+Home", "Right", "Right"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+i", "i", "o"}));
    EXPECT_TRUE(WaitForChange(opened, "")) << "the desktop opener was not called";
    EXPECT_EQ(ReadFile(opened), "http://pandoc.org\n");
    // Insert > Page Number after a blank at the paragraph's end.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+End", "space", "alt+i", "u"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::string dump = Dump(file);
    EXPECT_EQ(DumpedFields(dump),
              (std::vector<std::string>{"type=88 \"HYPERLINK \\\"http://pandoc.org\\\"\"",
                                        "type=33 \"PAGE\""}));
    const size_t begin = dump.find("{field 2}");
    const std::string shown = dump.substr(begin, dump.find("{fieldend 2}") - begin);
    EXPECT_EQ(std::regex_replace(shown, std::regex("\\{[^}]*\\}"), ""), "1") << dump;
}

// A table of three columns whose first column has a vertical merge, each cell framed.
std::string MergedTableRtf()
{
    const std::string frame = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                              "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    const auto row = [&frame](const std::string &first) {
        return "\\trowd\\trgaph108" + first + frame + "\\cellx2400" + frame + "\\cellx4800" +
               frame + "\\cellx7200";
    };
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 " + row("") +
           "\\intbl Fruit\\cell Stock\\cell \\cell\\row " + row("\\clvmgf") +
           "\\intbl Apples\\cell red\\cell 1.20\\cell\\row " + row("\\clvmrg") +
           "\\intbl \\cell green\\cell 0.90\\cell\\row \\pard\\par}";
}

// Two cells selected with Shift+Right and merged from the Table menu, typed into, the
// typing and the merge undone with Ctrl+Z; saved before and after the undo, the file holds
// first the merged row and then the table as it was.
TEST_F(EndToEnd, CellsMergedFromTheTableMenuAreSavedAndUndone)
{
    const fs::path file = root_ / "merge.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file, MergedTableRtf()));
    const std::vector<std::string> before = TableRows(Dump(file));
    ASSERT_EQ(before,
              (std::vector<std::string>{"Fruit|Stock||", "Apples|red|1.20|", "|green|0.90|"}));
    // From the start of "Stock" over its text and its cell mark into the empty cell beside it.
    QStringList keys{"key", "--delay", "20", "ctrl+Home"};
    for (int i = 0; i < 6; ++i)
        keys << "Right";
    for (int i = 0; i < 7; ++i)
        keys << "shift+Right";
    ASSERT_TRUE(Xdo(keys));
    // Table > Merge Cells.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+f", "Left", "Left", "Left", "m"}));
    ASSERT_TRUE(Xdo({"key", "Home"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "In "}));
    const std::string merged = Save(file);
    ASSERT_FALSE(merged.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const fs::path mergedCopy = root_ / "merged.rtf";
    fs::copy_file(file, mergedCopy);
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+z", "ctrl+z"}));
    const std::string undone = Save(file);
    ASSERT_FALSE(undone.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::string mergedDump = Dump(mergedCopy);
    EXPECT_EQ(TableRows(mergedDump),
              (std::vector<std::string>{"Fruit|In Stock|", "Apples|red|1.20|", "|green|0.90|"}));
    EXPECT_NE(mergedDump.find("cell 1 right=7200"), std::string::npos) << mergedDump;
    EXPECT_NE(mergedDump.find("cell 0 right=2400 merge=0,1"), std::string::npos) << mergedDump;
    EXPECT_EQ(TableRows(Dump(file)), before);
}

// The band of a rendered page where the header stands, above the top margin.
QImage HeaderBand(const fs::path &page)
{
    const QImage image(QString::fromStdString(page.string()));
    return image.copy(0, 0, image.width(), image.height() / 12)
        .convertToFormat(QImage::Format_RGB32);
}

bool HasInk(const QImage &band)
{
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (qGray(band.pixel(x, y)) < 128)
                return true;
    return false;
}

// A note typed after the others at Ctrl+End (which stays in the main text), a header typed
// in place, and a next-page section break: the file holds the third note, two sections
// of which the second uses the first one's header, and that header shows on both pages.
TEST_F(EndToEnd, ANoteAHeaderAndASectionBreakAreSavedAndTheHeaderShowsOnBothSections)
{
    const fs::path original = CorpusFolder("rtf") / "pandoc-rtf-footnote.rtf";
    if (!CorpusPresent(original))
        GTEST_SKIP() << "no corpus at " << original;
    const fs::path file = root_ / "footnote.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, file));
    // Insert > Footnote at the end of the main text.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+End", "alt+i", "f"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Third note"}));
    // View > Header and Footer, typed into, and chosen again to leave.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+v", "e"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "Running head"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "alt+v", "e"}));
    // Insert > Section Break (Next Page) at the end of the first line.
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+Home", "ctrl+Home", "End", "alt+i", "r"}));
    const std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::string dump = Dump(file);
    const std::vector<std::string> notes = DumpedLines(dump, "  note ");
    ASSERT_EQ(notes.size(), 3u) << dump;
    EXPECT_NE(notes[2].find("auto text="), std::string::npos) << notes[2];
    EXPECT_NE(notes[2].find("Third note\""), std::string::npos) << notes[2];
    const std::vector<std::string> slotLines = DumpedLines(dump, "  slots ");
    ASSERT_EQ(slotLines.size(), 2u) << dump;
    const std::regex header(" header=(\\d+)");
    std::smatch own;
    ASSERT_TRUE(std::regex_search(slotLines[0], own, header)) << slotLines[0];
    EXPECT_NE(slotLines[1].find(" header=-"), std::string::npos) << slotLines[1];
    EXPECT_NE(dump.find("headerfooter " + own[1].str() + " "), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Running head"), std::string::npos) << dump;

    const fs::path pages = root_ / "pages";
    OwnProcess render;
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    render.process.setProcessEnvironment(offscreen);
    render.process.start(QM_TOOL_FILE, {"render", QString::fromStdString(file.string()), "1", "2",
                                        "-o", QString::fromStdString(pages.string())});
    ASSERT_TRUE(render.process.waitForFinished(kStepTimeoutMs));
    ASSERT_EQ(render.process.exitCode(), 0) << render.process.readAllStandardError().toStdString();
    const QImage first = HeaderBand(pages / "page-1.png");
    EXPECT_TRUE(HasInk(first)) << "no header on page 1";
    EXPECT_EQ(first, HeaderBand(pages / "page-2.png")) << "page 2 shows another header";
}

} // namespace
