// The list gallery: the built-in lists and their kinds, picture bullets from the clip
// library, the stored gallery and its fall-backs, and the gallery edits with their defaults.
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "foundation/settings/OptionSections.h"
#include "tests/sideboard/GalleryFixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests first set the gallery's inputs and then load it, since loading is what reads them. Kinds
// are numbered 0 bulleted, 1 numbered and 2 outline, and the gallery keeps its lists in that
// order.
class ListGalleryTest : public GalleryFixture
{
protected:
    TListGallery &Loaded(const AnsiString &setting = {}, const WideString &root = {})
    {
        // The callbacks capture by value because the parameters may refer to temporaries, such as
        // the default arguments, that are gone once this call ends.
        gallery.Inputs.Setting = [setting] { return setting; };
        gallery.Inputs.ClipLibraryRoot = [root] { return root; };
        gallery.Load(false);
        return gallery;
    }
    std::vector<size_t> KindCounts() const
    {
        return {gallery.KindList(0).size(), gallery.KindList(1).size(), gallery.KindList(2).size()};
    }
    const TListLevel &Level0(ObjectHandle list) const { return gallery.List(list).Levels[0]; }
};

TEST_F(ListGalleryTest, WithoutSettingOrPicturesTheBuiltInGalleryHasTwentyLists)
{
    Loaded();
    EXPECT_EQ(gallery.Lists().size(), 20u);
    EXPECT_EQ(KindCounts(), (std::vector<size_t>{8, 7, 5}));
    for (int32_t kind = 0; kind < kListKindCount; ++kind)
        EXPECT_EQ(gallery.DefaultIndex(kind), 0);
    EXPECT_FALSE(gallery.Custom());

    // Gallery order as the built-in table gives it: the Symbol hyphen is the fifth
    // bullet, the outline lists come last, the legal list keeps its texts.
    const std::vector<ObjectHandle> &lists = gallery.Lists();
    EXPECT_EQ(Level0(lists[0]).LevelText, u"\u00B7");
    EXPECT_EQ(Level0(lists[4]).LevelText, u"-");
    // Index 8 is the first numbered list, right after the 8 bulleted ones; the outlines start at 8
    // + 7 = 15.
    EXPECT_EQ(Level0(lists[8]).LevelText, (WideString{0, u'.'}));
    EXPECT_EQ(Level0(lists[10]).Option(loAlignment), laRight);
    const TAutoList &legal = gallery.List(lists[18]);
    // The text is put together from pieces because the placeholder of level 0 is a null character,
    // at which a plain literal would end.
    EXPECT_EQ(legal.Levels[0].LevelText, (WideString(u"Article ") + char16_t(0) + u"."));
    EXPECT_EQ(legal.Levels[1].NumberFormat, 22);
    EXPECT_EQ(legal.Levels[1].Option(loLegal), 1);
    EXPECT_EQ(legal.Levels[8].ParFormat.LeftIndent, 1584);
    const TAutoList &decimal = gallery.List(lists[16]);
    // A level's text may hold the placeholders of the levels above it: characters 0, 1 and 2, with
    // a full stop after each, show as "1.1.1." when all three numbers are 1.
    EXPECT_EQ(decimal.Levels[2].LevelText, (WideString{0, u'.', 1, u'.', 2, u'.'}));
    EXPECT_EQ(decimal.Levels[8].ParFormat.FirstIndent, -1440);
    for (ObjectHandle list : lists)
        EXPECT_EQ(gallery.List(list).Levels[0].Option(loFollow), lfTab);
}

TEST_F(ListGalleryTest, PicturesOfTheBulletsFolderBecomeBulletedEntriesAfterTheBuiltInOnes)
{
    // The folder is deleted when root goes out of scope, so root has to live until the gallery has
    // been loaded.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Images/Bullets"));
    const QString folder = root.path() + "/Images/Bullets/";
    // Widths 12, 40 and 61 pixels: 180, 600 and 915 twips.
    QImage(12, 12, QImage::Format_RGB32).save(folder + "a.png");
    QImage(40, 10, QImage::Format_RGB32).save(folder + "b.png");
    QImage(61, 20, QImage::Format_RGB32).save(folder + "c.png");
    // A file with a picture's name but no picture in it is passed over: four files are in the
    // folder, yet the bulleted lists grow from 8 to 11.
    QFile broken(folder + "d.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    // The clip library root is handed over with its closing slash.
    Loaded({}, (root.path() + "/").toStdU16String());
    EXPECT_EQ(KindCounts(), (std::vector<size_t>{11, 7, 5}));
    EXPECT_FALSE(gallery.Custom());
    // The label stays at 360 in all three rows: 720 - 360, 990 - 630 and 1350 - 990. The hanging
    // part, 360, 630 or 990, is wide enough for pictures of 180, 600 and 915 twips.
    const struct
    {
        int32_t width, first, left;
    } expected[] = {{180, -360, 720}, {600, -630, 990}, {915, -990, 1350}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ObjectHandle entry = gallery.KindList(0)[8 + i];
        // The index within the kind and the index in the whole gallery agree because the bulleted
        // lists come first.
        EXPECT_EQ(gallery.Lists()[8 + i], entry);
        const TListLevel &level = Level0(entry);
        ASSERT_NE(level.PictureBullet, kNoHandle);
        // The handle belongs to the gallery's own document, so the shape must be looked up there.
        const TShape *shape = gallery.Document().Shape(level.PictureBullet);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->Props.NaturalWidth, expected[i].width);
        EXPECT_EQ(level.ParFormat.FirstIndent, expected[i].first);
        EXPECT_EQ(level.ParFormat.LeftIndent, expected[i].left);
        // Besides its picture, the entry keeps the bullet character of the first built-in list.
        EXPECT_EQ(level.LevelText, Level0(gallery.Lists()[0]).LevelText);
    }
}

