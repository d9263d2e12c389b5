#pragma once
// The file extensions by which AutoCorrect and the spell checker tell a file name
// ("Autocorrect" / "FileExts").
#include "foundation/settings/OptionRecords.h"

#include <vector>

// The extensions when the setting is empty or missing.
const std::vector<WideString> &BuiltInFileExtensions();
// The options' extensions, the built-in ones while none are set.
const std::vector<WideString> &FileExtensionsOf(const TAutocorrectOptions &options);
