#include "output/PrintDocument.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/FieldRoutines.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/LocalDateTime.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/EnvelopePages.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"
#include "output/PrintJobRunner.h"
#include "output/PrintUi.h"
#include "output/dialogs/PrintDialogModel.h"
#include "output/dialogs/PrintDialogQuestionBoxes.h"
#include "platform/TerminationSignals.h"
#include "platform/Unicode.h"
#include "platform/printing/PrintDevice.h"
#include "platform/printing/Printers.h"
#include "services/clipboard/TRevoveZedu.h"

#include <memory>
#include <optional>

namespace {

constexpr int32_t kAttachedEnvelopesEntry = 13;
constexpr int32_t kSectionMarginsEntry = 19;
constexpr int32_t kSheetMarginsEntry = 20;
constexpr std::u16string_view kPdfExtension = u".pdf";

} // namespace

std::vector<AnsiString> PrintTargetNames()
{
    std::vector<AnsiString> names = platform::ProgramPrinters().PrinterNames();
    names.push_back(PdfFilePrinterName());
    return names;
}

namespace {

// The document's path with its extension replaced, or its caption in the current folder.
WideString ProposedPdfName(TDoc &doc)
{
    WideString path = doc.Path();
    if (path.empty())
        return IncludeTrailingBackslash(GetCurrentFolder()) + u"Document" +
               WideString(kPdfExtension);
    const WideString extension = FileExtension(path);
    path.resize(path.size() - extension.size());
    return path + WideString(kPdfExtension);
}

PrintDocumentFacts FactsOf(TDoc &doc)
{
    PrintDocumentFacts facts;
    facts.Pages = PageCount(doc);
    facts.EnvelopePages = CountEnvelopePages(doc);
    // While a header or footer is edited, the current page is that of the edited box.
    const int32_t current =
        doc.EditedHeaderFooter != kNoHandle ? doc.CurrentPage : LocateCaretPage(doc);
    facts.CurrentPage = std::clamp(current, 0, std::max(0, facts.Pages - 1));
    facts.HasSelection = !IsFragmentEmpty(&doc.Selection());
    if (!doc.Sections().empty()) {
        facts.FirstPageWidth = doc.Sections().front()->PageSetup.PageWidth;
        facts.FirstPageHeight = doc.Sections().front()->PageSetup.PageHeight;
    }
    return facts;
}

struct DialogOutcome
{
    TPrintSettings Settings;
    bool RememberedCollate = false;
    bool RememberedTwoSided = false;
};

std::optional<DialogOutcome> AskSettings(TDoc &doc, bool confirmAtOnce)
{
    // The printer of the last confirmed dialog is offered first.
    const AnsiString &last = RememberedDialogs().Printer;
    const AnsiString first = last.empty() ? platform::ProgramPrinters().DefaultPrinterName() : last;
    PrintDialogModel dialog(FactsOf(doc), GetOptionsHolder().Print, PrintTargetNames(), first);
    const bool confirmed = confirmAtOnce ? dialog.OkClick(PrintDialogQuestionBoxes())
                                         : GetPrintUi().RunPrintDialog(dialog);
    if (!confirmed)
        return std::nullopt;
    RememberedDialogs().Printer = dialog.PrinterName();
    return DialogOutcome{dialog.Settings(), dialog.RememberedCollate(),
                         dialog.RememberedTwoSided()};
}

// A printer named on the command line: every page once, two-sided printing off.
TPrintSettings CommandLineSettings(TDoc &doc, const PrintRequest &request)
{
    TPrintSettings settings;
    settings.Printer = request.Printer;
    const int32_t envelopes = CountEnvelopePages(doc);
    settings.Ranges.push_back({0, PageCount(doc) - envelopes - 1});
    return settings;
}

} // namespace

// The PDF file name is asked as the job opens, as a printer driver would; a run from the
// command line writes beside the document.
std::unique_ptr<platform::PrintDevice> OpenPrintTarget(TDoc &doc, const AnsiString &printer,
                                                       bool printToFile, bool commandLine,
                                                       bool &cancelled)
{
    cancelled = false;
    if (printer == PdfFilePrinterName() || printToFile) {
        std::optional<WideString> file = ProposedPdfName(doc);
        if (!commandLine)
            file = GetPrintUi().AskPdfFileName(*file);
        if (!file) {
            cancelled = true;
            return nullptr;
        }
        return platform::OpenPdfPrintDevice(*file);
    }
    return platform::ProgramPrinters().Open(printer);
}

