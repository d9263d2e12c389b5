#pragma once
// What saving asks of the program around the documents: the status bar, the recent-files
// list, the clip library, batch conversion and transfers through memory, and the binding
// of an open document to its file. None of those exists in the program yet, so nothing
// installs one. Optional: the null object is SavingServices itself, whose requests do
// nothing and whose answers are the defaults beside them (no batch conversion or internal
// transfer, the path shown whole, nothing in the clip library), so conversions and tests
// save without a window.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

class SavingServices
{
public:
    virtual ~SavingServices() = default;

    // Saves made by a batch conversion or by a transfer between documents through memory
    // show no status text and no progress.
    virtual bool BatchConversionRunning() const { return false; }
    virtual bool InternalTransfer() const { return false; }

    // The status bar.
    virtual WideString ShortenPathForStatusBar(const WideString &path) const { return path; }
    virtual void BeginProgress(const WideString &, int32_t) {}
    virtual void SetProgressPosition(int32_t) {}
    virtual void EndProgress(bool) {}

    // Puts the file at the top of the recent-files list.
    virtual void AddRecentFile(const WideString &) {}
    // Case-insensitive prefix test against the clip library folder.
    virtual bool IsInClipLibraryFolder(const WideString &) const { return false; }
    virtual void RefreshClipLibrary() {}

    // The document's file was replaced by a complete new version: the document binds
    // itself to (and guards) the new file.
    virtual void DocumentFileReplaced(TDoc &, const WideString &) {}
};

ServiceSlot<SavingServices> &SavingServicesSlot();
SavingServices &GetSavingServices();
