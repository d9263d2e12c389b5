/*
 * Connects the shared list gallery to the settings, the clip library and the slots through which
 * other code finds its lists and the list format dialog. The dialog adapter gathers the edited
 * style's list and those of the other styles, shows the dialog, and turns the result into a list
 * choice. Installing fills the slots and registers the gallery as an option owner; removing undoes
 * this and closes the gallery.
 */
#include "app/wiring/ProgramListGallery.h"

#include "app/wiring/ProgramBulletChoosers.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "editing/lists/ListFormatDialogs.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "sideboard/lists/GalleryListSource.h"
#include "sideboard/lists/TListForm.h"
#include "sideboard/lists/TListGallery.h"

#include <algorithm>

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
        // The dialog gets a copy, so cancelling leaves the document's list as it was. The input
        // holds only a plain pointer to it, so the copy must live until the dialog is done. A
        // style without a list gives null.
        std::unique_ptr<TAutoList> shown = doc.List(list) ? CopyAutoList(*doc.List(list)) : nullptr;
        TListFormInput input;
        input.List = shown.get();
        input.Level = level;
        input.Flags = lfShowGallery | lfNoListEntry;
        input.EditingStyle = true;
        for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
            const TStyle &style = doc.Styles()[i];
            // The edited style is left out, so only lists of other styles are gathered.
            if (i == styleIndex || !style.HasList())
                continue;
            input.OtherStylesHaveLists = true;
            const ObjectHandle shared = style.ParAttrs.List;
            // Each list goes in once, and only if the document has it: styles using lists A, B and
            // A give A and B.
            if (doc.List(shared) && std::find(input.StyleLists.begin(), input.StyleLists.end(),
                                              shared) == input.StyleLists.end())
                input.StyleLists.push_back(shared);
        }
        input.AssociatedList = list;
        if (const TStyle *edited = doc.StyleAt(styleIndex))
            input.StyleName = edited->Name;
        TGenerateListPreviewOptions preview;
        preview.Style = doc.StyleAt(styleIndex);
        preview.StyleIndex = styleIndex;
        TListFormResult result;
        // On cancel the caller's choice stays untouched.
        if (!::ShowListFormatDialog(ProgramListGallery(), doc, input, caption, result, preview))
            return false;
        // The list comes back in one of three ways: a list shared with other styles is edited in
        // place and named by its handle, an unchanged list keeps its old handle or none, and
        // otherwise the new list itself is handed over.
        choice.Level = result.Level;
        // The style keeps sharing its list with the other styles, which take the edit too.
        if (result.AssociatedList != kNoHandle && result.List && doc.List(result.AssociatedList)) {
            // Assigning into the existing list keeps its handle, so the styles that refer to it
            // need no change.
            doc.List(result.AssociatedList)->Assign(*result.List);
            choice.DocumentList = result.AssociatedList;
        } else if (result.Unchanged)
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
    // The section must be selected before the read, which looks the key up there. A missing key
    // gives empty text.
    store.SelectSection(kSection);
    return store.ReadString(kKey, "");
}

} // namespace

void InstallProgramListGallery()
{
    // The saving function below keeps a reference to this gallery, so the gallery must last until
    // the option owner is removed.
    TListGallery &gallery = ProgramListGallery();
    // Both inputs are functions, so the setting and the folder are read when the gallery asks, not
    // now.
    gallery.Inputs.Setting = StoredGallery;
    gallery.Inputs.ClipLibraryRoot = ClipLibraryRoot;
    ListGallerySourceSlot().Install(&ListSource());
    ListFormatDialogsSlot().Install(&FormatDialogs());
    InstallProgramBulletChoosers();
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
    RemoveProgramBulletChoosers();
    GetOptionsHolder().RemoveOwner(TOptionOwner::ListGallery);
    // Closed last, when the slots and the option owner no longer lead to the gallery.
    ProgramListGallery().Close();
}
