// The file and edit commands with a value: a link target that names an open document
// activates it; the pictures chosen for "insert pictures" go in at the caret one after
// the other.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/edit/DataValueCommands.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "foundation/FolderPaths.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QImage>

namespace {

// Runs a session whose file dialogs are scripted: a test puts the path to be chosen in
// dialogs.open before it executes the command.
class DataValueCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs); }

    ScriptedFileDialogs dialogs;
};

// Walks each character position of the main text's paragraphs and counts those that carry a shape.
// It does not look at the kind of shape, so it equals the picture count only in documents without
// others.
int32_t InlinePictureCount(const TDoc &doc)
{
    int32_t count = 0;
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        for (int32_t k = 0; k < doc.ParagraphAt(i)->Length(); ++k)
            if (doc.ShapeAtPos({i, k, 0, 0}) != kNoHandle)
                ++count;
    return count;
}

// The new document takes the focus first, so the link has something to switch away from. The count
// staying at 2 shows that the target was activated and not opened a second time.
TEST_F(DataValueCommandsTest, ALinkToAnOpenDocumentActivatesIt)
{
    TDoc &target = OpenRtf(dialogs, "target.rtf", "Target");
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc *other = Dispatcher().Document(1);
    ASSERT_EQ(GetCommandTargetDoc(), other);
    WideString link = target.Path();
    ASSERT_TRUE(IsCommandEnabled(kCmdOpenLink));
    ExecuteCommandWithParam(kCmdOpenLink, &link);
    EXPECT_EQ(GetCommandTargetDoc(), &target);
    EXPECT_EQ(Dispatcher().DocumentCount(), 2);
}

// A real PNG file is written, as the command has to load it. dialogs.open keeps its value, so both
// calls insert the same picture. The single undo takes the count from 2 to 1: each call is its own
// undo step.
TEST_F(DataValueCommandsTest, ChosenPicturesAreInsertedAtTheCaret)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc &doc = *Dispatcher().Document(0);
    const std::string picture = root_ + "/dot.png";
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));

    dialogs.open = W(picture);
    WideString folder = W(root_);
    ASSERT_TRUE(IsCommandEnabled(kCmdInsertPicturesValue));
    ExecuteCommandWithParam(kCmdInsertPicturesValue, &folder);
    EXPECT_EQ(InlinePictureCount(doc), 1);
    ExecuteCommandWithParam(kCmdInsertPicturesValue, nullptr); // the pictures folder
    EXPECT_EQ(InlinePictureCount(doc), 2);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(InlinePictureCount(doc), 1);
}

// Clipart Gallery starts the picture choice in the clip library's "Images" folder, made
// when it is missing.
TEST_F(DataValueCommandsTest, TheClipartGalleryChoosesFromTheClipLibrarysImages)
{
    ExecuteCommand(kCmdCreateANewDocument);
    TDoc &doc = *Dispatcher().Document(0);
    const WideString images = ClipLibraryRoot() + u"Images/";
    // Must be missing beforehand, or finding the folder afterwards would not prove that the
    // command made it.
    ASSERT_FALSE(FolderExists(images));
    const std::string picture = root_ + "/dot.png";
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));
    dialogs.open = W(picture);
    ASSERT_TRUE(IsCommandEnabled(kCmdClipartGallery));
    ExecuteCommand(kCmdClipartGallery);
    EXPECT_TRUE(FolderExists(images));
    EXPECT_EQ(dialogs.openFolder, images);
    EXPECT_EQ(InlinePictureCount(doc), 1);
}

} // namespace
