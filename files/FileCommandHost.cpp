/*
 * Holds the slot for the program's host and the default host that answers until one is installed.
 */
#include "files/FileCommandHost.h"

#include "platform/ServiceSlotListing.h"

namespace {

FileCommandHost defaultHost;
ServiceSlot<FileCommandHost> slot =
    ServiceSlot<FileCommandHost>::Optional("file command host", defaultHost);

} // namespace

const FileCommandSettings &FileCommandHost::Settings() const
{
    // Static because callers receive a reference that must outlive the call.
    static const FileCommandSettings defaults;
    return defaults;
}

ServiceSlot<FileCommandHost> &FileCommandHostSlot()
{
    return slot;
}
QM_LIST_SLOT(FileCommandHostSlot)

FileCommandHost &GetFileCommandHost()
{
    return slot.Get();
}
