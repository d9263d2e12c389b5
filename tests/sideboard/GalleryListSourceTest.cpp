// A single-level list moved below level 0 becomes an outline list of the gallery: the
// first one that is all bulleted or all numbered as the old list's level, keeping its
// level 0 and taking its indents from the paragraph; one undo step brings the old list back.
#include "sideboard/lists/GalleryListSource.h"
#include "document/OperationRequests.h"
#include "document/TAutoList.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/lists/ListOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/settings/OptionRecords.h"
#include "sideboard/lists/TListGallery.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/files/FontRegistryEnvironment.h"

namespace {

class GalleryListSourceTest : public TextOpsTest
{
protected:
    GalleryListSourceTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterFormatOperationHandlers();
        RegisterListOperationHandlers();
        gallery.Load(true);
    }

    // One paragraph in a copy of the gallery's entry (in gallery order), at level 0.
    ObjectHandle ItemOf(size_t entry)
    {
        Par("item");
        const ObjectHandle list = doc->AddList(CopyAutoList(gallery.List(gallery.Lists()[entry])));
        TParAttrs &attrs = doc->ParagraphAt(0)->Attrs();
        attrs.List = list;
        attrs.ListLevel = 0;
        attrs.FirstIndent = -360;
        attrs.LeftIndent = 1080;
        return list;
    }
    void Demote()
    {
        TTextRange range{{0, 0}, {0, 2}};
        Perform(*doc, TFormatParagraphRelativeRequest{.Range = &range, .Kind = prListLevelDown});
    }

    TGeneralOptions options;
    TListGallery gallery{options};
    TGalleryListSource source{gallery};
};

TEST_F(GalleryListSourceTest, ASingleLevelListMovedDownBecomesTheGallerysOutlineOfItsSort)
{
    ScopedService<ListGallerySource> installed(ListGallerySourceSlot(), source);
    struct Case
    {
        const char *name;
        size_t entry;   // the single-level list, in gallery order
        size_t outline; // the outline list it becomes
    } cases[] = {{"bullets", 2, 17}, {"numbers", 9, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        const ObjectHandle list = ItemOf(c.entry);
        const TListLevel oldLevel = doc->List(list)->Levels[0];
        Demote();
        const TAutoList &now = *doc->List(list);
        const TAutoList &outline = gallery.List(gallery.Lists()[c.outline]);
        EXPECT_EQ(now.SingleLevel, 0);
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().ListLevel, 1);
        EXPECT_EQ(now.Levels[0].LevelText, oldLevel.LevelText);
        for (int32_t level = 1; level < kListLevelCount; ++level) {
            EXPECT_EQ(now.Levels[level].LevelText, outline.Levels[level].LevelText) << level;
            EXPECT_EQ(now.Levels[level].ParFormat.FirstIndent, -360);
            EXPECT_EQ(now.Levels[level].ParFormat.LeftIndent, 1080 + 360 * level);
        }
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().LeftIndent, 1440);
        Undo();
        EXPECT_EQ(doc->List(list)->SingleLevel, 1);
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().ListLevel, 0);
    }
}

// A typed number takes the default numbered list when it fits, else the first numbered
// list of its format and label, else the first of its format, else the default.
TEST_F(GalleryListSourceTest, ATypedNumberTakesTheNearestNumberedListOfTheGallery)
{
    struct Case
    {
        const char *name;
        TNumberFormat format;
        WideString typed;
        TNumberFormat takenFormat;
        WideString takenText;
    };
    const WideString dot{u'\0', u'.'}, parenthesis{u'\0', u')'};
    const Case cases[] = {
        {"the default fits", nfDecimal, dot, nfDecimal, dot},
        {"format and label", nfDecimal, parenthesis, nfDecimal, parenthesis},
        {"the first with both", nfLowerLetter, dot, nfLowerLetter, dot},
        {"the format alone", nfLowerLetter, WideString{u'(', u'\0', u')'}, nfLowerLetter,
         parenthesis},
        {"no list of the format", nfDecimalLeadingZero, dot, nfDecimal, dot},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TAutoList> list = source.NumberedListLike(c.format, c.typed, *doc);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->SingleLevel);
        EXPECT_EQ(list->Levels[0].NumberFormat, c.takenFormat);
        EXPECT_EQ(list->Levels[0].LevelText, c.takenText);
    }
    const std::unique_ptr<TAutoList> bullets = source.DefaultBulletedList(*doc);
    ASSERT_NE(bullets, nullptr);
    EXPECT_TRUE(AutoListsEqual(*bullets, gallery.List(gallery.DefaultList(lkSimpleBulleted)), 0));
}

TEST_F(GalleryListSourceTest, WithoutTheGalleryASingleLevelListKeepsItsLevel)
{
    const ObjectHandle list = ItemOf(0);
    Demote();
    EXPECT_EQ(doc->List(list)->SingleLevel, 1);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().ListLevel, 0);
}

} // namespace
