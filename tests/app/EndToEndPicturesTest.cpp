// Pictures: an inline one clicked and deleted, floating ones moved with the arrow keys and
// laid out from the Format menu.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The shape lines of a model dump, without their byte counts and properties.
std::vector<std::string> DumpedShapes(const std::string &dump)
{
    std::vector<std::string> shapes;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shape ", 0) == 0)
            shapes.push_back(line.substr(0, line.find(" bytes=")));
    return shapes;
}

// A document with a PNG, a JPEG, an SVG, an EMF and a horizontal rule: the large PNG
// under the first line clicked (selected with its handles), deleted, saved; Ctrl+Z, saved
// again: the files hold four pictures and the rule, then all five again.
TEST_F(EndToEnd, APictureClickedAndDeletedIsSavedAndUndone)
{
    const fs::path original = TestData("pictures.rtf");
    ASSERT_EQ(DumpedShapes(Dump(original)).size(), 5u);
    const fs::path file = root_ / "pictures.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, file));
    // The PNG is 600 x 400 pixels from the text's left edge, under a line of text.
    ASSERT_TRUE(Xdo({"mousemove", "--window", window_, QString::number(kTextLeft + 300),
                     QString::number(300 + kBandHeight), "click", "1"}));
    ASSERT_TRUE(Xdo({"key", "Delete"}));
    const std::string deleted = Save(file);
    ASSERT_FALSE(deleted.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const fs::path deletedCopy = root_ / "deleted.rtf";
    fs::copy_file(file, deletedCopy);
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    const std::string undone = Save(file);
    ASSERT_FALSE(undone.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    // Saved files keep the PNG and the JPEG as themselves and the EMF as a Windows
    // metafile; the rule stays a rule.
    const std::vector<std::string> left = DumpedShapes(Dump(deletedCopy));
    ASSERT_EQ(left.size(), 4u) << Dump(deletedCopy);
    EXPECT_EQ(left[0], "shape 1 kind=jpeg natural=1440x960 scale=100x100");
    EXPECT_EQ(left[2], "shape 3 kind=metafile wmf natural=2400x1800 scale=100x100");
    EXPECT_NE(left[3].find(" rule"), std::string::npos) << left[3];
    const std::vector<std::string> back = DumpedShapes(Dump(file));
    ASSERT_EQ(back.size(), 5u) << Dump(file);
    EXPECT_EQ(back[0], "shape 1 kind=png natural=9000x6000 scale=100x100");
}

// Each shape of a model dump, in order: its stored rectangle and wrap kind when it floats,
// "inline" when it does not.
std::vector<std::string> ShapePlaces(const std::string &dump)
{
    std::vector<std::string> places;
    const std::regex floating(" rect=(\\S+) .* wrap=(\\d+) ");
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("shape ", 0) != 0)
            continue;
        std::smatch found;
        places.push_back(std::regex_search(line, found, floating)
                             ? found[1].str() + " wrap=" + found[2].str()
                             : std::string("inline"));
    }
    return places;
}

// The middle of the menu bar's "Format" title in the main window.
constexpr int kFormatMenuX = 212;
constexpr int kMenuBarMiddle = 9;

// The floating pictures: the square one clicked (selected, so the arrow keys move it 20
// twips a press), Tab to the tight one, made In Line with Text and back to Square from
// the Format menu, the last step undone, saved and opened again.
TEST_F(EndToEnd, AFloatingPictureIsMovedWithTheArrowKeysAndItsNeighbourLaidOutFromTheMenu)
{
    const fs::path original = TestData("shapes/floating-pictures.rtf");
    const std::vector<std::string> before = ShapePlaces(Dump(original));
    ASSERT_GE(before.size(), 3u);
    ASSERT_EQ(before[1], "0,0,1440,1440 wrap=2");
    ASSERT_EQ(before[2], "3000,200,4440,1640 wrap=4");
    const fs::path file = root_ / "floating.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, file));
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+v", "c"})); // the Control Board off
    // The square picture, an inch square, stands at the top left of the body, an inch
    // below the page's top.
    ASSERT_TRUE(Xdo({"mousemove", "--window", window_, QString::number(kTextLeft + 48),
                     QString::number(kFirstLineMiddle + 36), "click", "1"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "Right", "Right", "Right", "Tab"}));
    // Format > Picture Layout (access key i) > In Line with Text (l), then Square (s); the
    // Format menu opened by a click on its title in the menu bar.
    const auto pictureLayout = [this](const QString &item) {
        return Xdo({"mousemove", "--window", window_, QString::number(kFormatMenuX),
                    QString::number(kMenuBarMiddle), "click", "1"}) &&
               Xdo({"key", "--delay", "200", "i", item});
    };
    ASSERT_TRUE(pictureLayout("l"));
    ASSERT_TRUE(pictureLayout("s"));
    const std::string square = Save(file);
    ASSERT_FALSE(square.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const fs::path squareCopy = root_ / "square.rtf";
    fs::copy_file(file, squareCopy);
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    const std::string undone = Save(file);
    ASSERT_FALSE(undone.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::vector<std::string> squared = ShapePlaces(Dump(squareCopy));
    ASSERT_EQ(squared.size(), before.size()) << Dump(squareCopy);
    EXPECT_EQ(squared[1], "60,0,1500,1440 wrap=2") << "three steps of 20 twips to the right";
    EXPECT_NE(squared[2].find(" wrap=2"), std::string::npos) << squared[2];
    const std::vector<std::string> after = ShapePlaces(Dump(file));
    ASSERT_EQ(after.size(), before.size()) << Dump(file);
    EXPECT_EQ(after[1], "60,0,1500,1440 wrap=2");
    EXPECT_EQ(after[2], "inline") << "Ctrl+Z took back Square";
    for (size_t i = 3; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "shape " << i + 1;

    // Opened again, the program shows the file and ends cleanly.
    StartProgram(file);
    ASSERT_FALSE(Focus("floating\\.rtf").isEmpty()) << "not opened again\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

} // namespace
