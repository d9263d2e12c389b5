// The picture commands of the Edit menu on an opened document: which pictures they take,
// deleting and undoing (the picture comes back with its shape), and saving the pictures
// of the selection as a numbered series.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/SelectedPictures.h"
#include "document/shapes/TShape.h"
#include "files/PictureFiles.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/pictures/TPNGImage.h"

#include <filesystem>

namespace {

// Builds a small RTF file with two pictures and a rule, opens it through the scripted file dialog
// and runs the picture commands on chosen selections. The hex text made here becomes the picture
// data inside the RTF. The scripted dialogs supply the paths a command asks for and record the
// names it offered, so a test fills them in before each command and reads them afterwards. Results
// are checked in the document's text and shapes and in the files on disk.
std::string Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Taking each byte as unsigned keeps the shift from giving a negative index: 0x89, the first
    // byte of a PNG, becomes 8 and 9.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string PictureGroup()
{
    // The goal sizes are in twips, so 300 asks for 15 points each way whatever the bitmap's 3 by 3
    // pixels.
    return "{\\pict\\pngblip\\picwgoal300\\pichgoal300 " +
           Hex(TPNGImage(TBitmap(3, 3, TPixelFormat::Bits24)).SaveToBytes()) + "}";
}

class PictureCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs); }

    // "a", a picture, "b", a rule, "c", a second picture: placeholders at 1, 3 and 5.
    TDoc &Open()
    {
        const std::string name = root_ + "/pictures.rtf";
        // The rule is written as a \pict group too, marked by fHorizRule. It takes up a
        // placeholder like a picture but must not count as one.
        WriteFile(name, "{\\rtf1\\ansi a" + PictureGroup() +
                            "b{\\pict{\\*\\picprop{\\sp{\\sn fHorizRule}{\\sv 1}}}}c" +
                            PictureGroup() + "\\par}");
        // The path must be in place before the command, which asks the scripted dialog for it.
        dialogs.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    static void Select(TDoc &doc, int32_t from, int32_t to)
    {
        // The caret is moved to the end of the range so that it agrees with the selection.
        doc.Selection().SetRange(0, from, 0, to);
        doc.Caret = {0, to};
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(PictureCommandsTest, PictureCommandsActOnThePicturesOfTheSelection)
{
    TDoc &doc = Open();
    // From 0 to 2 covers the placeholder at 1, giving one picture; 3 to 4 holds just the rule,
    // giving none; 0 to 6 spans all three placeholders but gives two; 2 to 2 is empty.
    const struct
    {
        int32_t from, to;
        size_t pictures;
        bool enabled;
    } cases[] = {
        {0, 1, 0, false}, {0, 2, 1, true}, {3, 4, 0, false}, {0, 6, 2, true}, {2, 2, 0, false}};
    for (const auto &c : cases) {
        Select(doc, c.from, c.to);
        EXPECT_EQ(SelectedPictures(doc).size(), c.pictures) << c.from << ".." << c.to;
        for (TCommandId id : {kCmdSelectPicture, kCmdDeletePicture, kCmdSavePictureAs})
            EXPECT_EQ(IsCommandEnabled(id), c.enabled) << id << " " << c.from << ".." << c.to;
    }
}

TEST_F(PictureCommandsTest, DeletingAPictureIsUndoneWithItsShape)
{
    TDoc &doc = Open();
    Select(doc, 0, 2);
    // The handle is taken before deletion, while the selection still contains the picture.
    const ObjectHandle shape = SelectedPictures(doc).front().Shape;
    ExecuteCommand(kCmdDeletePicture);
    // With the placeholder gone, "b" moves from index 2 to 1.
    EXPECT_EQ(doc.ParagraphAt(0)->CharAt(1), u'b');
    // The shape stays in the document with a flag, which lets undo bring back the same handle by
    // clearing it.
    EXPECT_TRUE(doc.Shape(shape)->Flags & kShapeRemoved);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(doc.ParagraphAt(0)->CharAt(1), kObjectChar);
    EXPECT_EQ(doc.ShapeAtPos({0, 1}), shape);
    EXPECT_FALSE(doc.Shape(shape)->Flags & kShapeRemoved);
}

TEST_F(PictureCommandsTest, SavingSeveralPicturesNumbersThemFromTheChosenName)
{
    TDoc &doc = Open();
    Select(doc, 0, 6);
    const std::string folder = root_ + "/saved";
    std::filesystem::create_directories(folder);
    dialogs.picture = W(folder + "/Photo07.png");
    dialogs.pictureType = psPng;
    ExecuteCommand(kCmdSavePictureAs);
    EXPECT_TRUE(std::filesystem::exists(folder + "/Photo07.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Photo08.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/Photo09.png"));
    // The second run matters for the name it offers: Photo07 and Photo08 are taken, so the series
    // continues at 09 with its leading zero.
    dialogs.picture.clear();
    ExecuteCommand(kCmdSavePictureAs);
    EXPECT_EQ(dialogs.offeredPicture, W(folder + "/Photo09.png")) << "the series goes on";
}

// Add To Clip Library with one picture selected: offered as the first free "Clip n" in
// the library's picture folder, asked again while the name chosen lies outside the
// library, written where chosen, and the next clip offered in the folder last used.
TEST_F(PictureCommandsTest, APictureClipIsWrittenInsideTheClipLibraryOnly)
{
    TDoc &doc = Open();
    const WideString root = IncludeTrailingBackslash(GetUserDataPath(u"Clip Library"));
    const std::string outside = root_ + "/outside.png";
    Select(doc, 1, 2);
    dialogs.pictureType = psPng;
    // Two answers for one command: the first lies outside the library and is refused, the second
    // is accepted. Hence two identical offers and one message.
    dialogs.nextPictures = {W(outside), root + u"Mine/Logo.png"};
    ForceFolders(root + u"Mine");
    ExecuteCommand(kCmdAddDocumentSelectionToClipLibrary);
    EXPECT_EQ(dialogs.offeredPictures,
              (std::vector<WideString>{root + u"Images/Clip 1.png", root + u"Images/Clip 1.png"}));
    EXPECT_FALSE(std::filesystem::exists(outside));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("Clips must be saved to the \""), 0u) << messages[0];
    EXPECT_TRUE(FileExists(root + u"Mine/Logo.png"));
    // The test creates Mine alone, so this folder comes from the program.
    EXPECT_TRUE(FolderExists(root + u"Tables"));
    dialogs.picture.clear();
    ExecuteCommand(kCmdAddDocumentSelectionToClipLibrary);
    // Mine holds Logo.png but no clip yet, so numbering there begins at 1.
    EXPECT_EQ(dialogs.offeredPicture, root + u"Mine/Clip 1.png") << "the folder last used";
    // Emptied so that the final check speaks for the last command alone.
    dialogs.offeredPictures.clear();
    Select(doc, 0, 2);
    ExecuteCommand(kCmdAddDocumentSelectionToClipLibrary);
    EXPECT_TRUE(dialogs.offeredPictures.empty()) << "text with the picture is no picture clip";
}

} // namespace
