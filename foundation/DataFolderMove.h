#pragma once
// Start-up: takes the user data folder from the system data file and carries out a change
// of it chosen in the options for this run, copying or moving the old folder's files.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

struct DataFolderMoveServices
{
    bool uninstalling = false; // the command line holds the switch "ui"
    // The running instances; unset counts as none.
    std::function<int32_t()> countInstances;
    // Whether to ignore (0), copy (1) or move (2) the old folder's files into the new one,
    // and whether files already there are overwritten; false on Cancel.
    std::function<bool(int32_t &choice, bool &overwrite, const WideString &oldFolder,
                       const WideString &newFolder)>
        askChange;
    // Asked when a file cannot be copied; true to try again.
    std::function<bool(const UserMessage &failure)> askRetry;
};

// Does nothing in portable mode. A change made while another instance runs, or cancelled,
// is forgotten. Fails when the data file cannot be saved.
Status CheckDataFolderMove(const DataFolderMoveServices &services);