namespace {

// Yes keeps the factor, No prints as is, Cancel (nothing) stops the run.
std::optional<double> AskAboutScaling(double factor, int32_t section,
                                      const TPrintSettings &settings)
{
    if (factor >= 1.0)
        return 1.0;
    const bool sheetOptions =
        settings.PagesPerSheetChoice > 0 || settings.PaperSizeIndex > kDocumentPaper;
    const int32_t answer =
        sheetOptions ? ShowMessageBoxOnce(GetUIText(kTextOneOrMoreOfYourDocument), mtConfirmation,
                                          kSheetMarginsEntry)
                     : ShowMessageBoxOnceFmtW(GetUIText(kTextTheMarginsOfSectionAreSet),
                                              platform::Utf8ToWide(std::to_string(section + 1)),
                                              mtConfirmation, kSectionMarginsEntry);
    if (answer == mrYes)
        return factor;
    if (answer == mrNo)
        return 1.0;
    return std::nullopt;
}

PrintOrderInput OrderInput(const PrintJobRunner &runner, const TPrintSettings &settings)
{
    PrintOrderInput in;
    in.Pages = int32_t(runner.Pages().size());
    in.PagesPerSheet = PagesPerSheetOf(settings.PagesPerSheetChoice);
    in.Columns = runner.Grid().Columns;
    in.Copies = settings.Copies;
    in.Collate = settings.Collate;
    in.TwoSided = settings.TwoSided;
    in.Options = settings.Options;
    in.Booklets = settings.Booklets;
    in.BookletSize = settings.BookletSize;
    return in;
}

int32_t SlotCount(const std::vector<PrintStep> &steps)
{
    return int32_t(std::count_if(steps.begin(), steps.end(), [](const PrintStep &step) {
        return step.Kind == PrintStepKind::Slot;
    }));
}

// Renders the pages; false when the device failed.
bool Output(TDoc &printed, platform::PrintDevice &device, const TPrintSettings &settings,
            const WideString &jobName, bool commandLine)
{
    PrintJobRunner runner(printed, device, settings,
                          BuildPrintPageList(settings.Ranges, settings.Filter, settings.Reverse));
    runner.JobName = jobName;
    runner.NoDuplex = commandLine;
    if (runner.Pages().empty())
        return true;
    runner.ChooseGrid();
    int32_t section = 0;
    const std::optional<double> scaling =
        AskAboutScaling(runner.PrintableAreaFactor(section), section, settings);
    if (!scaling)
        return true;
    runner.SetAdditionalScaling(*scaling);
    const std::optional<std::vector<PrintStep>> steps =
        PlanPrintOrder(OrderInput(runner, settings));
    if (!steps) {
        ShowInfoMessage(GetUIText(kTextThePagesCannotBeArrangedAs));
        return true;
    }
    PrintUi &ui = GetPrintUi();
    ui.BeginProgress(SlotCount(*steps), platform::Utf8ToWide(GetUIText(kTextPrinting)));
    const bool ok = runner.Run(
        *steps,
        [&](int32_t sheets, uint8_t pass) {
            return ui.ShowTwoSidedStep(settings.Printer, sheets, pass, settings.Options);
        },
        [&](int32_t done) { ui.SetProgress(done); });
    ui.EndProgress();
    return ok;
}

// The document laid out at the printer's resolution while the main window stays disabled;
// its zoom, palette and window come back afterwards.
bool OutputWithDocumentSetAside(TDoc &printed, platform::PrintDevice &device,
                                const TPrintSettings &settings, const WideString &jobName,
                                bool commandLine)
{
    const int32_t zoom = printed.Zoom();
    GetPrintUi().SetMainWindowEnabled(false);
    ColorManager().UseDefaultPalette();
    bool ok = false;
    {
        const StateFlagScope output(printed, {sfCreating, sfOutsideWindow, sfUnread120});
        ok = Output(printed, device, settings, jobName, commandLine);
    }
    ColorManager().UseCurrentPalette();
    printed.SetZoom(zoom);
    GetPrintUi().SetMainWindowEnabled(true);
    return ok;
}

// The selection's own document prints on the page of the section the selection starts in,
// which the copy of the text would otherwise replace with a new document's page.
void TakeSelectionPage(TDoc &doc, TDoc &printed)
{
    const TTextRange *active = doc.Selection().Active();
    const TSection *from =
        doc.SectionOfPar(active ? std::min(active->Start.Par, active->End.Par) : doc.Caret.Par);
    if (!from || printed.Sections().empty())
        return;
    printed.Sections().front()->PageSetup = from->PageSetup;
    printed.UpdateSectionPixelMetrics();
    GetLayoutRebuild().RelayoutAll(printed);
}

// The main text's fields, updated when the option asks for it before printing; false when
// it does not.
bool UpdateFieldsIfAsked(TDoc &doc)
{
    if (!(GetOptionsHolder().General.Flags & kGeneralFlagUpdateFieldsOnPrint))
        return false;
    doc.SetStateFlag(sfOperationRecorded, false);
    GetFieldRoutines().UpdateMainTextFields(doc);
    // A document without a window (a printed selection's) has no post-edit update to lay
    // the changed results out again.
    if (!doc.Window() && doc.StateFlag(sfOperationRecorded))
        GetLayoutRebuild().RelayoutAll(doc);
    return true;
}

// The first paragraph of the envelope pages at the end of the laid-out document; -1 when
// it has none.
int32_t FirstEnvelopeParagraph(TDoc &doc)
{
    const int32_t envelopes = CountEnvelopePages(doc);
    if (envelopes < 1)
        return -1;
    doc.UpdateSectionRanges();
    const TSection *first = doc.SectionOfPage(PageCount(doc) - envelopes);
    return first ? first->FirstPar : -1;
}

// Envelopes attached to the printed document are offered after the run; Yes hands them,
// selected from their first line to the end of the main text, to the envelope dialog.
// The caret comes back where it was.
void OfferAttachedEnvelopes(TDoc &doc, int32_t firstPar)
{
    if (firstPar < 0 || firstPar >= doc.MainCount() ||
        ShowMessageBoxOnce(GetUIText(kTextTheActiveDocumentHasEnvelopesAttached), mtConfirmation,
                           kAttachedEnvelopesEntry) != mrYes)
        return;
    const TTextPos caret = doc.Caret;
    const int32_t last = doc.MainCount() - 1;
    doc.Selection().SetRange(firstPar, 0, last, std::max(0, doc.ParagraphAt(last)->Length() - 1));
    GetPrintUi().PrintSelectedEnvelopes(doc);
    doc.Caret = caret;
    doc.Selection().SetRange(caret.Par, caret.Offset, caret.Par, caret.Offset);
}

} // namespace

