#include "sideboard/find/KeptFindCompilation.h"

#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

namespace {

// What decides a compilation besides the text: the options, and for an empty text the
// kind of default pattern the find format chooses.
struct CompileKey
{
    WideString Text;
    bool Wildcards = false;
    bool WholeWords = false;
    bool ParagraphDefault = false;

    bool operator==(const CompileKey &) const = default;
};

struct KeptCompilation
{
    CompileKey Key;
    uint32_t Compiles = 0; // the find token's compilation count when it was made
    bool Compiled = false;
    bool Valid = false;
};

} // namespace

bool CompileFindKept(const WideString &text, bool wildcards, bool wholeWords)
{
    static KeptCompilation kept;
    TSearchSettings &settings = SearchSettings();
    const CompileKey key{text, wildcards, wholeWords,
                         text.empty() && settings.FindFormatOn &&
                             settings.FindFormat.HasParagraphPart()};
    TFindTokens &tokens = FindTokens();
    if (kept.Valid && kept.Compiles == tokens.FindCompiles && kept.Key == key)
        return kept.Compiled;
    // The compiler reads whole words from the settings.
    const uint8_t options = settings.Options;
    settings.Set(kFindWholeWords, wholeWords);
    int32_t pos = 1;
    kept.Compiled = tokens.Find.Compile(text, pos, wildcards, kCompileFind, 0);
    settings.Options = options;
    kept.Key = key;
    kept.Compiles = tokens.FindCompiles;
    kept.Valid = true;
    return kept.Compiled;
}
