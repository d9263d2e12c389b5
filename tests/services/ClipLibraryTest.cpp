// The clip library: scans and the rescan results that keep folder objects alive, the
// special folders, the previews made of pictures and of one-character documents, and the
// preview cache following the files.
#include "tests/services/ServicesTestFixture.h"
#include "tests/support/GuiApp.h"

#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/cliplibrary/ClipNameMatching.h"
#include "services/cliplibrary/InlinePreviewCache.h"

#include <QImage>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Tests the clip library on real files: the scan into a tree of folders and clips, the small
// previews kept by clip path, and the matching of clip names typed after asterisks. Files are put
// on disk first, then Rescan builds or updates the tree, and only after that can Folder() find a
// folder to pass to the cache or the matching. The library object is new for each test, but the
// preview cache is shared by the program, so it is cleared before and after.
class ClipLibraryTest : public ServicesTest
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override
    {
        ServicesTest::SetUp();
        GetInlinePreviewCache().Clear();
        rootPath = U(ClipLibraryRoot());
    }
    void TearDown() override
    {
        GetInlinePreviewCache().Clear();
        ServicesTest::TearDown();
    }

    // Returns the full path so that a test can rename the file or ask for its preview. The content
    // matters only where a preview is made.
    std::string Clip(const std::string &relative, const std::string &bytes = "x")
    {
        fs::create_directories(fs::path(rootPath + relative).parent_path());
        WriteFile(rootPath + relative, bytes);
        return rootPath + relative;
    }
    void Picture(const std::string &relative, int width, int height)
    {
        fs::create_directories(fs::path(rootPath + relative).parent_path());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(rootPath + relative), "PNG"));
    }
    // Moves the stamp relative to its present value, so the file surely counts as changed and no
    // test has to wait for the clock.
    static void Touch(const std::string &path, std::chrono::milliseconds by)
    {
        fs::last_write_time(path, fs::last_write_time(path) + by);
    }
    // An empty relative path gives the root folder; others end in a slash, as the tree's own paths
    // do.
    TClipLibFolder *Folder(const std::string &relative)
    {
        return FindClipLibFolder(library.Root(), W(rootPath + relative));
    }
    // The bounding box of the red pixels.
    static QRect RedBox(const QImage &image)
    {
        // Starts as a null rectangle; uniting it with the first red pixel gives that pixel. Only
        // pure red counts, so pixels blended at an edge are left out, and a picture without red
        // gives a null box.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    std::string rootPath;
    // Gets the function rather than a path, so the library can ask for the root itself.
    TClipLibrary library{ClipLibraryRoot};
};

TEST_F(ClipLibraryTest, RescanKeepsTheTreeWhileOnlyClipsChange)
{
    Clip("Texts/logo.rtf");
    const std::string letter = Clip("Texts/letter.rtf");
    Clip(".hidden/secret.rtf");
    Clip("Texts/.dotfile");

    ASSERT_EQ(library.Rescan(), crNewTree);
    TClipLibFolder *root = library.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(fs::is_directory(rootPath + "Images")) << "every root scan makes Images";
    // Hidden entries stay out; folders and clips come in name order.
    ASSERT_EQ(root->Folders.size(), 2u);
    EXPECT_EQ(root->Folders[0]->Name, u"Images");
    EXPECT_EQ(root->Folders[1]->Name, u"Texts");
    // Held across the next rescans to check that the same folder object is updated in place.
    TClipLibFolder *texts = root->Folders[1].get();
    ASSERT_EQ(texts->Clips.size(), 2u);
    EXPECT_EQ(texts->Clips[0].Name, u"letter.rtf");
    EXPECT_EQ(texts->Path, W(rootPath + "Texts/"));
    EXPECT_EQ(texts->Parent, root);

    EXPECT_EQ(library.Rescan(), crUnchanged);
    EXPECT_EQ(library.Root(), root);

    // The number of clips stays the same, so the rescan has to compare names. "memo" sorts after
    // "logo" and is now second, where "letter" was first.
    fs::rename(letter, rootPath + "Texts/memo.rtf");
    EXPECT_EQ(library.Rescan(), crClipsChanged);
    EXPECT_EQ(library.Root(), root);
    EXPECT_EQ(Folder("Texts/"), texts) << "folder objects stay";
    ASSERT_EQ(texts->Clips.size(), 2u);
    EXPECT_EQ(texts->Clips[1].Name, u"memo.rtf");

    Touch(rootPath + "Texts/logo.rtf", std::chrono::milliseconds(1500));
    EXPECT_EQ(library.Rescan(), crClipsChanged) << "a new stamp at the same position";

    fs::create_directories(rootPath + "Texts/More");
    // An added folder changes the tree itself. The pointers taken above belong to the old tree, so
    // the test looks the new folder up afresh.
    EXPECT_EQ(library.Rescan(), crNewTree);
    EXPECT_NE(Folder("Texts/More/"), nullptr);
}

