#pragma once
// Unpacks a downloaded dictionary package into the spellcheck folder. The whole archive
// is checked before anything is written: every entry must be a plain file name (no
// folder part, nothing that leaves the folder) of a data kind the spell checker reads,
// and the unpacked sizes are bounded. Entries are extracted (their CRC checked) into
// temporary files first and then put in place without replacing any existing file; a
// file that already exists is kept. Nothing from a package is ever run.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// More than any dictionary package unpacks to.
constexpr uint64_t kMaxDictionaryPackageBytes = uint64_t(512) << 20;

struct DictionaryInstallResult
{
    bool Installed = false;
    // The files written, in the folder.
    std::vector<WideString> Written;
};

// folder ends with "/".
DictionaryInstallResult InstallDictionaryPackage(const WideString &archive,
                                                 const WideString &folder);
