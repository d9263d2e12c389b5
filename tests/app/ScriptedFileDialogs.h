#pragma once
// File dialogs answered by a test: the open dialog chooses one file, a file chooser
// (templates) chooses the file set or cancels when none is, the save dialog chooses the
// name set or cancels when none is, and the picture save dialog takes the next of the
// names queued, else the name set, with the type set, or cancels when no name is.
// Also typing into a document as the keyboard would, for tests that need a change.
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/OperationDispatcher.h"
#include "editing/text/Typing.h"
#include "files/FileCommandHost.h"
#include "foundation/TMemory.h"

#include <string_view>

class ScriptedFileDialogs : public DocumentFileDialogs
{
public:
    bool ChooseFilesToOpen(const WideString &folder, TOpenDialogChoice &choice) override
    {
        openFolder = folder;
        choice.Files = {open};
        choice.ReadOnly = openReadOnly;
        return true;
    }
    bool ChooseSaveName(TSaveDialogRequest &request) override
    {
        offeredSave = request.FileName;
        request.FileName = save;
        return !save.empty();
    }
    bool ChooseFile(const AnsiString &, const WideString &, WideString &chosen) override
    {
        chosen = file;
        return !file.empty();
    }

    bool ChoosePictureName(bool, WideString &name, int32_t &type) override
    {
        offeredPicture = name;
        offeredPictures.push_back(name);
        if (!nextPictures.empty()) {
            picture = nextPictures.front();
            nextPictures.erase(nextPictures.begin());
        }
        name = picture;
        type = pictureType;
        return !picture.empty();
    }

    bool ChooseProjectName(bool save, WideString &name) override
    {
        offeredProject = name;
        name = save ? projectSave : projectOpen;
        return !name.empty();
    }

    bool ChooseZipName(WideString &name) override
    {
        offeredZip = name;
        name = zip;
        return !zip.empty();
    }

    WideString open;
    // The folder the open dialog was last started in.
    WideString openFolder;
    bool openReadOnly = false;           // the "Open as read-only" check box
    WideString projectSave, projectOpen; // the project dialogs' choices; empty: cancelled
    WideString offeredProject;
    WideString file;
    WideString save; // the save dialog's choice; empty: cancelled
    WideString offeredSave;
    WideString picture;
    int32_t pictureType = 0;
    WideString offeredPicture;
    std::vector<WideString> offeredPictures;
    std::vector<WideString> nextPictures; // taken one per dialog before picture
    WideString zip;                       // the Save As Zip dialog's choice; empty: cancelled
    WideString offeredZip;
};

inline void TypeInto(TDoc &doc, std::u16string_view text)
{
    TMemory typed;
    for (char16_t c : text)
        typed.AppendWord(c);
    Perform(doc, TTypeTextRequest{&typed});
}
