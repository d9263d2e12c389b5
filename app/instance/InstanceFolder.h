#pragma once
// The per-user folder of the single-instance protocol: "Quillmar" inside the user's
// runtime folder, entered by this user only. Each running instance keeps a lock file and
// a local socket there; other users can neither see nor reach them.
#include "platform/StringTypes.h"

#include <optional>

// Creates the folder when missing; nullopt when it cannot be made, is a link, belongs to
// another user or is open to others.
std::optional<AnsiString> OpenInstanceFolder();

// The same check for a given folder (created with mode 0700 when missing).
std::optional<AnsiString> OpenPrivateFolder(const AnsiString &path);
