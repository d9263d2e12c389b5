// The Clip Library page: what it shows for empty folders, picture folders and the current
// clip, the Thumbnails switch keeping the selection, and when a drag starts.
#include "tests/services/ServicesTestFixture.h"
#include "tests/support/GuiApp.h"

#include "forms/TTreeViewEx.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/cliplibrary/InlinePreviewCache.h"
#include "services/cliplibrary/TClipLibPanel.h"

#include <QCheckBox>
#include <QImage>
#include <QScrollArea>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Shows the clip library page over real files and checks what its list, switches and previews do.
// SetUp saves the program-wide clip options and gives them known values, TearDown puts them back,
// and both clear the shared preview cache so that no test sees another's state. A test first
// writes its clips with Picture or Text and may name a recent clip, then calls Page(), whose
// refresh scans the files and chooses the folder. Paths are joined straight onto rootPath, and
// Folder() expects a closing slash.
class ClipLibPanelTest : public ServicesTest
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override
    {
        ServicesTest::SetUp();
        GetInlinePreviewCache().Clear();
        rootPath = U(ClipLibraryRoot());
        saved = GetOptionsHolder().ClipLib;
        // Both switches on: 1 is the thumbnails flag, and 2 the document preview that some tests
        // leave out by setting 1 alone.
        GetOptionsHolder().ClipLib.Flags = 3;
        GetOptionsHolder().ClipLib.RecentClip.clear();
    }
    void TearDown() override
    {
        GetOptionsHolder().ClipLib = saved;
        GetInlinePreviewCache().Clear();
        ServicesTest::TearDown();
    }
    void Picture(const std::string &relative)
    {
        // QImage::save does not make missing folders, so they have to exist first.
        fs::create_directories(fs::path(rootPath + relative).parent_path());
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QString::fromStdString(rootPath + relative), "PNG"));
    }
    void Text(const std::string &relative)
    {
        fs::create_directories(fs::path(rootPath + relative).parent_path());
        WriteFile(rootPath + relative, Rtf("clip"));
    }
    TClipLibFolder *Folder(const std::string &relative)
    {
        // The folder belongs to the library's tree. A rescan that makes a new tree replaces it, so
        // tests look it up again afterwards.
        return FindClipLibFolder(GetClipLibrary().Root(), W(rootPath + relative));
    }
    std::unique_ptr<TClipLibPanel> Page()
    {
        auto page = std::make_unique<TClipLibPanel>();
        page->resize(260, 700);
        // A child widget reports isVisible() as false until its window is shown, so the visibility
        // checks depend on this call.
        page->show();
        page->Refresh(true, true);
        return page;
    }

    std::string rootPath;
    TClipLibraryOptions saved;
};

TEST_F(ClipLibPanelTest, AnEmptyFolderShowsNoneAndNoStrip)
{
    fs::create_directories(rootPath + "Empty");
    auto page = Page();
    page->SelectFolder(Folder("Empty/"));
    EXPECT_EQ(page->GetCurrentFolder(), Folder("Empty/"));
    // The one row is a placeholder, not a clip; the list is disabled so that it cannot be chosen.
    ASSERT_EQ(page->ClipList->count(), 1);
    EXPECT_EQ(page->ClipList->item(0)->text(), "(None)");
    EXPECT_FALSE(page->ClipList->isEnabled());
    EXPECT_FALSE(page->ThumbnailsChk->isVisible());
    EXPECT_FALSE(page->PreviewStrip->isVisible());
    EXPECT_FALSE(page->HasHighlightedClip());
    // Choosing a folder without clips leaves the recent clip as it was, here empty.
    EXPECT_TRUE(GetOptionsHolder().ClipLib.RecentClip.empty());
}