TEST_F(ClipLibraryTest, AMissingRootIsMadeWithItsImagesFolder)
{
    fs::remove_all(rootPath);
    EXPECT_EQ(library.Rescan(), crNewTree);
    EXPECT_TRUE(fs::is_directory(rootPath + "Images"));
    // The root's path ends in a slash like that of every folder in the tree, so it equals rootPath
    // as a whole.
    EXPECT_EQ(library.Root()->Path, W(rootPath));
}

TEST_F(ClipLibraryTest, SpecialFoldersGoByTheirTopLevelAncestor)
{
    for (const char *folder : {"images/Bullets/Round", "IMAGES", "Other/Images", "Symbols/Greek",
                               "Tables/Wide", "Symbolsx"})
        fs::create_directories(rootPath + folder);
    library.Rescan();
    // The folder directly under the root decides: "images/Bullets/Round" is of the Images kind
    // through "images", while "Other/Images" goes by "Other" and has no kind. The whole name must
    // match, so "Symbolsx" is not Symbols, and the root has no kind either.
    struct Case
    {
        const char *folder;
        bool images, symbols, tables;
    };
    // Names are compared in either case: "IMAGES" and "images" are both the Images kind.
    const Case cases[] = {
        {"", false, false, false},
        {"images/", true, false, false},
        {"images/Bullets/Round/", true, false, false},
        {"IMAGES/", true, false, false},
        {"Other/Images/", false, false, false},
        {"Symbols/Greek/", false, true, false},
        {"Symbolsx/", false, false, false},
        {"Tables/Wide/", false, false, true},
    };
    for (const Case &c : cases) {
        const TClipLibFolder *folder = Folder(c.folder);
        ASSERT_NE(folder, nullptr) << c.folder;
        EXPECT_EQ(IsImagesClipFolder(folder), c.images) << c.folder;
        EXPECT_EQ(IsSymbolsClipFolder(folder), c.symbols) << c.folder;
        EXPECT_EQ(IsTablesClipFolder(folder), c.tables) << c.folder;
    }
    EXPECT_FALSE(IsImagesClipFolder(nullptr));
}

TEST(ClipNames, RenamedClipsStayInTheirFolder)
{
    for (const char16_t *good : {u"logo", u"my logo (2)", u"a.b", u"..x"})
        EXPECT_TRUE(IsClipNameInFolder(good)) << platform::WideToUtf8(good);
    // A slash would lead out of the folder or into another, and "." and ".." name folders. Dots
    // are fine otherwise, as "..x" above shows.
    for (const char16_t *bad : {u"", u".", u"..", u"../logo", u"sub/logo", u"/etc/passwd"})
        EXPECT_FALSE(IsClipNameInFolder(bad)) << platform::WideToUtf8(bad);
    // The length is given because the constructor would otherwise stop at the null character and
    // test the good name "a".
    EXPECT_FALSE(IsClipNameInFolder(WideString(u"a\0b", 3)));
    // Only the last extension is dropped, and a leading dot does not start one.
    EXPECT_EQ(ClipDisplayName(u"/lib/Texts/letter.v2.rtf"), u"letter.v2");
    EXPECT_EQ(ClipDisplayName(u"/lib/.profile"), u".profile");
}

TEST(ClipPreviewSize, ReducesLargePicturesRoundingHalvesToEven)
{
    struct Case
    {
        int width, height, available, expectedWidth, expectedHeight;
    };
    // The longer side is reduced to the room and the other in proportion: 120 x 40 / 300 = 16.
    // Halves go to the even number, so 80x9 gives 4.5 and then 4, and 80x11 gives 5.5 and then 6.
    // 1000x10 would give 0.4, but a side never falls below 2 here. Smaller pictures are not
    // enlarged.
    const Case cases[] = {
        {300, 120, 40, 40, 16}, {300, 120, 30, 30, 12}, {20, 10, 40, 20, 10},
        {40, 40, 40, 40, 40},   {80, 9, 40, 40, 4},     {80, 11, 40, 40, 6},
        {1000, 10, 40, 40, 2},  {10, 1000, 40, 2, 40},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipPreviewPictureSize(c.width, c.height, c.available),
                  QSize(c.expectedWidth, c.expectedHeight))
            << c.width << "x" << c.height << " in " << c.available;
}

