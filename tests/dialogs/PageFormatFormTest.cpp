// The Page Settings window over its rules: what the controls show for a record, the
// orientation buttons and pictures, and OK with margins outside a stand-in printer's
// printable area.
#include "dialogs/page/TPageFormatForm.h"

#include "dialogs/format/FormatDialogHost.h"
#include "forms/TUpDownEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/PaperSizes.h"
#include "foundation/TMessageBoxModel.h"
#include "platform/printing/Printers.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Drives the Page Settings window through its controls and compares them with the record in its
// model. Printers and the template host are reached through service slots, so the tests install
// their own objects there for the length of a scope. WidePrinters reports a left minimum of 1800,
// above the default margin of 1440, which makes OK raise its question. The document handed to each
// form comes from the TextOpsTest fixture.
class WidePrinters : public platform::Printers
{
public:
    std::vector<AnsiString> PrinterNames() override { return {"form-test-printer"}; }
    AnsiString DefaultPrinterName() override { return "form-test-printer"; }
    TRect MinimumMargins(const AnsiString &, const platform::PrinterPaper &) override
    {
        return {1800, 360, 360, 360};
    }
};

class PageFormatForm : public TextOpsTest
{
protected:
    PageFormatForm() { EnsureGuiApp(); }
    // The default record is portrait US Letter, 12240 by 15840 twips, and each test changes just
    // the fields it is about.
    static TPageSetup Letter()
    {
        TPageSetup setup{};
        SetDefaultPageSetup(setup);
        return setup;
    }
};

TEST_F(PageFormatForm, ControlsShowTheRecord)
{
    TPageSetup setup = Letter();
    // Mirrored margins rename the left side to inside, and an unset margin shows as an empty edit
    // rather than a number.
    setup.MirrorMargins = 1;
    setup.TopMargin = kUnsetPageSetupValue;
    TPageFormatForm form(*doc, setup);
    EXPECT_EQ(form.PaperCmbBx->count(), kStandardPaperCount);
    EXPECT_EQ(form.PaperCmbBx->currentIndex(), 0);
    EXPECT_EQ(form.LeftLbl->text(), "I&nside:");
    EXPECT_TRUE(form.Edits[peTopMargin]->text().isEmpty());
    EXPECT_TRUE(form.PortraitBtn->isChecked());
    EXPECT_FALSE(form.LandscapeBtn->isChecked());
    // The form is not shown here, so isVisible would be false for both pictures; isHidden tells
    // which one was hidden on purpose.
    EXPECT_FALSE(form.PortraitImg->isHidden());
    EXPECT_TRUE(form.LandscapeImg->isHidden());

    form.LandscapeBtn->click();
    // Turning the page swaps its sides, so the width becomes the former height of 15840.
    EXPECT_EQ(form.Model().Setup.PageWidth, 15840);
    EXPECT_TRUE(form.PortraitImg->isHidden());
    EXPECT_FALSE(form.LandscapeImg->isHidden());
    EXPECT_TRUE(form.LandscapeBtn->isChecked());
    EXPECT_FALSE(form.PortraitBtn->isChecked());
}

TEST_F(PageFormatForm, OkAsksAboutMarginsAndYesRaisesThem)
{
    // Declared before the scoped installation, so it is destroyed after the slot has stopped using
    // it.
    WidePrinters printers;
    ScopedService<platform::Printers> installed(platform::PrintersSlot(), printers);
    TPageFormatForm form(*doc, Letter());
    // Starts on another page so that the jump back to page 0 can be seen.
    form.PgCtrl->setCurrentIndex(1);
    int asked = 0;
    AnsweringMessageBox yes([&](TMessageBoxModel &) -> std::optional<int32_t> {
        ++asked;
        return mrYes;
    });
    form.OKClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.ModalResult(), 0);          // stays open
    EXPECT_EQ(form.PgCtrl->currentIndex(), 0); // on the Margins page
    // Yes raises 1440 to the printer's 1800 in the model and in the edit, but a second OK is
    // needed to close.
    EXPECT_EQ(form.Model().Setup.LeftMargin, 1800);
    EXPECT_EQ(form.Edits[peLeftMargin]->GetMeasure(), 1800);

    form.OKClick(); // now inside the printable area
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.ModalResult(), mrOk);
}

// The template's side of the host: what was asked and the routine to run on it.
class TemplateHost : public FormatDialogHost
{
public:
    // Stores the routine instead of running it, so the test can look at the form first and then
    // pick the document to apply it to.
    void ApplyToDefaultTemplate(const AnsiString &question,
                                const std::function<void(TDoc &)> &apply) override
    {
        asked = question;
        applyToTemplate = apply;
    }
    AnsiString asked;
    std::function<void(TDoc &)> applyToTemplate;
};

TEST_F(PageFormatForm, DefaultGivesTheWholeTemplateTheSettingsAndStaysOpen)
{
    TemplateHost host;
    ScopedService<FormatDialogHost> installed(FormatDialogHostSlot(), host);
    TPageFormatForm form(*doc, Letter());
    form.Edits[peLeftMargin]->SetMeasure(2880);
    // Setting the measure from code is followed by the change handler, called by hand, so that the
    // form takes in 2880.
    form.Edits[peLeftMargin]->OnValChange();
    form.DefaultClick();
    EXPECT_EQ(host.asked,
              "Do you want the current page settings to become the default page settings?");
    EXPECT_EQ(form.ModalResult(), 0);
    // Calling an empty std::function throws, so the test ends here if no routine was handed over.
    ASSERT_TRUE(host.applyToTemplate);
    // A second document stands for the template, which shows that the routine works on its
    // argument and not on the form's own document.
    const std::unique_ptr<TDoc> templateDoc = NewDocumentWithWindow();
    host.applyToTemplate(*templateDoc);
    TPageSetup applied{};
    templateDoc->GetCaretPageSetup(applied);
    EXPECT_EQ(applied.LeftMargin, 2880);
}

} // namespace
