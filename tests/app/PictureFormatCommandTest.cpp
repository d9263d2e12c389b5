// Picture format on an opened document: the Picture dialog opens on the selected pictures;
// OK without a change makes no undo step, and a change reaches only the pictures whose
// properties it altered, as one step that undo takes back.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/TCommandManager.h"
#include "dialogs/format/TShpFormatForm.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/support/HexText.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QPushButton>

#include <string>

namespace {

std::string PictureGroup()
{
    const AnsiString png = TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes();
    return "{\\pict\\pngblip\\picwgoal600\\pichgoal300 " + HexText(png) + "}";
}

class PictureFormatCommandTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Two inline pictures, both selected.
    TDoc &OpenTwoPictures()
    {
        const std::string name = root_ + "/pictures.rtf";
        WriteFile(name, "{\\rtf1\\ansi ab" + PictureGroup() + "c" + PictureGroup() + "d\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        doc.Selection().SetRange(0, 0, 0, 6);
        return doc;
    }

private:
    ScriptedFileDialogs dialogs_;
};

TEST_F(PictureFormatCommandTest, OkWithoutAChangeMakesNoStep)
{
    TDoc &doc = OpenTwoPictures();
    ASSERT_TRUE(IsCommandEnabled(kCmdPictureFormat));
    const int32_t depth = doc.History().Index();
    bool shown = false;
    WhenModalShown<TShpFormatForm>([&](TShpFormatForm &form) {
        shown = true;
        EXPECT_EQ(form.windowTitle(), "Pictures (2)");
        form.OkBtn->click();
    });
    ExecuteCommand(kCmdPictureFormat);
    EXPECT_TRUE(shown);
    EXPECT_EQ(doc.History().Index(), depth);
}

TEST_F(PictureFormatCommandTest, OnlyChangedPicturesTakeTheirPropertiesInOneStep)
{
    TDoc &doc = OpenTwoPictures();
    // The second picture already fits the page: zooming both to fit changes the first only.
    doc.Shape(2)->Props.FitToTextWidth = true;
    const TShapeProps second = doc.Shape(2)->Props;
    const int32_t depth = doc.History().Index();
    WhenModalShown<TShpFormatForm>([](TShpFormatForm &form) {
        EXPECT_EQ(form.ZoomToFitChk->checkState(), Qt::PartiallyChecked) << "they differ";
        form.ZoomToFitChk->click();
        form.OkBtn->click();
    });
    ExecuteCommand(kCmdPictureFormat);
    EXPECT_TRUE(doc.Shape(1)->Props.FitToTextWidth);
    EXPECT_EQ(doc.Shape(2)->Props, second);
    EXPECT_EQ(doc.History().Index(), depth + 1);
    ExecuteCommand(kCmdUndo);
    EXPECT_FALSE(doc.Shape(1)->Props.FitToTextWidth);
}

TEST_F(PictureFormatCommandTest, CancelLeavesThePicturesAlone)
{
    TDoc &doc = OpenTwoPictures();
    const TShapeProps first = doc.Shape(1)->Props;
    WhenModalShown<TShpFormatForm>([](TShpFormatForm &form) {
        form.LockAspectChk->click();
        form.CancelBtn->click();
    });
    ExecuteCommand(kCmdPictureFormat);
    EXPECT_EQ(doc.Shape(1)->Props, first);
}

} // namespace