TEST_F(ClipLibraryTest, PicturePreviewsAreCentredAndSymbolsGetLessRoom)
{
    Picture("Images/wide.png", 300, 120);
    Picture("Symbols/wide.png", 300, 120);
    Picture("Images/small.png", 10, 6);
    library.Rescan();
    TInlinePreviewCache &cache = GetInlinePreviewCache();
    struct Case
    {
        const char *clip;
        QRect box;
    };
    // A preview is 40 pixels square. The wide picture becomes 40x16 and starts at (40 - 16) / 2 =
    // 12 from the top. Under Symbols it gets 30 pixels of room, becomes 30x12 and starts at 5,14.
    // The small one keeps its 10x6 and starts at 15,17.
    const Case cases[] = {
        {"Images/wide.png", QRect(0, 12, 40, 16)},
        {"Symbols/wide.png", QRect(5, 14, 30, 12)},
        {"Images/small.png", QRect(15, 17, 10, 6)},
    };
    for (const Case &c : cases) {
        const WideString path = W(rootPath + c.clip);
        // Cuts the root off the clip's folder path, which leaves "Images/" with the slash that
        // Folder() needs.
        const TClipLibFolder *folder = Folder(U(ExtractFilePath(path)).substr(rootPath.size()));
        const QImage &preview = cache.GetPreview(path, folder);
        EXPECT_EQ(preview.size(), QSize(40, 40)) << c.clip;
        // Smooth reduction blends the edges: the inner red area lies inside the box.
        const QRect red = RedBox(preview);
        EXPECT_TRUE(c.box.contains(red) && red.width() >= c.box.width() - 2 &&
                    red.height() >= c.box.height() - 2)
            << c.clip << " red at " << red.x() << "," << red.y() << " " << red.width() << "x"
            << red.height();
    }
    // The hint gives the size of the file's picture, not of the reduced preview, and exists only
    // for a picture whose preview was made.
    EXPECT_EQ(cache.GetHint(W(rootPath + "Images/wide.png")), u"wide\rSize: 300x120 pixels");
    EXPECT_EQ(cache.GetHint(W(rootPath + "Images/unknown.png")), u"");
}

TEST_F(ClipLibraryTest, OneCharacterDocumentsPreviewAsThatCharacter)
{
    const WideString omega = W(Clip("Symbols/omega.rtf", Rtf("\\u937?")));
    const WideString bold = W(Clip("Symbols/bold.rtf", Rtf("{\\b\\u937?}")));
    const WideString empty = W(Clip("Symbols/empty.rtf", Rtf("")));
    const WideString broken = W(Clip("Symbols/broken.png", "not a picture"));
    library.Rescan();
    const TClipLibFolder *symbols = Folder("Symbols/");
    TInlinePreviewCache &cache = GetInlinePreviewCache();
    // Kept as copies, since further previews are added to the cache before these are compared.
    const QImage omegaPreview = cache.GetPreview(omega, symbols);
    const QImage boldPreview = cache.GetPreview(bold, symbols);
    const QImage emptyPreview = cache.GetPreview(empty, symbols);
    // Same size and format as a preview, so that comparing the images compares their pixels.
    QImage blank(40, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_NE(omegaPreview, blank);
    EXPECT_NE(omegaPreview, boldPreview) << "the character's own format is kept";
    EXPECT_EQ(emptyPreview, blank) << "nothing besides the mark gives a blank preview";
    EXPECT_EQ(cache.GetPreview(broken, symbols), blank);
    EXPECT_EQ(cache.Count(), 4u) << "failures are cached too";
    EXPECT_EQ(cache.GetHint(omega), u"") << "hints are for pictures";
}

TEST_F(ClipLibraryTest, DropChangedForgetsPreviewsOfChangedFiles)
{
    Picture("Images/a.png", 8, 8);
    Picture("Images/b.png", 8, 8);
    library.Rescan();
    TInlinePreviewCache &cache = GetInlinePreviewCache();
    const WideString a = W(rootPath + "Images/a.png");
    const WideString b = W(rootPath + "Images/b.png");
    cache.GetPreview(a, Folder("Images/"));
    cache.GetPreview(b, Folder("Images/"));
    // Makes a.png the completion's current file with its present stamp, so the change below
    // outdates this record as well as the cached preview.
    CompletionCurrentFile() = {a, ClipFileStamp(a)};

    Touch(rootPath + "Images/a.png", std::chrono::milliseconds(2500));
    // The test never calls the cache to drop anything: the rescan does it, for the changed file
    // and for the current file's record.
    ASSERT_EQ(library.Rescan(), crClipsChanged);
    EXPECT_FALSE(cache.Contains(a));
    EXPECT_TRUE(cache.Contains(b));
    EXPECT_TRUE(CompletionCurrentFile().Path.empty());

    // A file that is gone is treated like a changed one.
    fs::remove(rootPath + "Images/b.png");
    library.Rescan();
    EXPECT_FALSE(cache.Contains(b));
}

} // namespace

