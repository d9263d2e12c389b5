#pragma once
// Printing in tests: the printing windows answered by functions (the dialog confirmed as
// it stands unless a test says otherwise), recorded printers, message boxes answered and
// counted, and documents of a few pages loaded from RTF.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/RecordingPrinters.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "editing/paste/Paste.h"
#include "editing/text/TextOperationHandlers.h"
#include "files/DocumentLoader.h"
#include "files/FilePasteLoaders.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/EnvelopePrinting.h"
#include "output/PrintUi.h"
#include "output/dialogs/PrintDialogModel.h"
#include "output/dialogs/PrintDialogQuestionBoxes.h"
#include "output/dialogs/TwoSidedWizardModel.h"
#include "support/HeadlessDocumentHost.h"
#include "support/HeadlessDocumentServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingPrintUi : public PrintUi
{
public:
    // installed_ is declared last, so it is built after the callbacks and records and destroyed
    // before them.
    RecordingPrintUi() : installed_(PrintUiSlot(), *this) {}

    bool RunPrintDialog(PrintDialogModel &dialog) override
    {
        ++dialogs;
        // A callback replaces the confirmation altogether: if it only returns true, OkClick has
        // not run on the model.
        return onDialog ? onDialog(dialog) : dialog.OkClick(PrintDialogQuestionBoxes());
    }
    bool RunTwoSidedWizard(TwoSidedWizardModel &wizard) override
    {
        ++wizards;
        // Unlike the print dialog, a wizard without a callback is refused.
        return onWizard ? onWizard(wizard) : false;
    }
    bool ShowTwoSidedStep(const AnsiString &, int32_t sheets, uint8_t pass,
                          const TTwoSidedOptions &) override
    {
        // to_string widens the uint8_t pass to a number, so pass 1 with 3 sheets is recorded as
        // "step 1: 3".
        steps.push_back("step " + std::to_string(pass) + ": " + std::to_string(sheets));
        return stepAnswer;
    }
    std::optional<WideString> AskPdfFileName(const WideString &proposed) override
    {
        proposedPdf = proposed;
        // While pdfFile is unset the answer is empty, so a test that expects a PDF must set it
        // first.
        return pdfFile;
    }
    void BeginProgress(int32_t maximum, const WideString &) override { progressMaximum = maximum; }
    void SetProgress(int32_t position) override
    {
        progress = position;
        // The position is stored first, so the callback can read progress too. Calling an empty
        // std::function would throw, hence the check.
        if (onProgress)
            onProgress(position);
    }
    void EndProgress() override {}
    void SetMainWindowEnabled(bool enabled) override { mainWindowEnabled = enabled; }
    bool RunEnvelopePrintDialog(EnvelopePrintDialogModel &dialog) override
    {
        ++envelopeDialogs;
        return onEnvelopeDialog ? onEnvelopeDialog(dialog) : true;
    }
    void PrintSelectedEnvelopes(TDoc &doc) override
    {
        // Range 0 must exist, and any further ranges are not recorded.
        const TTextRange &range = *doc.Selection().GetRange(0);
        selectedEnvelopes.push_back({range.Start.Par, range.End.Par});
    }

    std::function<bool(PrintDialogModel &)> onDialog;
    std::function<bool(TwoSidedWizardModel &)> onWizard;
    std::function<bool(EnvelopePrintDialogModel &)> onEnvelopeDialog;
    std::function<void(int32_t position)> onProgress;
    // The paragraphs selected each time the envelopes were handed on.
    std::vector<std::pair<int32_t, int32_t>> selectedEnvelopes;
    int envelopeDialogs = 0;
    std::optional<WideString> pdfFile;
    WideString proposedPdf;
    bool stepAnswer = true;
    std::vector<std::string> steps;
    int dialogs = 0;
    int wizards = 0;
    int32_t progressMaximum = 0;
    int32_t progress = 0;
    // Keeps just the latest state. A disabling that is later undone can be seen only from a
    // callback that runs in between.
    bool mainWindowEnabled = true;

private:
    ScopedService<PrintUi> installed_;
};

// An A4 portrait section of pages holding "Page N".
inline std::string PagesRtf(int pages, const std::string &landscapeSection = "")
{
    // RTF measures in twips, 1440 to the inch: 11906 is 210 mm, 16838 is 297 mm, and each margin
    // is one inch.
    std::string rtf = "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1440\\margr1440"
                      "\\margt1440\\margb1440 ";
    for (int i = 1; i <= pages; ++i) {
        rtf += "Page " + std::to_string(i);
        // The break goes between pages only, so two pages give "Page 1\page Page 2" and no empty
        // page follows the last.
        if (i < pages)
            rtf += "\\page ";
    }
    // The extra text goes in unchanged before the closing \par, so it has to bring its own section
    // break and page settings.
    return rtf + landscapeSection + "\\par}";
}

class PrintTest : public ::testing::Test
{
protected:
    PrintTest()
        : boxes_([this](TMessageBoxModel &box) -> std::optional<int32_t> {
              // The lambda reads answer at each box, so a test can change it between boxes. Both
              // members it uses are declared before boxes_ and outlive it.
              messages.push_back(box.Text());
              return answer;
          })
    {
        FontRegistryEnvironment::Ensure();
        // As the program does at start: without them an edit of the run (updating fields,
        // copying a selection into a document of its own) would do nothing.
        RegisterTextOperations();
        RegisterPasteOperation();
        RegisterRtfWriter();
        host_ = std::make_unique<HeadlessDocumentHost>();
        services_ = std::make_unique<HeadlessDocumentServices>();
        // Copied before the reset, since the options belong to the whole process and the
        // destructor needs the earlier values.
        options_ = GetOptionsHolder().Print;
        GetOptionsHolder().Print = {};
        GetOptionsHolder().Print.BookletSize = kWholeBooklet;
    }
    ~PrintTest() override { GetOptionsHolder().Print = options_; }

    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions opening;
        opening.Init(reinterpret_cast<const uint8_t *>(rtf.data()), int32_t(rtf.size()));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A failed load is reported and the document is still returned.
        EXPECT_TRUE(LoadDocument(*doc, opening).Succeeded);
        return doc;
    }

    RecordingPrinters printers{{"Laser", "Duplex"}};
    RecordingPrintUi ui;
    std::vector<AnsiString> messages;
    std::optional<int32_t> answer = 1; // OK

private:
    AnsweringMessageBox boxes_;
    FilePasteLoaders loaders_;
    // Declared after loaders_, so the installation ends before the object it refers to is
    // destroyed.
    ScopedService<PasteLoaders> installedLoaders_{PasteLoadersSlot(), loaders_};
    std::unique_ptr<HeadlessDocumentHost> host_;
    std::unique_ptr<HeadlessDocumentServices> services_;
    TPrintOptions options_;
};
