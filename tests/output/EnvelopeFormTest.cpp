// The envelope dialog offscreen: its size box and sketch follow the edits, and the input checks
// name the missing address.
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include "foundation/MeasureUnits.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/OptionRecords.h"
#include "output/dialogs/TEnvelopeForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(EnvelopeFormTest, SizesFollowTheEditsAndMissingAddressesAreNamed)
{
    // Qt widgets need an application object before they are constructed, so this comes before the
    // form is built.
    EnsureGuiApp();
    std::vector<AnsiString> messages;
    // Answers each box with 1 and keeps its text in the order shown. The handler holds messages by
    // reference, so that vector is declared first and outlives the boxes.
    AnsweringMessageBox boxes([&](TMessageBoxModel &box) -> std::optional<int32_t> {
        messages.push_back(box.Text());
        return 1;
    });
    TEnvelopeOptions options;
    options.Width = 9360;
    options.Height = 5220;
    options.DA_Left = 4000;
    options.DA_Top = 5000;
    options.RA_Left = 1000;
    options.RA_Top = 1000;
    // The form goes on writing into the options it is given, as the Width check below shows, so
    // options is declared before it and must outlive it.
    TEnvelopeForm form(options, {});
    EXPECT_TRUE(form.SizeCmbBx->currentText().startsWith(QStringLiteral("6 3/4 Envelope")))
        << form.SizeCmbBx->currentText().toStdString();
    // No listed envelope measures 9000 x 5000, so after both edits the size box falls back to
    // "custom".
    form.WidthUpDnEdt->setValue(9000);
    form.HeightUpDnEdt->setValue(5000);
    EXPECT_EQ(form.SizeCmbBx->currentText(), QStringLiteral("custom"));
    EXPECT_EQ(options.Width, 9000) << "the form's values are the settings";
    // Shares are in hundredths of a percent, so 3000 is 30 %. The refused number does not leave
    // the old 5000 standing: the option ends at the limit, 4000.
    form.DelivAddrTopUpDnEdt->setValue(3000);
    EXPECT_EQ(options.DA_Top, 4000) << "below 40 % is refused";
    // The labels give the distance each share makes of the envelope.
    EXPECT_EQ(form.DelivAddrLeftLbl2->text().toStdString(),
              "of width (" + FormatMeasure(3600) + ")"); // 40 % of 9000
    // 1000 is 10 %, taken of the edited height: 5000 * 1000 / 10000 = 500.
    EXPECT_EQ(form.RetAddrTopLbl2->text().toStdString(), "of height (" + FormatMeasure(500) + ")");

    // Both address boxes are still empty here, and the delivery address is the one reported first.
    EXPECT_FALSE(form.ValidateEnvelopeInput());
    form.DelivAddrMemo->setPlainText(QStringLiteral("Ann Able\n1 Elm St"));
    EXPECT_FALSE(form.ValidateEnvelopeInput()) << "no return address and not omitted";
    form.RetAddrMemo->setPlainText(QStringLiteral("Me"));
    // Passes without a box; the count of three messages below depends on that.
    EXPECT_TRUE(form.ValidateEnvelopeInput());
    // The line break typed as \n comes back as \r\n, and the typed text counts as one delivery.
    EXPECT_EQ(form.Deliveries(), (std::vector<WideString>{u"Ann Able\r\n1 Elm St"}));
    // Switches the source from the typed address to the chosen ones. The typed text is still
    // there, yet the check fails because nothing has been chosen.
    form.AddresseeRadBtn2->setChecked(true);
    EXPECT_FALSE(form.ValidateEnvelopeInput());
    form.SetChosen({{u"A", u"a"}, {u"B", u"b"}});
    EXPECT_TRUE(form.ValidateEnvelopeInput());
    EXPECT_EQ(form.Deliveries().size(), 2u);
    // An assertion that stops the test, because the lines below index the vector. The three texts
    // belong to the three failed checks, in that order.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "This value cannot be blank.");
    EXPECT_EQ(messages[1], "Please specify return address, or check the \"Omit\" box.");
    // rfind from position 0 can match at the start alone, so this compares a prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(messages[2].rfind("No addresses are currently selected.", 0), 0u);
}

// The part of the sketch that is not the label's face: the envelope and its shadow.
QRect EnvelopeBounds(const QImage &sketch)
{
    // The corner pixel stands for the background, so the sketch must leave (0, 0) unpainted.
    const QRgb face = sketch.pixel(0, 0);
    // Starts as a null rectangle, which a union ignores; a sketch of one plain colour therefore
    // gives a null result.
    QRect bounds;
    for (int y = 0; y < sketch.height(); ++y)
        for (int x = 0; x < sketch.width(); ++x)
            if (sketch.pixel(x, y) != face)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The dialog's sketch follows the envelope's shape, and omitting the return address takes
// its block away while the delivery address stays.
TEST(EnvelopeFormTest, TheSketchFollowsTheEnvelopeAndItsReturnAddress)
{
    EnsureGuiApp();
    TEnvelopeOptions options;
    options.Width = 9360;
    options.Height = 5220;
    options.DA_Left = 4000;
    options.DA_Top = 5000;
    options.RA_Left = 1000;
    options.RA_Top = 1000;
    TEnvelopeForm form(options, {});
    // Fetches the label's pixmap afresh on every call, so an image taken earlier keeps the state
    // before the next edit.
    const auto sketch = [&form] { return form.PreviewPaintBx->pixmap().toImage(); };
    const QImage withReturn = sketch();
    const QRect wide = EnvelopeBounds(withReturn);
    EXPECT_GT(wide.width(), wide.height());
    form.OmitChkBx->setChecked(true);
    const QImage omitted = sketch();
    // Both rectangles come from the first sketch and cut both images, so the pieces have equal
    // sizes and can be compared pixel by pixel.
    const QRect returnQuarter(wide.topLeft(), wide.size() / 2);
    const QRect lowerHalf(wide.left(), wide.center().y(), wide.width(), wide.height() / 2);
    EXPECT_NE(withReturn.copy(returnQuarter), omitted.copy(returnQuarter));
    EXPECT_EQ(withReturn.copy(lowerHalf), omitted.copy(lowerHalf)) << "the delivery address";
    // The sides are swapped one edit at a time: the envelope is 5220 x 5220 in between, and the
    // sketch is read after the second edit.
    form.WidthUpDnEdt->setValue(5220);
    form.HeightUpDnEdt->setValue(9360);
    const QRect tall = EnvelopeBounds(sketch());
    EXPECT_GT(tall.height(), tall.width());
}

} // namespace
