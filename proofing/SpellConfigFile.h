#pragma once
// A spell checker's configuration file ("*.asc" in the spellcheck folder): its language,
// its engine and the bare names of its fixed and editable lexicons.
#include "foundation/FolderPaths.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

struct SpellConfig
{
    int32_t Language = 0;
    bool Hunspell = false;
    bool Utf = true; // kept as stored; words go to hunspell in the dictionary's own encoding
    bool CollectsWords = true;
    std::vector<WideString> FixedLexicons; // bare file names
    std::vector<WideString> EditableLexicons;
};

// The language of a configuration file; 0 when it names none (then it is not a spell
// checker).
int32_t ReadSpellConfigLanguage(const WideString &path);
// Nothing when the file cannot be read or names no language.
std::optional<SpellConfig> ReadSpellConfig(const WideString &path);
Status WriteSpellConfig(const WideString &path, const SpellConfig &config);

// The own engine's default fixed lexicons of a language (empty for most).
std::vector<WideString> DefaultLexiconSet(int32_t language);

// The bare name of a path (its folder dropped).
WideString BareFileName(const WideString &path);
// folder (with its trailing separator) + the bare name.
WideString InFolder(const WideString &folder, const WideString &name);
