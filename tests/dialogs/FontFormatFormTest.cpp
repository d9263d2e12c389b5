// The Font Format dialog as a window: it opens on the record and hands back what the
// controls made of it, Cancel hands back nothing, unset mode shows grey boxes and blank
// edits, and the sample is painted centred in real fonts.
#include "dialogs/format/FontPreview.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/TFontFormatForm.h"
#include "dialogs/format/UnderlineStyleBox.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/fonts/TFontManager.h"
#include "tests/dialogs/DocumentServicesFixture.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds on the document services fixture because both Arial() and the form look fonts up in the
// font manager.
class FontFormatFormTest : public DocumentServicesFixture
{
protected:
    // The record starts from the defaults, so each attribute has a value and no control opens
    // blank or grey. Size is held in half-points, so 24 appears in the size edit as "12".
    static TCharAttrs Arial()
    {
        TCharAttrs attrs;
        SetDefaultCharAttrs(attrs);
        attrs[caFont] = FontManager().ArialFont();
        attrs[caSize] = 24;
        return attrs;
    }
};

// Call this before ShowFontFormatDialog: that call returns only once the form is closed, so the
// answer has to be waiting for the form when it appears.
void WhenShown(std::function<void(TFontFormatForm &)> answer)
{
    WhenModalShown<TFontFormatForm>(std::move(answer));
}

TEST_F(FontFormatFormTest, OkHandsBackTheControlsRecordAndCancelNothing)
{
    TCharAttrs attrs = Arial();
    // A real language goes in so that the check after OK can tell a cleared language from one that
    // was never set.
    attrs[caLanguage] = 0x409;
    WhenShown([](TFontFormatForm &form) {
        EXPECT_EQ(form.FontEdt->text(), QStringLiteral("Arial"));
        EXPECT_EQ(form.FontSizeEdt->text(), QStringLiteral("12"));
        form.Checks[int(TFontCheck::Bold)]->click();
        form.Checks[int(TFontCheck::DoubleStrikeout)]->click();
        form.IntervalTypeCmbBx->setCurrentIndex(2);
        // In Qt, setCurrentIndex from code emits currentIndexChanged but not activated, which
        // stands for a user's choice. The test therefore raises activated itself, and the interval
        // edit then reads "-1 pt".
        form.IntervalTypeCmbBx->activated(2);
        EXPECT_EQ(form.IntervalValUpDnEdt->text().toStdU16String(), u"-1 pt");
        PressOk(form);
    });
    ASSERT_TRUE(ShowFontFormatDialog(attrs, 0, 9000));
    EXPECT_EQ(attrs[caBold], 1);
    EXPECT_EQ(attrs[caDoubleStrike], 1);
    // Spacing is stored in twentieths of a point, so the "-1 pt" seen in the edit comes back as
    // -20.
    EXPECT_EQ(attrs[caSpacing], -20);
    EXPECT_EQ(attrs[caLanguage], kUnsetCharAttr);

    // Italic is clicked before Cancel, so the form's record differs from the caller's by the time
    // it closes. Comparing with this copy proves that the click stayed inside the form.
    const TCharAttrs before = attrs;
    WhenShown([](TFontFormatForm &form) {
        form.Checks[int(TFontCheck::Italic)]->click();
        form.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ShowFontFormatDialog(attrs, 0, 9000));
    EXPECT_TRUE(CharAttrsEqual(attrs, before));
}

TEST_F(FontFormatFormTest, UnsetModeOpensBlankAndReturnsTheRecordUnchanged)
{
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    WhenShown([](TFontFormatForm &form) {
        EXPECT_TRUE(form.FontEdt->text().isEmpty());
        EXPECT_TRUE(form.FontSizeEdt->text().isEmpty());
        EXPECT_TRUE(form.CharScaleUpDnEdt->text().isEmpty());
        EXPECT_EQ(form.IntervalTypeCmbBx->currentIndex(), -1);
        EXPECT_EQ(form.UStyleCmbBx->Kind(), kUnsetCharAttr);
        for (QCheckBox *box : form.Checks)
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
        EXPECT_EQ(form.KernChkBx->checkState(), Qt::PartiallyChecked);
        // Unset mode keeps the colour box usable although no underline kind is chosen, so a colour
        // can be set on its own.
        EXPECT_TRUE(form.UColorCmbBx->isEnabled());
        PressOk(form);
    });
    ASSERT_TRUE(ShowFontFormatDialog(attrs, ffUnsetMode, 9100));
    TCharAttrs unset;
    ClearCharAttrs(unset);
    EXPECT_TRUE(CharAttrsEqual(attrs, unset));
}

// The ink's bounding box, the one-pixel frame left out.
QRect InkBounds(const QImage &image, QRgb background)
{
    // A default QRect is null, and uniting it with a pixel's rectangle gives that rectangle. An
    // image without ink therefore returns an empty result, which the caller must test before using
    // the edges.
    QRect bounds;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(FontFormatFormTest, TheSampleIsPaintedCentred)
{
    const QSize size(420, 70);
    for (int32_t halfPoints : {16, 40}) {
        SCOPED_TRACE(halfPoints);
        TCharAttrs attrs = Arial();
        attrs[caSize] = halfPoints;
        const QImage image = PaintFontPreview(attrs, u"Sample", size, Qt::white);
        EXPECT_EQ(image.pixel(0, 0), QColor(Qt::black).rgb()) << "framed";
        const QRect ink = InkBounds(image, QColor(Qt::white).rgb());
        ASSERT_FALSE(ink.isEmpty());
        const int leftRoom = ink.left();
        // QRect::right() is the last column inside the rectangle, hence the -1. Ink from column
        // 100 to 319 in a width of 420 leaves 100 on the left and 419 - 319 = 100 on the right.
        const int rightRoom = size.width() - 1 - ink.right();
        EXPECT_NEAR(leftRoom, rightRoom, 3) << "horizontally centred";
        EXPECT_GT(ink.top(), 1) << "the line stays inside";
        EXPECT_LT(ink.bottom(), size.height() - 2);
    }
}

TEST_F(FontFormatFormTest, TheSampleTextComesFromTheCallerTheSelectionOrTheFont)
{
    // The rows follow the order of preference: the caller's text, then the trimmed selection, then
    // the font's name, and "Preview" when all three are empty.
    const struct
    {
        std::u16string caller, selected, font, expected;
    } cases[] = {
        {u"Mine", u"word", u"Arial", u"Mine"},
        {u"", u"  two words ", u"Arial", u"two words"},
        {u"", u"   ", u"Arial", u"Arial"},
        {u"", u"", u"", u"Preview"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseFontPreviewText(c.caller, c.selected, c.font), c.expected);
    EXPECT_EQ(FontPreviewLine(u"a b"),
              u"_______\u00A0\u00A0\u00A0a\u00A0b\u00A0\u00A0\u00A0_______");
}

TEST_F(FontFormatFormTest, TheCallersSampleTextServesOneShowing)
{
    SetFontPreviewText(u"Once");
    const TCharAttrs attrs = Arial();
    {
        // The inner scope destroys the first form before the second is built. The second gets no
        // caller's text and falls back to its font's name.
        TFontFormatForm form(attrs, 0, 0);
        EXPECT_EQ(form.PreviewText(), u"Once");
    }
    TFontFormatForm next(attrs, 0, 0);
    EXPECT_EQ(next.PreviewText(), u"Arial");
}

} // namespace
