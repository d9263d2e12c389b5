/*
 * Runs the eBook command and the form's preview. Both export through ExportDocumentAsEpub with the
 * form's fields and cover and show a failure as a message; the command writes to the chosen file,
 * the preview to a temporary one.
 */
#include "output/SaveAsEbook.h"

#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/TempFiles.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/EbookExport.h"
#include "output/EbookUi.h"
#include "output/dialogs/TEbookForm.h"
#include "platform/ServiceSlotListing.h"

namespace {

ServiceSlot<EbookUi> uiSlot = ServiceSlot<EbookUi>::Required("eBook export windows");

// An unsaved document has no path, so its untitled file name is used as the base.
WideString ProposedName(const TDoc &doc)
{
    WideString name = doc.Path();
    if (name.empty())
        name = doc.MakeUntitledFileName();
    const WideString extension = FileExtension(name);
    return name.substr(0, name.size() - extension.size()) + u".epub";
}

// The options the form changes as the user clicks, taken back on Cancel.
struct OptionsSnapshot
{
    TLoadSaveOptions LoadSave = GetOptionsHolder().LoadSave;
    int32_t FlagsDOn = GetOptionsHolder().General.FlagsDOn;
    int32_t FlagsDOff = GetOptionsHolder().General.FlagsDOff;

    void Restore() const
    {
        GetOptionsHolder().LoadSave = LoadSave;
        GetOptionsHolder().General.FlagsDOn = FlagsDOn;
        GetOptionsHolder().General.FlagsDOff = FlagsDOff;
    }
};

} // namespace

ServiceSlot<EbookUi> &EbookUiSlot()
{
    return uiSlot;
}
QM_LIST_SLOT(EbookUiSlot)

EbookUi &GetEbookUi()
{
    return uiSlot.Get();
}

bool PreviewEbook(TEbookForm &form)
{
    EbookUi &ui = GetEbookUi();
    if (const auto failure = form.Validate()) {
        ui.ShowMessage(failure->Message);
        return false;
    }
    const WideString path = MakeTempFileName(u".epub");
    const Status written =
        ExportDocumentAsEpub(form.Document(), path, form.Info, nullptr, form.CoverChoice());
    if (!written) {
        ui.ShowMessage(written.message());
        return false;
    }
    // The file was written, so the result is still true when nothing could open it.
    if (!ui.OpenOnDesktop(path))
        ui.ShowMessage({kTextThereIsNoEPUBReaderIn, {}});
    return true;
}

bool SaveAsEbookCommand(TDoc &doc)
{
    EbookUi &ui = GetEbookUi();
    const std::optional<WideString> file = ui.AskEbookFileName(doc, ProposedName(doc));
    if (!file)
        return false;
    // Taken before the form exists, so that no change made through the form gets into it.
    const OptionsSnapshot snapshot;
    TEbookForm form(doc, *file);
    if (!ui.RunEbookForm(form)) {
        snapshot.Restore();
        return false;
    }
    const Status written = ExportDocumentAsEpub(doc, *file, form.Info, nullptr, form.CoverChoice());
    if (!written) {
        ui.ShowMessage(written.message());
        return false;
    }
    // Reached only after a successful export, so a failed one neither stores the fields nor starts
    // the converter.
    form.RememberFields();
    RunKindleGen(*file);
    return true;
}