TEST_F(ClipLibPanelTest, TheCurrentClipsFolderIsSelectedAndPicturesGetThumbnails)
{
    Picture("Images/Flags/one.png");
    Picture("Images/Flags/two.png");
    Text("Texts/letter.rtf");
    // Set before the page is made, because its first refresh chooses folder and row by this clip.
    GetOptionsHolder().ClipLib.RecentClip = W(rootPath + "Images/Flags/two.png");
    auto page = Page();
    EXPECT_EQ(page->GetCurrentFolder(), Folder("Images/Flags/"));
    // Clips stand in name order: "one.png" is row 0 and "two.png" row 1.
    EXPECT_EQ(page->ClipList->currentRow(), 1);
    EXPECT_TRUE(page->ThumbnailsChk->isVisible());
    EXPECT_TRUE(page->Look().thumbnailMode);
    EXPECT_TRUE(page->PreviewStrip->isVisible());
    EXPECT_TRUE(page->PreviewPane->isVisible());
    EXPECT_TRUE(page->PreviewValid());

    // Switching the thumbnails off keeps the clip and stores the flag.
    page->ThumbnailsChk->click();
    EXPECT_FALSE(page->Look().thumbnailMode);
    EXPECT_EQ(page->ClipList->currentRow(), 1);
    EXPECT_EQ(GetOptionsHolder().ClipLib.Flags & 1, 0);
    EXPECT_EQ(GetOptionsHolder().ClipLib.RecentClip, W(rootPath + "Images/Flags/two.png"));

    // Document previews need the program's page layout, which this test does not have.
    page->ShowPreviewChk->click();
    EXPECT_FALSE(page->PreviewPane->isVisible());
    page->SelectFolder(Folder("Texts/"));
    EXPECT_FALSE(page->ThumbnailsChk->isVisible()) << "texts never show as thumbnails";
    // Entering a folder makes a clip of it current, here the only one, and stores it as the recent
    // clip.
    EXPECT_EQ(GetOptionsHolder().ClipLib.RecentClip, W(rootPath + "Texts/letter.rtf"));
    EXPECT_TRUE(page->HasHighlightedClip());
}

TEST_F(ClipLibPanelTest, ARefreshWithoutChangesKeepsTheShownFolder)
{
    Text("Texts/a.rtf");
    GetOptionsHolder().ClipLib.Flags = 1; // no document preview (no page layout here)
    auto page = Page();
    page->SelectFolder(Folder("Texts/"));
    // Kept as a pointer: finding the same object later proves that the tree was not rebuilt.
    TClipLibFolder *shown = page->GetCurrentFolder();
    page->Refresh(true, false);
    EXPECT_EQ(page->GetCurrentFolder(), shown);
    Text("Texts/b.rtf");
    page->Refresh(true, false);
    EXPECT_EQ(page->GetCurrentFolder(), shown) << "clips changed in place";
    EXPECT_EQ(page->ClipList->count(), 2);
}

// The clip name completion rescans while the page is hidden; the page then must not keep
// folders of the tree that was replaced.
TEST_F(ClipLibPanelTest, ATreeReplacedByAnotherRescanIsRebuilt)
{
    Text("Texts/a.rtf");
    GetOptionsHolder().ClipLib.Flags = 1;
    GetOptionsHolder().ClipLib.RecentClip = W(rootPath + "Texts/a.rtf");
    auto page = Page();
    ASSERT_EQ(page->GetCurrentFolder(), Folder("Texts/"));
    // A new folder, unlike a new clip, makes the rescan build another tree, which leaves the page
    // with folders of the old one.
    fs::create_directories(rootPath + "Texts/More");
    ASSERT_EQ(GetClipLibrary().Rescan(), crNewTree);
    // The result of the rescan went to the test, not to the page, so the page has to notice the
    // new tree by itself.
    page->Refresh(false, false);
    EXPECT_EQ(page->GetCurrentFolder(), Folder("Texts/")) << "a folder of the new tree";
    // The sub-folder "More" is not listed among the clips.
    EXPECT_EQ(page->ClipList->count(), 1);
}

TEST(ClipDragStart, OnlyWithinFivePixelsOfThePress)
{
    // The press is at 10,10 and each axis is measured by itself, with the limit included: 15 and 5
    // are five pixels away and start a drag, 16 and 4 are six away and do not.
    const struct
    {
        int x, y;
        bool starts;
    } cases[] = {{10, 10, true},  {15, 5, true}, {16, 10, false},
                 {10, 16, false}, {5, 5, true},  {4, 4, false}};
    for (const auto &c : cases)
        EXPECT_EQ(ClipDragStarts(10, 10, c.x, c.y), c.starts) << c.x << "," << c.y;
}

} // namespace