TEST_F(ListGalleryTest, PictureBulletsSurviveTheStoredGallery)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Images/Bullets"));
    const QString folder = root.path() + "/Images/Bullets/";
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save(folder + "a.png");
    QImage square(16, 16, QImage::Format_RGB32);
    square.fill(Qt::blue);
    square.save(folder + "b.png");
    Loaded({}, (root.path() + "/").toStdU16String());
    // Pictures from the folder do not by themselves make the gallery custom, so the test marks it
    // as changed before storing it.
    gallery.MarkGalleryChanged();
    const AnsiString stored = gallery.StoredText();
    EXPECT_NE(stored.find("{\\*\\listpicture{\\*\\shppict{\\pict"), AnsiString::npos);

    TGeneralOptions reloadedOptions;
    TListGallery reloaded(reloadedOptions);
    // The second gallery is given the stored text and no picture folder, so the 8 + 2 = 10
    // bulleted lists have to come out of that text.
    reloaded.Inputs.Setting = [stored] { return stored; };
    reloaded.Load(false);
    ASSERT_TRUE(reloaded.Custom());
    ASSERT_EQ(reloaded.KindList(lkSimpleBulleted).size(), 10u);
    // At 15 twips to the pixel, 40 pixels are 600 twips and 16 pixels are 240.
    const int32_t widths[] = {600, 240};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TListLevel &level = reloaded.List(reloaded.Lists()[8 + i]).Levels[0];
        ASSERT_NE(level.PictureBullet, kNoHandle);
        const TShape *shape = reloaded.Document().Shape(level.PictureBullet);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->Props.NaturalWidth, widths[i]);
        EXPECT_EQ(level.ParFormat.FirstIndent,
                  Level0(gallery.Lists()[8 + i]).ParFormat.FirstIndent);
    }
    // The lists without pictures name none.
    EXPECT_EQ(reloaded.List(reloaded.Lists()[0]).Levels[0].PictureBullet, kNoHandle);
}

TEST_F(ListGalleryTest, DefaultsBeyondTheirKindAreReset)
{
    // The defaults are set before loading, because loading checks them against the size of their
    // kind. There are 7 numbered lists, so 12 is out of range and becomes 0; there are 8 bulleted
    // ones, so 7 is the last valid index and stays.
    options.DefNumList = 12;
    options.DefBulList = 7;
    Loaded();
    EXPECT_EQ(gallery.DefaultIndex(lkSimpleNumbered), 0);
    EXPECT_EQ(gallery.DefaultIndex(lkSimpleBulleted), 7);
}

TEST_F(ListGalleryTest, AStoredGalleryIsOneLineAndReadsBackInItsOrder)
{
    Loaded();
    const ObjectHandle third = gallery.KindList(lkSimpleBulleted)[2];
    // The list goes from index 2 to index 1 of its kind, and SetDefault then makes 1 the default
    // index.
    ASSERT_TRUE(gallery.Move(third, -1));
    gallery.SetDefault(third);
    const WideString movedText = Level0(third).LevelText;
    EXPECT_TRUE(gallery.Custom());
    const AnsiString stored = gallery.StoredText();
    EXPECT_EQ(stored.find_first_of("\r\n"), AnsiString::npos);

    TGeneralOptions reloadedOptions;
    // The default goes across in the options, as an index within its kind, and not by handle.
    reloadedOptions.DefBulList = gallery.DefaultIndex(lkSimpleBulleted);
    TListGallery reloaded(reloadedOptions);
    reloaded.Inputs.Setting = [stored] { return stored; };
    reloaded.Load(false);
    EXPECT_TRUE(reloaded.Custom());
    ASSERT_EQ(reloaded.Lists().size(), 20u);
    EXPECT_EQ(reloaded.List(reloaded.KindList(0)[1]).Levels[0].LevelText, movedText);
    EXPECT_EQ(reloaded.DefaultList(0), reloaded.KindList(0)[1]);
    // The lists are compared by position and content, since the handles of one gallery mean
    // nothing in another.
    for (size_t i = 0; i < 20; ++i)
        EXPECT_TRUE(
            AutoListsEqual(reloaded.List(reloaded.Lists()[i]), gallery.List(gallery.Lists()[i]), 0))
            << i;
}

