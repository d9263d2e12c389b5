#pragma once
// One language's spell checker, described by its configuration file: the engine (the
// program's own lexicons or a hunspell dictionary), the fixed and editable lexicons it
// shares with others through the registry, its in-memory ignore list, its change list and
// caches, and the two word-completion lists with the cache file they live in.
#include "proofing/HunspellEngine.h"
#include "proofing/SpellConfigFile.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckLexicon.h"
#include "proofing/completion/CompletionCache.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class LexiconRegistry;

// Check results.
constexpr int32_t kWordCorrect = 0;
constexpr int32_t kWordOnChangeList = 1;
constexpr int32_t kWordMisspelled = 2;

// Spell-check option bits ("SCFlags").
constexpr uint32_t kScIgnoreCapitalised = 0x01;
constexpr uint32_t kScIgnoreAllCaps = 0x02;
constexpr uint32_t kScIgnoreWithDigits = 0x04;
constexpr uint32_t kScIgnoreMixedCase = 0x08;
constexpr uint32_t kScIgnoreAddresses = 0x10;
constexpr uint32_t kScCaseSensitive = 0x20;
constexpr uint32_t kScDoubledWords = 0x40;
constexpr uint32_t kScCheckAsYouType = 0x80;
constexpr uint32_t kScUnderlineMisspellings = 0x100;
constexpr uint32_t kScDefaultFlags = 0x1F0;

// At most this many suggestions are offered.
constexpr size_t kMaxSuggestions = 6;

class TSpellchecker
{
public:
    // Reads nothing yet.
    TSpellchecker(WideString configPath, LexiconRegistry &registry);
    ~TSpellchecker();
    TSpellchecker(const TSpellchecker &) = delete;
    TSpellchecker &operator=(const TSpellchecker &) = delete;

    // A configuration held in memory (a system dictionary): already read; written to
    // configPath only once changed.
    void UseConfig(SpellConfig config);

    // Where a fixed lexicon missing from the configuration's folder is looked for (the
    // system's dictionaries).
    void SetFallbackFolders(std::vector<WideString> folders) { fixedFolders_ = std::move(folders); }
    bool ReadConfig();
    // Writes the configuration and the completion cache when changed; the failure of the
    // configuration is returned (the cache may fail silently).
    Status WriteConfig();
    bool LoadEngine();
    void UnloadEngine();
    // Keeps the ignored words across the reload.
    bool ReloadEngine();

    bool ConfigRead() const { return configRead_; }
    bool EngineLoaded() const { return engineLoaded_; }
    bool ConfigChanged() const { return changed_; }
    int32_t Language() const { return config_.Language; }
    const WideString &ConfigPath() const { return configPath_; }
    const SpellConfig &Config() const { return config_; }
    const std::vector<WideString> &EditableLexiconPaths() const { return editablePaths_; }
    const std::vector<WideString> &FixedLexiconPaths() const { return fixedPaths_; }

    void SetOptions(uint32_t flags) { options_ = flags; }
    uint32_t Options() const { return options_; }

    // 0 correct, 1 on the change list, 2 misspelled; suggestions (when given) are filled
    // for a word that is not correct.
    int32_t CheckWord(const WideString &word, bool useCache, std::vector<WideString> *suggestions);
    // The second chance of a misspelled word: the word of text at [start, start + length)
    // with some of its neighbours in the paragraph forms a multi-word lexicon entry
    // ("ad hoc"). kWordCorrect then, else kWordMisspelled.
    int32_t CheckInContext(const WideString &text, int32_t start, int32_t length);
    // The compound rule: a hyphenated word (own engine, at least 3 characters) is checked
    // as one word, not part by part.
    bool KeepsCompoundWhole(const WideString &word);
    // The case class of the word as the lexicons spell it: the word's own when one of its
    // spellings has it, else that of the first spelling; the word's own when none knows it.
    TCaseClass GetDictionaryCase(const WideString &word) const;
    // The suggestions for a word as one text, one per line; empty for a correct word.
    WideString GetSuggestions(const WideString &word);
    // The word with its period is a lexicon entry.
    bool IsAbbreviation(const WideString &word);

    void IgnoreWord(const WideString &word);
    void ClearIgnoredWords();
    bool HasIgnoredWords() const { return !ignored_.Entries().empty(); }
    // Adds the word to the editable lexicon of that index (the first when out of range).
    Status AddToLexicon(const WideString &word, size_t editableIndex);
    void SetChange(const WideString &word, const WideString &replacement);
    void ClearChangeList() { changeList_.clear(); }
    void ClearCaches();

    // kind 0 fixed, 1 editable, 2 editable created empty when missing.
    void AddLexiconFile(const WideString &path, int32_t kind);
    void RemoveLexiconFile(size_t index, bool editable);

    void WaitForCompletionCache() { loader_.Wait(); }
    // Waits for the loader first.
    CompletionLists &Completion();
    const WideString &CompletionCachePath() const { return cachePath_; }
    // The cache file is still being read.
    bool CompletionCacheLoading() const { return loader_.Running(); }
    // The completion lists changed: the configuration and its cache are written.
    void MarkCompletionChanged() { changed_ = true; }
    // Whether correct words are collected for completion; kept in the configuration.
    void SetCollectsWords(bool on)
    {
        changed_ = changed_ || config_.CollectsWords != on;
        config_.CollectsWords = on;
    }

private:
    struct Found
    {
        bool Correct = false;
        std::vector<WideString> FirstGroup;
        std::vector<WideString> Corrections;
    };

    int32_t LookupWord(const WideString &word, std::vector<WideString> *suggestions);
    bool IsExcluded(const WideString &word) const;
    // How many neighbours on each side a multi-word entry may span.
    int32_t ContextWordCount() const;
    bool FindWord(const WideString &word, Found *found) const;
    bool FindIgnoringCase(const WideString &word, std::vector<WideString> &spellings) const;
    void BuildSuggestions(const WideString &word, Found &found, std::vector<WideString> &out) const;
    void GenerateCandidates(const WideString &word, std::vector<WideString> &generated) const;
    // How likely a suggestion is wanted: its counts in the completion lists, and more for
    // a priority word of the language.
    int64_t SuggestionScore(const WideString &entry) const;
    bool LoadLexicon(std::vector<WideString> &paths, size_t index, bool editable);
    void ReleaseLexicons();
    std::vector<WideString> Alphabet() const;

    WideString configPath_;
    WideString cachePath_;
    std::vector<WideString>
        fixedFolders_; // where a fixed lexicon not in the spellcheck folder is looked for
    LexiconRegistry &registry_;
    SpellConfig config_;
    bool configRead_ = false;
    bool engineLoaded_ = false;
    bool changed_ = false;
    uint32_t options_ = kScDefaultFlags | kScCaseSensitive;
    std::vector<WideString> fixedPaths_;
    std::vector<WideString> editablePaths_;
    std::vector<TSpellcheckLexicon *> active_;
    std::vector<TSpellcheckLexicon *> editable_;
    TSpellcheckLexicon ignored_{{}, LexiconKind::Text};
    std::unique_ptr<HunspellEngine> hunspell_;
    std::map<WideString, WideString> changeList_;
    std::set<WideString> correctCache_;
    CompletionLists completion_;
    CompletionCacheLoader loader_;
    std::vector<WideString> priorityWords_; // sorted
};
