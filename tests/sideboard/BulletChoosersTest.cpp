// The bullet choosers: a chosen symbol or picture becomes the level's bullet, where the
// picture chooser starts, and the sizes the picture-size dialog offers and stores.
#include "sideboard/lists/BulletChoosers.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "forms/TValEdit.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/lists/TBulPicSizeForm.h"
#include "sideboard/lists/TListForm.h"
#include "tests/sideboard/GalleryFixture.h"
#include "tests/support/GuiApp.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The user's answers to the choosers' dialogs.
class ScriptedChoosers : public BulletChooserDialogs
{
public:
    bool SymbolsAvailable() const override { return true; }
    bool FontsAvailable() const override { return true; }
    // Records the face and symbol offered before changing anything, then answers with the scripted
    // symbol. Zero stands for Cancel, in which case the caller's face stays as it was.
    char16_t ChooseSymbol(WideString &face, char16_t start) override
    {
        shownFace = face;
        shownStart = start;
        if (symbol != 0)
            face = chosenFace;
        return symbol;
    }
    bool ChooseFont(TCharAttrs &) override { return false; }
    // An empty picture stands for Cancel. The offered name and folder are recorded first, because
    // fileName is then overwritten with the answer and the starting point would be lost.
    bool ChoosePicture(WideString &fileName, const WideString &folder, int32_t &fileType) override
    {
        shownFile = fileName;
        shownFolder = folder;
        if (picture.empty())
            return false;
        fileName = picture;
        fileType = 7;
        return true;
    }

    char16_t symbol = 0;
    WideString chosenFace;
    WideString picture;
    WideString shownFace, shownFile, shownFolder;
    char16_t shownStart = 0;
};

class BulletChoosersTest : public GalleryFixture
{
protected:
    BulletChoosersTest() { doc = NewDocumentWithoutWindow(); }

    // Writes a real image file of the given pixel size into the temporary folder, because the code
    // under test has to load it and derives the shape's size from its pixels.
    WideString Png(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.path() + "/" + name;
        image.save(path);
        return path.toStdU16String();
    }
    // Gives a level with a middle dot in the Symbol font. The label format is cleared before the
    // font is set; in the other order the font would be lost. The size stays unset, which the
    // picture-size form shows as variable.
    TListLevel BulletLevel() const
    {
        TListLevel level;
        ClearCharAttrs(level.LabelFormat);
        level.NumberFormat = nfFirstBullet;
        level.LevelText = u"\u00B7";
        level.LabelFormat[caFont] = int32_t(FontManager().SymbolFont());
        return level;
    }

    QTemporaryDir dir;
    std::unique_ptr<TDoc> doc;
    ScriptedChoosers choosers;
    // Refers to choosers, so it must be declared after it: members are destroyed in reverse order,
    // and the installation ends while the object still exists.
    ScopedService<BulletChooserDialogs> installed{BulletChooserDialogsSlot(), choosers};
};

TEST_F(BulletChoosersTest, AChosenSymbolReplacesTheTextTheFaceAndAnyPicture)
{
    TListLevel level = BulletLevel();
    // The number is an arbitrary handle that need not name a shape; it serves to show that Cancel
    // keeps it and a chosen symbol clears it.
    level.PictureBullet = 3;
    choosers.symbol = 0; // Cancel
    EXPECT_FALSE(ChooseBulletSymbol(level));
    EXPECT_EQ(choosers.shownFace, u"Symbol");
    EXPECT_EQ(choosers.shownStart, u'\u00B7');
    EXPECT_EQ(level.PictureBullet, 3) << "a cancelled choice leaves the level";

    // 0x76 is the letter "v", which is what the level's text must hold afterwards.
    choosers.symbol = 0x76;
    choosers.chosenFace = u"Wingdings";
    ASSERT_TRUE(ChooseBulletSymbol(level));
    EXPECT_EQ(level.LevelText, u"v");
    EXPECT_EQ(FontManager().Font(level.LabelFormat[caFont])->name, u"Wingdings");
    EXPECT_EQ(level.PictureBullet, kNoHandle);

    // Without a face or a text the chooser starts on the interface face and a space.
    TListLevel empty;
    choosers.symbol = 0;
    ChooseBulletSymbol(empty);
    EXPECT_EQ(choosers.shownFace, u"Arial");
    EXPECT_EQ(choosers.shownStart, u' ');
}

