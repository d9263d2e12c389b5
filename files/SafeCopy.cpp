/*
 * Keeps a recovery copy of a document on disk in step with its changes. AutoSave claims a name and
 * a lock for the first copy and reuses that name afterwards, DropSafeCopy removes the file and
 * clears both, and AdoptSafeCopy takes over an existing file instead of claiming one. All three
 * keep the name and lock in DocumentFileState in step with sfHasSafeCopy and the history's
 * AutoSaveMarker, so these must change together.
 */
#include "files/SafeCopy.h"

#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "files/DocumentFileState.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "files/SavingDriver.h"
#include "foundation/FolderPaths.h"
#include "foundation/SafeCopyFolder.h"
#include "platform/AtomicFile.h"

#include <cstdio>

namespace {

// The new copy is written beside the old one under a name the finder skips, locked, and
// only then renamed over it: the copy is complete and locked at every moment.
constexpr char16_t kNewCopySuffix[] = u"~";

// An undo back to the saved state leaves the document unmodified but an existing copy out of date,
// so a document that has a copy is written again even when it is not modified. sfSaving keeps a
// copy from starting in the middle of another save.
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
    if (first) {
        for (;;) {
            state.SafeCopyName = ClaimSafeCopyName(state.SafeCopyLock);
            if (!state.SafeCopyName.empty())
                break;
            const UserMessage failure{kTextCannotCreateFile, {GetSafeCopyFolder() + u"~Qlm.qad"}};
            if (!RetryThroughHost(failure))
                return;
        }
    }
    const WideString staging = state.SafeCopyName + kNewCopySuffix;
    TDocSavingOptions options;
    options.Range = MainTextRange(doc);
    options.Format = doc.Format() == dfEncrypted && state.HasPassword ? dfEncrypted : dfRtf;
    options.Flags = SaveFlagCopy;
    options.SourceFileName = doc.Path();
    options.FileName = staging;
    options.RetryWriting = RetryThroughHost;
    bool saved = false;
    {
        StateFlagScope writing(doc, {sfWritingSafeCopy, sfSaving});
        saved = static_cast<bool>(SaveDocument(doc, options));
    }
    // The new file is locked before the rename, and a failure removes only the staging file, so a
    // previous copy stays in place with its old lock.
    if (saved) {
        platform::FileOwnerLock lock;
        saved = lock.Take(LocalPath(staging)) &&
                std::rename(LocalPath(staging).c_str(), LocalPath(state.SafeCopyName).c_str()) == 0;
        if (saved)
            state.SafeCopyLock = std::move(lock);
        else
            std::remove(LocalPath(staging).c_str());
    }
    if (saved) {
        doc.SetStateFlag(sfHasSafeCopy, true);
        doc.SetStateFlag(sfChangedSinceSafeCopy, false);
        doc.History().AutoSaveMarker = doc.History().Index();
        GetFileCommandHost().FireEvent(evSafeguardDocument);
    } else if (first) {
        // A failed first copy gives up its name, so the next call can claim afresh;
        // sfChangedSinceSafeCopy stays set, so the change is not forgotten.
        std::remove(LocalPath(state.SafeCopyName).c_str());
        state.SafeCopyLock.Release();
        state.SafeCopyName.clear();
    }
    GetInterfaceUpdates().UpdateUINow();
}

void DropSafeCopy(TDoc &doc)
{
    DocumentFileState &state = FileStateOf(doc);
    if (!state.SafeCopyName.empty())
        std::remove(LocalPath(state.SafeCopyName).c_str());
    state.SafeCopyLock.Release();
    state.SafeCopyName.clear();
    doc.SetStateFlag(sfHasSafeCopy, false);
    doc.History().AutoSaveMarker = kNoHistoryMarker;
}

bool AdoptSafeCopy(TDoc &doc, const WideString &path)
{
    DocumentFileState &state = FileStateOf(doc);
    // Taken first, so that a refusal leaves the document's state untouched.
    if (!state.SafeCopyLock.Take(LocalPath(path)))
        return false;
    state.SafeCopyName = path;
    state.SizeAtOpening = 0;
    doc.SetStateFlag(sfHasSafeCopy, true);
    // Unsaved work: no undo makes it look saved, and the copy holds it as it stands.
    doc.SetModified(true);
    TOperationHistory &history = doc.History();
    history.SavedMarker = kNoHistoryMarker;
    history.AutoSaveMarker = history.Index();
    return true;
}

bool IsSafeCopyInUse(const WideString &path)
{
    return platform::IsFileOwnedElsewhere(LocalPath(path));
}
