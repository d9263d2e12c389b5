// Safe copies left by runs that ended without freeing their documents (a crash, a power
// failure): found at start-up, offered once, and restored as documents of their own.
#include "embedded/UITextIds.h"
#include "services/dispatcher/TDocDispatcher.h"

#include "document/TDocFormat.h"
#include "files/SafeCopy.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramEvents.h"
#include "foundation/SafeCopyFolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Desktop.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int32_t kSafeCopiesFoundEntry = 4;
constexpr int32_t evSafeCopiesFound = 2070;
constexpr int32_t evSafeCopiesRestored = 2075;

bool IsEmptyFile(const WideString &path)
{
    struct stat st;
    return stat(LocalPath(path).c_str(), &st) == 0 && st.st_size == 0;
}

} // namespace

bool TDocDispatcher::FindSafeCopies()
{
    foundSafeCopies_.clear();
    for (WideString &path : ListSafeCopyFiles()) {
        if (IsSafeCopyInUse(path))
            continue;
        if (IsEmptyFile(path))
            std::remove(LocalPath(path).c_str());
        else
            foundSafeCopies_.push_back(std::move(path));
    }
    return !foundSafeCopies_.empty();
}

void TDocDispatcher::RestoreSafeCopies()
{
    // A copy that does not load stays for a later start.
    for (const WideString &path : foundSafeCopies_)
        if (!IsSafeCopyInUse(path))
            OpenDocument(path, dfDetect, ofRestoreSafeCopy);
    host_.UpdateCaptions();
    FireProgramEvent(evSafeCopiesRestored);
}

// Only a deliberate No gives the copies up, and then to the trash, not to deletion:
// closing the box or Cancel keeps them for the next start.
void TDocDispatcher::OfferFoundSafeCopies()
{
    if (foundSafeCopies_.empty())
        return;
    FireProgramEvent(evSafeCopiesFound);
    host_.UpdateUINow();
    const WideString count =
        platform::Utf8ToWide(std::to_string(static_cast<int32_t>(foundSafeCopies_.size())));
    const int32_t answer = ShowMessageBoxOnceFmtW(GetUIText(kTextQuillmarHasFoundSafeCopiesRestore),
                                                  count, mtConfirmation, kSafeCopiesFoundEntry);
    if (answer == mrYes) {
        RestoreSafeCopies();
    } else if (answer == mrNo) {
        for (const WideString &path : foundSafeCopies_)
            if (!IsSafeCopyInUse(path))
                platform::MoveToTrash(LocalPath(path));
    }
    foundSafeCopies_.clear();
}