TEST_F(BulletChoosersTest, ThePictureChooserStartsAtTheLastPictureElseTheBulletsFolder)
{
    const WideString last = Png("last.png", 8, 8);
    // The root ends with a slash because the subfolder is appended to it as plain text.
    const WideString root = (dir.path() + "/clips/").toStdU16String();
    const WideString bullets = root + u"Images/Bullets/";
    ASSERT_TRUE(QDir(dir.path()).mkpath("clips/Images/Bullets"));
    struct Case
    {
        const char *name;
        WideString lastPicture;
        bool folderHoldsFiles;
        // The two results exclude each other: a last picture that still exists gives a file and no
        // folder, otherwise the file is empty and the folder is given if it holds something to
        // choose.
        WideString file, folder;
    } cases[] = {
        {"the last picture exists", last, true, last, u""},
        {"the last picture is gone", last + u"x", true, u"", bullets},
        {"nothing chosen yet", u"", true, u"", bullets},
        {"an empty bullets folder", u"", false, u"", u""},
    };
    for (const Case &c : cases) {
        // Each row creates or removes this one file, so the folder's state does not carry over
        // from the row before. The last row needs the folder to exist but be empty.
        const QString inFolder = QString::fromStdU16String(bullets) + "b.png";
        if (c.folderHoldsFiles)
            QImage(4, 4, QImage::Format_RGB32).save(inFolder);
        else
            QFile::remove(inFolder);
        const TBulletPictureStart start = BulletPictureStart(c.lastPicture, root);
        EXPECT_EQ(start.FileName, c.file) << c.name;
        EXPECT_EQ(start.Folder, c.folder) << c.name;
    }
    EXPECT_EQ(BulletPictureStart(u"", u"").Folder, u"") << "no clip library";
}

TEST_F(BulletChoosersTest, AChosenPictureBecomesAShapeOfTheDocumentAndIsRemembered)
{
    TGeneralOptions &options = GetOptionsHolder().General;
    // The options outlive the test, so the remembered picture is kept here and put back at the
    // end.
    const WideString keptLast = options.LastBulPic;
    TListLevel level = BulletLevel();
    choosers.picture.clear();
    EXPECT_FALSE(ChooseBulletPicture(level, *doc));
    EXPECT_EQ(level.PictureBullet, kNoHandle);

    const WideString star = Png("star.png", 30, 20);
    choosers.picture = star;
    ASSERT_TRUE(ChooseBulletPicture(level, *doc));
    EXPECT_EQ(options.LastBulPic, choosers.picture);
    const TShape *shape = doc->Shape(level.PictureBullet);
    ASSERT_NE(shape, nullptr);
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so the width of 30 pixels becomes 450.
    EXPECT_EQ(shape->Props.NaturalWidth, 30 * 15);
    EXPECT_EQ(level.LevelText, u"\u00B7") << "the symbol stays for readers without pictures";

    // The next choice starts at it; a file that is no picture leaves the level alone.
    QFile broken(dir.path() + "/broken.png");
    // The file exists and can be opened, so the choice gets past the dialog and fails on the
    // contents alone.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    choosers.picture = broken.fileName().toStdU16String();
    const ObjectHandle kept = level.PictureBullet;
    EXPECT_FALSE(ChooseBulletPicture(level, *doc));
    // The dialog was offered the star, which the earlier successful choice had stored as the last
    // picture.
    EXPECT_EQ(choosers.shownFile, star);
    EXPECT_EQ(level.PictureBullet, kept);
    options.LastBulPic = keptLast;
}