AnsiString PdfFilePrinterName()
{
    return GetUIText(kTextPDFFile);
}

void PrintDocument(TDoc &doc, const PrintRequest &request)
{
    UpdateFieldsIfAsked(doc);
    const uint8_t viewMode = doc.ViewMode();
    if (viewMode != vmPrintLayout)
        doc.SetViewMode(vmPrintLayout);
    PaginateAll(doc);
    GetFieldRoutines().UpdateFieldsBeforeOutput(doc);
    const bool commandLine = !request.Printer.empty();
    TPrintOptions &options = GetOptionsHolder().Print;
    const int32_t storedFlags = options.Flags;
    std::optional<DialogOutcome> outcome = commandLine
                                               ? DialogOutcome{CommandLineSettings(doc, request)}
                                               : AskSettings(doc, request.ConfirmDialog);
    bool cancelled = true;
    std::unique_ptr<platform::PrintDevice> device;
    int32_t envelopesFrom = -1;
    if (outcome)
        device = OpenPrintTarget(doc, outcome->Settings.Printer, outcome->Settings.PrintToFile,
                                 commandLine, cancelled);
    if (outcome && !device && !cancelled)
        ShowErrorMessage(GetUIText(kTextCannotInitializePrinter));
    if (device) {
        TPrintSettings &settings = outcome->Settings;
        std::unique_ptr<TRevoveZedu> selection;
        TDoc *printed = &doc;
        if (settings.Range == prSelection) {
            selection = std::make_unique<TRevoveZedu>(&doc);
            selection->AppendSelection(doc);
            printed = &selection->Document();
            TakeSelectionPage(doc, *printed);
            UpdateFieldsIfAsked(*printed);
            PaginateAll(*printed);
            GetFieldRoutines().UpdateFieldsBeforeOutput(*printed);
            // The selection's own envelope pages, so none of its text is dropped.
            settings.Ranges = {{0, PageCount(*printed) - CountEnvelopePages(*printed) - 1}};
        } else {
            doc.Printed = CurrentDateTime();
            // A print-date field shows this run's date; headers follow the new results.
            if (UpdateFieldsIfAsked(doc))
                GetFieldRoutines().UpdateFieldsBeforeOutput(doc);
        }
        const bool sent = OutputWithDocumentSetAside(*printed, *device, settings,
                                                     ExtractFileName(doc.Path()), commandLine);
        // A run stopped by a request to end the program is left unfinished: no PDF file is
        // written, and no one is told.
        const bool stopped = platform::TerminationSignals::Arrived();
        const bool finished = !stopped && device->Finish() && sent;
        if (!finished && !stopped)
            ShowErrorMessage(GetUIText(kTextCannotInitializePrinter));
        // No one is asked on a run from the command line.
        if (finished && !commandLine && !request.ConfirmDialog)
            envelopesFrom = FirstEnvelopeParagraph(doc);
        // Collation forced by several pages per sheet was not the user's choice.
        if (settings.PagesPerSheetChoice > 0)
            options.Flags = (options.Flags & ~kPrintFlagCollate) |
                            (outcome->RememberedCollate ? kPrintFlagCollate : 0);
        const bool twoSided =
            commandLine ? storedFlags & kPrintFlagTwoSided : outcome->RememberedTwoSided;
        if (settings.Booklets || commandLine)
            options.Flags =
                (options.Flags & ~kPrintFlagTwoSided) | (twoSided ? kPrintFlagTwoSided : 0);
    }
    if (viewMode != vmPrintLayout)
        doc.SetViewMode(viewMode);
    OfferAttachedEnvelopes(doc, envelopesFrom);
}
