/*
 * Routes picture downloads through a service slot: DownloadPicture checks the user's option first
 * and then asks the object the slot holds, which is the null object until another is installed.
 */
#include "files/PictureDownloads.h"

#include "foundation/archives/PictureDownload.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/ServiceSlotListing.h"
#include "platform/Unicode.h"

namespace {

PictureDownloads noDownloads;
ServiceSlot<PictureDownloads> downloadsSlot =
    ServiceSlot<PictureDownloads>::Optional("picture downloads", noDownloads);

} // namespace

WideString WebPictureDownloads::Download(const WideString &address)
{
    // A download that gives no file becomes an empty path.
    return DownloadPictureToTempFile(platform::WideToUtf8(address)).value_or(WideString());
}

ServiceSlot<PictureDownloads> &PictureDownloadsSlot()
{
    return downloadsSlot;
}
QM_LIST_SLOT(PictureDownloadsSlot)

WideString DownloadPicture(const WideString &address)
{
    if ((GetOptionsHolder().LoadSave.Flags & kLoadSaveDownloadImages) == 0)
        return {};
    return downloadsSlot.Get().Download(address);
}