TEST_F(ListGalleryTest, AnUnusableStoredGalleryGivesTheBuiltInOne)
{
    // A gallery of the two simple kinds only, and text that is no RTF.
    for (const AnsiString &setting :
         {AnsiString("{\\rtf1{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23"
                     "{\\leveltext\\'01\\'b7;}}\\listid1}{\\list\\listsimple{\\listlevel"
                     "\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid2}}{\\*\\listoverridetable"
                     "{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}}"),
          AnsiString("no rtf at all")}) {
        SCOPED_TRACE(setting);
        TGeneralOptions other;
        // Index 3 would be valid among the 7 built-in numbered lists. It still has to become 0,
        // because falling back to the built-in gallery resets the defaults as well.
        other.DefNumList = 3;
        TListGallery reloaded(other);
        reloaded.Inputs.Setting = [setting] { return setting; };
        reloaded.Load(false);
        EXPECT_EQ(reloaded.Lists().size(), 20u);
        EXPECT_EQ(reloaded.DefaultIndex(lkSimpleNumbered), 0);
        EXPECT_FALSE(reloaded.Custom());
    }
}

TEST_F(ListGalleryTest, DeletingKeepsTheDefaultOnItsList)
{
    Loaded();
    // This keeps the handles in their original order, so the indices below go on naming the same
    // lists after deletions.
    const std::vector<ObjectHandle> numbered = gallery.KindList(lkSimpleNumbered);
    gallery.SetDefault(numbered[3]);
    const std::optional<WideString> refusal = gallery.DeleteRefusal(numbered[3]);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, u"The selected list cannot be deleted because it is the default simple "
                        u"numbered list in the List Gallery.");
    EXPECT_FALSE(gallery.DeleteRefusal(numbered[2]));

    // Delete returns the list to highlight next, here the one that moves into the gap. The default
    // index drops from 3 to 2 so that it still names the same list.
    EXPECT_EQ(gallery.Delete(numbered[2]), numbered[3]);
    EXPECT_EQ(gallery.DefaultList(lkSimpleNumbered), numbered[3]);
    EXPECT_EQ(gallery.DefaultIndex(lkSimpleNumbered), 2);
    EXPECT_EQ(gallery.Lists().size(), 19u);
    // The last entry of a kind hands the highlight back to the one before it.
    EXPECT_EQ(gallery.Delete(numbered[6]), numbered[5]);
    EXPECT_TRUE(gallery.Custom());
}

TEST_F(ListGalleryTest, MovingExchangesNeighboursOfOneKindAndTheDefaultFollows)
{
    Loaded();
    const std::vector<ObjectHandle> outline = gallery.KindList(lkOutline);
    // The entry before the first outline is a numbered list, and a move does not cross into
    // another kind.
    EXPECT_FALSE(gallery.Move(outline[0], -1));
    EXPECT_FALSE(gallery.Move(outline[4], 1));
    ASSERT_TRUE(gallery.Move(outline[0], 1));
    EXPECT_EQ(gallery.KindList(lkOutline)[0], outline[1]);
    EXPECT_EQ(gallery.KindList(lkOutline)[1], outline[0]);
    EXPECT_EQ(gallery.Lists()[15], outline[1]);
    EXPECT_EQ(gallery.Lists()[16], outline[0]);
    // The default is stored as an index, so the exchange has to change it from 0 to 1 for it to
    // stay on the same list.
    EXPECT_EQ(gallery.DefaultList(lkOutline), outline[0]);
    EXPECT_EQ(gallery.DefaultIndex(lkOutline), 1);
    ASSERT_TRUE(gallery.Move(outline[0], -1));
    EXPECT_EQ(gallery.KindList(lkOutline), outline);
    EXPECT_EQ(gallery.DefaultIndex(lkOutline), 0);
}

TEST_F(ListGalleryTest, AddedListsGoAfterTheirKindAndRestoringDropsEveryChange)
{
    Loaded();
    auto numbered = CopyAutoList(gallery.List(gallery.KindList(lkSimpleNumbered)[0]));
    // The answer is an index in the whole gallery, 8 for the first numbered list, or -1 when no
    // entry is identical. A different start number is enough to make a list differ.
    EXPECT_EQ(gallery.FindIdenticalGalleryList(*numbered), 8);
    numbered->Levels[0].StartNumber = 5;
    EXPECT_EQ(gallery.FindIdenticalGalleryList(*numbered), -1);
    const ObjectHandle added = gallery.AddListToGallery(std::move(numbered));
    // The new list goes in at 8 + 7 = 15, after the last numbered one, and pushes the first
    // outline from 15 to 16.
    EXPECT_EQ(gallery.Lists()[15], added);
    EXPECT_EQ(gallery.KindList(lkSimpleNumbered).back(), added);
    EXPECT_EQ(gallery.LastGalleryIndexOfKind(lkSimpleBulleted), 7);
    EXPECT_EQ(gallery.FirstGalleryIndexOfKind(lkOutline), 16);
    // The added list is made the default so that Restore has to drop a default along with its
    // list.
    gallery.SetDefault(added);

    gallery.Restore();
    EXPECT_EQ(gallery.Lists().size(), 20u);
    EXPECT_EQ(gallery.DefaultIndex(lkSimpleNumbered), 0);
    EXPECT_FALSE(gallery.Custom());
}

} // namespace
