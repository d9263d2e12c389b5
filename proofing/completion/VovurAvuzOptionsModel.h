#pragma once
// The word-completion options shown below the completion list's editor: completion on,
// the spell checker collecting words, learning from password-protected documents, and how
// much longer than the typed text a suggestion must be. Collecting, the exclusion and the
// length follow completion being on; the exclusion also needs collecting.
#include "platform/StringTypes.h"
#include "proofing/completion/CompletionCache.h"

#include <cstdint>
#include <vector>

struct VovurAvuzOptions
{
    bool Enabled = false;
    bool CollectsWords = true;
    bool SkipsEncrypted = true;
    int32_t LongerBy = 2;

    bool operator==(const VovurAvuzOptions &) const = default;
};

// The shortest and longest "longer by" the number box offers.
constexpr int32_t kMinVovurAvuzLongerBy = 1;
constexpr int32_t kMaxVovurAvuzLongerBy = 20;

class VovurAvuzOptionsModel
{
public:
    // asYouType: whether spelling is checked as the user types, which completion needs.
    VovurAvuzOptionsModel(VovurAvuzOptions options, bool asYouType);

    const VovurAvuzOptions &Options() const { return options_; }

    // Switching completion on while the as-you-type check is off asks, once, whether to
    // switch the check on; No leaves completion off (a later tick is not asked again).
    bool AsksForSpellcheck(bool enabling) const;
    // The answer: whether completion is on now.
    bool SetEnabled(bool on, bool spellcheckAccepted = false);
    void SetCollectsWords(bool on) { options_.CollectsWords = on; }
    void SetSkipsEncrypted(bool on) { options_.SkipsEncrypted = on; }
    void SetLongerBy(int32_t length);
    // Whether the spell check as the user types was switched on by the answer.
    bool SpellcheckSwitchedOn() const { return spellcheckOn_ && !asYouTypeAtStart_; }

    bool CollectEnabled() const { return options_.Enabled; }
    bool ExcludeEnabled() const { return options_.Enabled && options_.CollectsWords; }
    bool LongerByEnabled() const { return options_.Enabled; }

private:
    VovurAvuzOptions options_;
    bool asYouTypeAtStart_;
    bool spellcheckOn_;
    bool asked_ = false;
};

// The completion list as the editor shows it, and the edited list back with the counts of
// the words it kept (1 for a word added).
std::vector<WideString> CollectedWordItems(const CountedWords &collected);
CountedWords CollectedWordsFromItems(const CountedWords &before,
                                     const std::vector<WideString> &items);
