#include "files/SafeCopy.h"

#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "files/DocumentFileState.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "files/SavingDriver.h"
#include "foundation/FolderPaths.h"
#include "foundation/TempFiles.h"

#include <cstdio>

namespace {

constexpr int32_t kSafeCopyKind = 1; // ".qad"

bool SafeCopyDue(const TDoc &doc)
{
    return !doc.StateFlag(sfSaving) && doc.StateFlag(sfChangedSinceSafeCopy) &&
           (doc.Modified() || doc.StateFlag(sfHasSafeCopy)) && !doc.StateFlag(sfRevoveZedu);
}

} // namespace

void AutoSave(TDoc &doc)
{
    if (!SafeCopyDue(doc))
        return;
    DocumentFileState &state = FileStateOf(doc);
    const bool first = !doc.StateFlag(sfHasSafeCopy) || state.SafeCopyName.empty();
    if (first)
        state.SafeCopyName = MakeTempFileNameOfKind(kSafeCopyKind);
    TDocSavingOptions options;
    options.Range = MainTextRange(doc);
    options.Format = doc.Format() == dfEncrypted && state.HasPassword ? dfEncrypted : dfRtf;
    options.Flags = SaveFlagCopy;
    options.SourceFileName = doc.Path();
    options.FileName = state.SafeCopyName;
    options.RetryWriting = RetryThroughHost;
    bool saved = false;
    {
        StateFlagScope writing(doc, {sfWritingSafeCopy, sfSaving});
        saved = static_cast<bool>(SaveDocument(doc, options));
    }
    if (saved) {
        doc.SetStateFlag(sfHasSafeCopy, true);
        doc.SetStateFlag(sfChangedSinceSafeCopy, false);
        doc.History().AutoSaveMarker = doc.History().Index();
        GetFileCommandHost().FireEvent(evSafeguardDocument);
    } else if (first) {
        state.SafeCopyName.clear();
    }
    GetInterfaceUpdates().UpdateUINow();
}

void DropSafeCopy(TDoc &doc)
{
    DocumentFileState &state = FileStateOf(doc);
    if (!state.SafeCopyName.empty())
        std::remove(LocalPath(state.SafeCopyName).c_str());
    state.SafeCopyName.clear();
    doc.SetStateFlag(sfHasSafeCopy, false);
    doc.History().AutoSaveMarker = kNoHistoryMarker;
}
