#pragma once
// The print dialog's model: the printer and its labels, print to file, the range (all
// pages, current page, selection, page ranges), odd or even pages, reverse order,
// two-sided printing and its options, booklets with their size and cut lines, copies and
// collation, pages per sheet and the paper they are fitted to. OK validates and fills
// the print run's settings and the "Print" options.
#include "foundation/settings/OptionRecords.h"
#include "output/PrintSettings.h"
#include "output/TwoSidedOptions.h"
#include "platform/StringTypes.h"
#include "platform/printing/Printers.h"

#include <cstdint>
#include <functional>
#include <vector>

// What the dialog needs to know of the document.
struct PrintDocumentFacts
{
    int32_t Pages = 1;
    int32_t EnvelopePages = 0;
    int32_t CurrentPage = 0; // zero-based
    bool HasSelection = false;
    int32_t FirstPageWidth = 0; // twips, of the first section
    int32_t FirstPageHeight = 0;
};

// The number a copies box holds; 1 when it holds no number.
int32_t CopiesOf(const WideString &text);

// The "pages per booklet" list: 4 to 64 in steps of 4, then "Max".
constexpr int32_t kBookletSizeEntries = 17;

// What OK tells and asks the user, in the model's words; the view shows it.
struct PrintDialogQuestions
{
    // Why OK cannot close: the page ranges cannot be read.
    std::function<void(const AnsiString &refusal)> refuse;
    // Before the two-sided wizard runs for a printer without two-sided options.
    std::function<void(const AnsiString &notice)> tellOptionsMissing;
    // Whether the paper in the tray matches an unusual page size: the modal result
    // answered, No to choose the paper.
    std::function<int32_t(const AnsiString &question)> paperMatches;
};

class PrintDialogModel
{
public:
    // The printer chosen first is firstPrinter when it is listed, else the first one.
    PrintDialogModel(const PrintDocumentFacts &facts, TPrintOptions &options,
                     std::vector<AnsiString> printers, const AnsiString &firstPrinter);

    const std::vector<AnsiString> &Printers() const { return printers_; }
    int32_t PrinterIndex = 0;
    AnsiString PrinterName() const;
    platform::PrinterDetails PrinterDetails() const;
    bool PrintToFile = false;

    uint8_t Range = prAllPages;
    WideString PagesText;
    WideString AllPagesCaption() const;
    WideString CurrentPageCaption() const;
    bool CurrentPageEnabled() const;
    bool SelectionEnabled() const { return facts_.HasSelection; }
    // Typing into the ranges box chooses "Pa&ges:".
    void SetPagesText(const WideString &text);

    bool Reverse = false;
    int32_t FilterIndex = pfAllPages;

    bool TwoSided() const { return twoSided_; }
    bool TwoSidedEnabled() const { return !booklets_; }
    void ClickTwoSided(bool on) { twoSided_ = on; }
    // "Op&tions...": the wizard for the chosen printer.
    void OptionsClick();

    bool Booklets() const { return booklets_; }
    void ClickBooklets(bool on);
    int32_t BookletSizeIndex = 0;
    bool BookletControlsEnabled() const { return booklets_; }
    bool CutLines = false;

    WideString CopiesText = u"1";
    bool Collate() const { return collate_; }
    bool CollateEnabled() const { return collateEnabled_; }
    void ClickCollate(bool on);

    WideString PagesPerSheetCaption() const;
    // The choices listed (indices 0..5 into 1, 2, 4, 6, 8, 16 pages), the one selected.
    const std::vector<int32_t> &PagesPerSheetItems() const { return ppsItems_; }
    int32_t PagesPerSheetPosition() const { return ppsPosition_; }
    void SelectPagesPerSheet(int32_t position);
    int32_t PaperIndex = kDocumentPaper;

    // The main window's timer while the dialog is open.
    void UpdatePrintDialogControls();

    // True when the dialog may close: the settings and options are filled. A refusal
    // names the control to focus.
    bool OkClick(const PrintDialogQuestions &questions);
    enum FocusTarget : uint8_t
    {
        fcNone,
        fcPagesText,
        fcPaper,
    };
    FocusTarget Focus() const { return focus_; }

    const TPrintSettings &Settings() const { return settings_; }
    bool RememberedCollate() const { return rememberedCollate_; }
    bool RememberedTwoSided() const { return rememberedTwoSided_; }

private:
    int32_t PrintablePages() const { return facts_.Pages - facts_.EnvelopePages; }
    int32_t SelectedChoice() const { return ppsItems_[size_t(ppsPosition_)]; }
    void ApplyPagesPerSheetRule();
    bool ParseRange();
    void Store();

    PrintDocumentFacts facts_;
    TPrintOptions &options_;
    TwoSidedOptionsList duplexList_;
    std::vector<AnsiString> printers_;
    bool twoSided_ = false;
    bool booklets_ = false;
    bool collate_ = false;
    bool collateEnabled_ = true;
    std::vector<int32_t> ppsItems_;
    int32_t ppsPosition_ = 0;
    int32_t rememberedPps_ = 0;
    bool rememberedCollate_ = false;
    bool rememberedTwoSided_ = false;
    FocusTarget focus_ = fcNone;
    TPrintSettings settings_;
};