TEST(BulletPictureSizeTest, TheOfferedSizeIsTheSmallestWhoseFontReachesThePicture)
{
    // A font of n half-points is n * 2 / 3 pixels high (96 dpi, no leading).
    const auto fontHeight = [](int32_t halfPoints) { return halfPoints * 2 / 3; };
    struct Case
    {
        // Fifteen twips make one pixel here, so 600 stands for a picture 40 pixels high.
        int32_t pictureTwips;
        int32_t points;
    } cases[] = {
        {600, 36},         // 40 pixels: 85 % of 36 points is 61 half-points, 40 pixels
        {15, 2},           // one pixel: the smallest size
        {0, 2},            // no picture height at all
        {15 * 4000, 2000}, // beyond every font: the picture's height in points, at most 2000
    };
    // For the first row, 85 % of 72 half-points is 61.2, cut to 61, and 61 * 2 / 3 gives 40
    // pixels. At 35 points it would be 59 half-points and 39 pixels, one too few.
    for (const Case &c : cases)
        EXPECT_EQ(ProposedBulletPictureSize(c.pictureTwips, fontHeight), c.points)
            << c.pictureTwips;
    // A font height of zero never reaches the picture, so the size comes from the picture itself:
    // 2000 pixels * 72 / 96 = 1500 points. The 4000 pixels of the last row would give 3000 and are
    // held at 2000.
    EXPECT_EQ(ProposedBulletPictureSize(15 * 2000, [](int32_t) { return 0; }), 1500)
        << "2000 pixels are 1500 points";
    // With a variable size the number passed in is ignored and the attribute stays unset; a fixed
    // size is stored in half-points, so 12 points become 24.
    EXPECT_EQ(BulletPictureSizeAttr(false, 12), kUnsetCharAttr);
    EXPECT_EQ(BulletPictureSizeAttr(true, 12), 24);
}

TEST_F(BulletChoosersTest, ThePictureSizeFormShowsAndStoresVariableOrFixed)
{
    auto list = NewAutoList();
    list->SingleLevel = 1;
    list->Levels[0] = BulletLevel();
    // The picture has to be in place before the form is built, since the size the form proposes is
    // derived from it.
    ASSERT_TRUE(SetBulletPicture(list->Levels[0], *doc, Png("p.png", 20, 20), 7));
    {
        // The level has no size of its own, so the form opens on the variable choice. The edit is
        // disabled but already holds the proposal, ready for when the user switches to a fixed
        // size.
        TBulPicSizeForm form(*list, 0, *doc, 2);
        EXPECT_TRUE(form.VarBtn->isChecked());
        EXPECT_FALSE(form.SizeEdt->isEnabled());
        EXPECT_GE(form.SizeEdt->Value(), 2) << "a size is proposed";
        EXPECT_EQ(form.ChosenAttr(), kUnsetCharAttr);
        form.FixedBtn->click();
        EXPECT_TRUE(form.SizeEdt->isEnabled());
        // The edit works in points and the attribute in half-points, hence 28 for 14.
        form.SizeEdt->SetValue(14);
        EXPECT_EQ(form.ChosenAttr(), 28);
    }
    // A stored size of 24 half-points makes the next form open as fixed, showing 12 points.
    list->Levels[0].LabelFormat[caSize] = 24;
    TBulPicSizeForm fixed(*list, 0, *doc, 2);
    EXPECT_TRUE(fixed.FixedBtn->isChecked());
    EXPECT_EQ(fixed.SizeEdt->Value(), 12);
    // Going back to variable gives up the size: the attribute is unset again although the level
    // still holds 24.
    fixed.VarBtn->click();
    EXPECT_EQ(fixed.ChosenAttr(), kUnsetCharAttr);
}

