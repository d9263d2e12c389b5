#pragma once
// Fills an empty document from a file or a memory block: opens the file, reads it through
// one buffered reader, takes or detects the format, runs the format's reader and
// completes the last paragraph.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "platform/Status.h"

#include <optional>
#include <string_view>

// The load mode that asks for HTML content.
constexpr int32_t HtmlLoadMode = 0xF000;

// What a load of a file ended with. A document that could not be read comes with the
// message that tells why (its format cannot be read yet, the file is empty or damaged,
// reading failed), for the caller to show; there is none when the loader's own question
// ended the load or the user cancelled.
struct TLoadResult
{
    bool Loaded = false;
    std::optional<UserMessage> Failure;

    explicit operator bool() const { return Loaded; }
};

// Loaded when a reader ran and succeeded. Writes the format read (-1 when the file was
// not recognised) and the main-text paragraph count back into options. A file that may
// be read but not written opens read-only.
[[nodiscard]] TLoadResult LoadDocument(TDoc &doc, TDocOpeningOptions &options);

// The name of a format in messages, "Rich Text Format" .. "Plain Text".
std::string_view DocFormatName(int32_t format);
