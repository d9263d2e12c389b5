// The Paragraph Borders & Shading dialog as a window: its preview painted from a real
// document with the hit bands on the drawn lines, clicks on a band setting and removing a
// line, OK storing nothing for untouched mixed borders, and the spacing dialog's range.
#include "dialogs/format/BordersDialogs.h"
#include "dialogs/format/TBorderForm.h"
#include "document/TParAttrs.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "tests/dialogs/DocumentServicesFixture.h"
#include "tests/support/WhenModalShown.h"

#include <QTimer>

namespace {

using BordersDialogTest = DocumentServicesFixture;

// Interns a reset set, so the form opens on a definite set without lines. That differs from
// kUnsetParWord, which stands for mixed borders in the test further down.
int32_t NoBorders()
{
    TBorderSet set;
    ResetBorderSet(set);
    return InternBorderSet(set);
}

// Pixels of the band darker than the background.
int Ink(const QImage &image, const QRect &band)
{
    int dark = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence <=. The
    // contains check skips any part of a band beyond the image, where QImage::pixel must not be
    // called.
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

TEST_F(BordersDialogTest, TheBandsLieOnTheDrawnLines)
{
    TBorderForm form(NoBorders(), kUnsetParAttr, false);
    // A copy, not a reference: Rebuild paints a new picture, and the count below needs the one
    // without lines.
    const QImage empty = form.Picture().Image;
    form.Model().Quick(qbAll);
    form.Rebuild();
    const BordersPicture &all = form.Picture();
    EXPECT_LT(all.Bands[bsLeft].center().x(), all.Bands[bsRight].center().x());
    EXPECT_LT(all.Bands[bsTop].center().y(), all.Bands[bsBetween].center().y());
    EXPECT_LT(all.Bands[bsBetween].center().y(), all.Bands[bsBottom].center().y());
    // Ink already in the empty picture is subtracted, so only the drawn line counts. The gain must
    // exceed half the band's width: a band 100 pixels wide needs at least 51 more dark ones.
    for (int line = 0; line < kBorderSetLineCount; ++line)
        EXPECT_GT(Ink(all.Image, all.Bands[size_t(line)]),
                  Ink(empty, all.Bands[size_t(line)]) + all.Bands[size_t(line)].width() / 2)
            << "line " << line;
}

TEST_F(BordersDialogTest, TwoClicksOnALineSetThenRemoveIt)
{
    TBorderForm form(NoBorders(), kUnsetParAttr, false);
    // Both clicks use this one point, so the band must still cover it after the first line is
    // drawn. Rebuild is not called here, so ClickPreview itself has to refresh the picture checked
    // below.
    const QPoint top = form.Picture().Bands[bsTop].center();
    form.ClickPreview(top, 0);
    EXPECT_EQ(form.Model().Line(bsTop).Type, kSingleBorderLine);
    EXPECT_GT(Ink(form.Picture().Image, form.Picture().Bands[bsTop]), 0);
    form.ClickPreview(top, 0);
    EXPECT_EQ(form.Model().Line(bsTop).Type, kNoBorderLine);
    EXPECT_EQ(form.Model().Line(bsLeft).Type, kNoBorderLine) << "only the clicked line";
}

TEST_F(BordersDialogTest, MixedBordersLeftAloneStoreNothingButShading)
{
    int32_t set = kUnsetParWord;
    int32_t shading = kUnsetParAttr;
    // Set up before the call, because the dialog is modal and returns only once it has been
    // closed.
    WhenModalShown<TBorderForm>([](TBorderForm &form) { PressOk(form); });
    EXPECT_FALSE(ShowBordersDialog(set, shading, true));
    WhenModalShown<TBorderForm>([](TBorderForm &form) {
        form.Model().SetShading(0xC0C0C0);
        PressOk(form);
    });
    ASSERT_TRUE(ShowBordersDialog(set, shading, true));
    EXPECT_EQ(set, kUnsetParWord);
    EXPECT_EQ(shading, 0xC0C0C0);
}

TEST_F(BordersDialogTest, SpacingAbove31PointsIsRefused)
{
    // The values are twentieths of a point: 40 shows as "2 pt", and 31 pt comes back as 620.
    int32_t spacings[4] = {20, 40, 60, 80};
    WhenModalShown<TBorderSpaceForm>([](TBorderSpaceForm &form) {
        EXPECT_EQ(form.Edits[1]->text(), QStringLiteral("2 pt"));
        form.Edits[0]->setText(QStringLiteral("32"));
        PressOk(form);
        // The zero timer lets the event loop finish the refused OK before visibility is checked.
        // Passing the form as context drops the callback if the form is destroyed first.
        QTimer::singleShot(0, &form, [&form] {
            EXPECT_TRUE(form.isVisible()) << "32 pt keeps it open";
            form.Edits[0]->setText(QStringLiteral("31"));
            PressOk(form);
        });
    });
    ASSERT_TRUE(ShowBorderSpacingDialog(spacings));
    EXPECT_EQ(spacings[0], 620);
    EXPECT_EQ(spacings[3], 80);
}

} // namespace