namespace {

// Takes over the library and the file helpers. The tests of the base fixture are not run again for
// it, as gtest ties a test to the fixture it names.
class ClipNameMatchingTest : public ClipLibraryTest
{
protected:
    // Names of the entries relative to the root.
    std::vector<std::string> Matched(const std::u16string &before, TClipLibFolder *current)
    {
        std::vector<std::string> names;
        const std::optional<TTypedClipName> typed = ReadTypedClipName(before);
        // The mark separates text that asks for no list from a typed name that matches nothing,
        // which gives an empty vector.
        if (!typed)
            return {"(no list)"};
        for (const TClipMatch &match : MatchTypedClipName(*typed, library.Root(), current))
            names.push_back(U(match.Path).substr(rootPath.size()));
        return names;
    }
};

TEST_F(ClipNameMatchingTest, AsterisksAndLengthsChooseWhatIsListed)
{
    Clip("logo.rtf");
    Clip("Texts/Logbook.rtf");
    Clip("Texts/letter.rtf");
    Clip("Texts/Deep/lots.txt");
    Clip("Logos/readme.txt");
    library.Rescan();
    // The current folder; of the cases below, only those with three asterisks depend on it.
    TClipLibFolder *texts = Folder("Texts/");
    using Names = std::vector<std::string>;
    // One asterisk looks for clips in the whole tree and two for folders, both from three letters
    // on. Three list the clips of the current folder, even with no letters typed, and four ask for
    // nothing. Names match from their beginning in either case, so "*LOGB" finds "Logbook.rtf".
    // Text before the asterisk is ignored, and a space after it belongs to the name: "*lo and" is
    // long enough but fits no clip.
    const struct
    {
        std::u16string typed;
        Names expected;
    } cases[] = {
        {u"see *log", {"logo.rtf", "Texts/Logbook.rtf"}},
        {u"see *LOGB", {"Texts/Logbook.rtf"}},
        {u"*lot", {"Texts/Deep/lots.txt"}},
        {u"*lo", {"(no list)"}},
        {u"*l", {"(no list)"}},
        {u"*lo and", {}},
        {u"**log", {"Logos/"}},
        {u"**ima", {"Images/"}},
        {u"**lo", {"(no list)"}},
        {u"***", {"Texts/letter.rtf", "Texts/Logbook.rtf"}},
        {u"***le", {"Texts/letter.rtf"}},
        {u"****", {"(no list)"}},
        {u"****log", {"(no list)"}},
        {u"no asterisk", {"(no list)"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Matched(c.typed, texts), c.expected) << U(c.typed);
}

TEST_F(ClipNameMatchingTest, ThumbnailsWhenAnyClipLiesInImagesOrSymbols)
{
    Clip("Images/logo.png");
    Clip("Texts/logbook.rtf");
    Clip("Symbols/logic.rtf");
    library.Rescan();
    const auto thumbnails = [this](const std::u16string &typed) {
        // The result of reading is used unchecked, so the typed text must be one that gives a
        // name, as all of these do with three letters or more. No current folder is needed, since
        // none has three asterisks.
        return ClipMatchesAsThumbnails(
            MatchTypedClipName(*ReadTypedClipName(typed), library.Root(), nullptr));
    };
    EXPECT_TRUE(thumbnails(u"*logo")) << "Images";
    // Matches a clip in each of the three folders; one in Images or Symbols is enough to show them
    // all as thumbnails.
    EXPECT_TRUE(thumbnails(u"*log")) << "a mix with Images";
    EXPECT_FALSE(thumbnails(u"*logb")) << "texts only";
    EXPECT_TRUE(thumbnails(u"*logi")) << "Symbols";
    EXPECT_FALSE(thumbnails(u"**ima")) << "folders are never thumbnails";
}

} // namespace
