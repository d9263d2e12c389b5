#pragma once
// The one temporary folder of a run: made fresh inside a parent folder, entered by this
// user only (mode 0700), and locked by the process for as long as it lives, so that a
// later run can tell the folders of runs that are gone from those still in use.
#include "platform/StringTypes.h"

namespace platform {

constexpr char kRunFolderPrefix[] = "Quillmar-";

// Creates "<parent>/Quillmar-XXXXXX" (parent: UTF-8, existing) and returns it with a
// trailing slash; empty when it cannot be made.
AnsiString CreatePrivateRunFolder(const AnsiString &parent);

// True for a run folder of this user (a real folder, not a link, with the prefix) whose
// run has ended: nobody holds its lock, this process's own folder included.
bool IsAbandonedRunFolder(const AnsiString &path);

} // namespace platform
