/*
 * Connects the program's list gallery with its settings, the dialogs and the sideboard. Installing
 * fills the shared slots and registers a writer for the stored gallery; removing undoes this and
 * closes the gallery. The dialog adapter translates between a style's list in a document and the
 * input and result of the list form.
 */
#include "app/ProgramListGallery.h"

#include "dialogs/TInsertSymbolForm.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TStyle.h"
#include "editing/ListFormatDialogs.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/SettingsFile.h"
#include "foundation/TOptionsHolder.h"
#include "foundation/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "services/ClipLibraryRoot.h"
#include "sideboard/BulletSymbolChooser.h"
#include "sideboard/GalleryListSource.h"
#include "sideboard/TListForm.h"
#include "sideboard/TListGallery.h"

namespace {

constexpr char kSection[] = "General";
constexpr char kKey[] = "ListGallery";

// The Bullets and Numbering dialog for a style's list.
class ProgramListFormatDialogs : public ListFormatDialogs
{
public:
    bool AskYesNo(const WideString &message) override
    {
        return ShowMessageBox(platform::WideToUtf8(message), mtConfirmation, mbSetYesNo) == mrYes;
    }
    bool ShowListFormatDialog(TDoc &doc, ObjectHandle list, int32_t level,
                              const WideString &caption, int32_t styleIndex,
                              TListFormatChoice &choice) override
    {
        // The dialog gets a copy, so the document's own list is untouched if the user cancels.
        // With no list behind the handle, the copy is null.
        std::unique_ptr<TAutoList> shown = doc.List(list) ? CopyAutoList(*doc.List(list)) : nullptr;
        TListFormInput input;
        input.List = shown.get();
        input.Level = level;
        input.Flags = lfShowGallery | lfNoListEntry;
        input.EditingStyle = true;
        for (int32_t i = 0; i < doc.Styles().Count(); ++i)
            input.OtherStylesHaveLists |= i != styleIndex && doc.Styles()[i].HasList();
        TGenerateListPreviewOptions preview;
        preview.Style = doc.StyleAt(styleIndex);
        preview.StyleIndex = styleIndex;
        TListFormResult result;
        // The leading :: picks the free function; without it the name would resolve to this
        // class's own method.
        if (!::ShowListFormatDialog(ProgramListGallery(), doc, input, caption, result, preview))
            return false;
        choice.Level = result.Level;
        // An unchanged list is reported by its existing handle, or kNoHandle if there was none. A
        // changed one is moved to the caller, who then owns it.
        if (result.Unchanged)
            choice.DocumentList = shown ? list : kNoHandle;
        else
            choice.NewList = std::move(result.List);
        return true;
    }
};

ProgramListFormatDialogs &FormatDialogs()
{
    static ProgramListFormatDialogs dialogs;
    return dialogs;
}

TGalleryListSource &ListSource()
{
    static TGalleryListSource source(ProgramListGallery());
    return source;
}

AnsiString StoredGallery()
{
    TSettingsStorage &store = GetSettingsStore();
    // The section must be selected first, because the key is read from the selected section.
    store.SelectSection(kSection);
    return store.ReadString(kKey, "");
}

} // namespace

void InstallProgramListGallery()
{
    TListGallery &gallery = ProgramListGallery();
    gallery.Inputs.Setting = StoredGallery;
    gallery.Inputs.ClipLibraryRoot = ClipLibraryRoot;
    ListGallerySourceSlot().Install(&ListSource());
    ListFormatDialogsSlot().Install(&FormatDialogs());
    BulletSymbolChooser() = [](WideString &face, uint32_t code) {
        return ChooseSymbolDialog(face, code, {}, 1);
    };
    // A gallery never loaded in this run is passed on as it was read.
    GetOptionsHolder().RegisterOwner(
        TOptionOwner::ListGallery,
        {{}, [&gallery](TSettingsStorage &file) {
             file.WriteString(kKey, gallery.Loaded() ? gallery.StoredText() : StoredGallery());
         }});
}

void RemoveProgramListGallery()
{
    ListGallerySourceSlot().Install(nullptr);
    ListFormatDialogsSlot().Install(nullptr);
    BulletSymbolChooser() = nullptr;
    GetOptionsHolder().RemoveOwner(TOptionOwner::ListGallery);
    // Closed last, when the slots are empty and the settings writer that refers to the gallery is
    // gone.
    ProgramListGallery().Close();
}
