#pragma once
// The download step of pictures that documents link to and of pictures in pasted web
// content: a picture at an http or https address is fetched silently into a new file of
// the run's private temporary folder, which the caller reads and may delete.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

constexpr int64_t kMaxPictureDownloadBytes = int64_t(64) << 20;

// nullopt for an address of another kind or a failed download. Only the extension of the
// address's last part is kept in the file's name (letters and digits, at most five).
std::optional<WideString> DownloadPictureToTempFile(const AnsiString &url);