TEST_F(BulletChoosersTest, TheDialogsBulletButtonsRunTheChoosersThatAreInstalled)
{
    EnsureGuiApp();
    gallery.Load(true);
    std::unique_ptr<TAutoList> bullets = CopyAutoList(gallery.List(gallery.Lists()[0]));
    TListFormInput input;
    // The input holds a plain pointer, so the copied list must outlive every form built from this
    // input.
    input.List = bullets.get();
    input.Flags = lfShowGallery;
    // Install hands back the previous choosers, which are kept so that they can be reinstalled.
    // With nothing installed the symbol and font buttons are disabled, while the picture button
    // stays available.
    BulletChooserDialogs *installedChoosers = BulletChooserDialogsSlot().Install(nullptr);
    {
        TListForm form(gallery, *doc, input, u"List");
        EXPECT_FALSE(form.BulSymbolBtn->isEnabled());
        EXPECT_EQ(form.BulSymbolBtn->toolTip(), "Not available");
        EXPECT_FALSE(form.BulFntBtn->isEnabled());
        EXPECT_TRUE(form.BulPicBtn->isEnabled());
        EXPECT_FALSE(form.BulPicSizeBtn->isEnabled()) << "no picture bullet";
        EXPECT_EQ(form.TabCtrl2->count(), 1) << "no other style has a list";
    }
    // Reinstalled before the second form is constructed, because the state of its buttons is
    // checked straight after construction.
    BulletChooserDialogsSlot().Install(installedChoosers);

    TListForm form(gallery, *doc, input, u"List");
    EXPECT_TRUE(form.BulSymbolBtn->isEnabled());
    EXPECT_TRUE(form.BulFntBtn->isEnabled());
    choosers.symbol = u'v';
    choosers.chosenFace = u"Wingdings";
    // click() runs the button's handler before it returns, so the scripted answer must be set
    // beforehand and the model can be read on the next line.
    form.BulSymbolBtn->click();
    EXPECT_EQ(form.Model().Level().LevelText, u"v");
    choosers.picture = Png("bullet.png", 10, 10);
    form.BulPicBtn->click();
    EXPECT_NE(form.Model().Level().PictureBullet, kNoHandle);
    EXPECT_TRUE(form.BulPicSizeBtn->isEnabled());
    EXPECT_FALSE(form.BulFntBtn->isEnabled()) << "a picture bullet has no font";
    // The result's list is looked up in the document passed to the form, since a picture bullet is
    // a handle that has meaning in the document holding the shape.
    TListFormResult result = form.Model().Result();
    ASSERT_NE(result.List, nullptr);
    EXPECT_NE(doc->Shape(result.List->Levels[0].PictureBullet), nullptr)
        << "the picture belongs to the dialog's document";

    // Another style's list gives the style-controlled tab.
    const ObjectHandle shared = doc->AddList(CopyAutoList(gallery.List(gallery.Lists()[9])));
    input.EditingStyle = true;
    // One list belonging to another style is enough to raise the tab count from one to two.
    input.StyleLists = {shared};
    TListForm styled(gallery, *doc, input, u"List");
    EXPECT_EQ(styled.TabCtrl2->count(), 2);
    EXPECT_TRUE(styled.StyleHintLbl->isHidden()) << "a simple list has one level";
    // The list kind serves directly as the tab index. Moving to outline lists brings up the hint
    // that a simple list, with its single level, does not need.
    styled.TabCtrl1->setCurrentIndex(lkOutline);
    EXPECT_FALSE(styled.StyleHintLbl->isHidden()) << "the style needs its outline level";

    // A nine-level list does not fit the preview box: the box offers its full preview.
    QImage box(styled.PreviewPntBx->size(), QImage::Format_RGB32);
    // Rendering into an image makes the box paint without being shown on screen; the layout
    // checked below is read after that painting.
    styled.PreviewPntBx->render(&box);
    EXPECT_EQ(styled.PreviewLayout().Truncated, 1);
    EXPECT_GT(styled.PreviewLayout().FullHeight, styled.PreviewPntBx->height());
}

} // namespace
