#pragma once
// The word data of the overused-words check for one primary language: groups of inflected
// forms (built in, from the spell-check folder's "infl%d.dat", and the user's own), the
// user's homophone groups, word pairs that are never reported and the words and phrases
// the user does not want to use. Each
// word index maps a word (compared without case) to the number of its group's line.
#include "platform/StringTypes.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

using TWordIndex = std::vector<std::pair<WideString, int32_t>>; // sorted by word

class TOverusedWords_LangData
{
public:
    // user lists: one comma-separated group per line.
    TOverusedWords_LangData(int32_t primaryLanguage, std::vector<WideString> userInflected,
                            std::vector<WideString> userHomophones,
                            std::vector<WideString> ignoredPairs, std::vector<WideString> unwanted);

    int32_t Language() const { return language_; }
    // English starts with pairs of small words that are never reported.
    static std::vector<WideString> DefaultIgnoredPairs(int32_t primaryLanguage);

    // Reads the built-in inflected forms of the language from "infl%d.dat" in the folder;
    // a missing, damaged or hostile file leaves them empty. Then takes the built-in
    // homophones and builds the word maps.
    void Load(const WideString &spellCheckFolder);
    // Joins user groups that share a word into the earlier group and indexes every word.
    void BuildWordMaps();

    const std::vector<WideString> &BuiltInGroups() const { return builtInGroups_; }
    const TWordIndex &BuiltInIndex() const { return builtInIndex_; }
    const std::vector<WideString> &UserInflected() const { return userInflected_; }
    const std::vector<WideString> &UserHomophones() const { return userHomophones_; }
    const TWordIndex &UserInflectedIndex() const { return userInflectedIndex_; }
    const TWordIndex &UserHomophoneIndex() const { return userHomophoneIndex_; }
    // The language's built-in homophone groups (English only), read by Load.
    const std::vector<WideString> &BuiltInHomophones() const { return builtInHomophones_; }
    const TWordIndex &BuiltInHomophoneIndex() const { return builtInHomophoneIndex_; }
    const std::vector<WideString> &IgnoredPairs() const { return ignoredPairs_; }
    // "Always Ignore": the two words in lower case, sorted and joined by a comma, join the
    // sorted ignored pairs unless they are there.
    void AddIgnoredPair(const WideString &a, const WideString &b);

    // The words and phrases the user does not want to use (sorted): the frequency count
    // marks them and keeps them however rarely they occur.
    const std::vector<WideString> &UnwantedPhrases() const { return unwanted_; }
    void SetUnwantedPhrases(std::vector<WideString> phrases);
    // The user's lists as the word-list editor leaves them; the word maps are built again.
    void SetUserInflected(std::vector<WideString> groups);
    void SetUserHomophones(std::vector<WideString> groups);
    void SetIgnoredPairs(std::vector<WideString> pairs);

    // Whether two words are forms of each other, by "word1/word2"; rebuilt word maps
    // forget the answers.
    std::map<WideString, bool> &WordFormPairs() const { return wordFormPairs_; }

    // Nothing of the user's own: no groups, the default pairs and no unwanted words.
    bool HoldsOnlyDefaults() const;

private:
    bool ReadInflectedForms(std::string_view bytes);
    void LoadBuiltInHomophones();

    int32_t language_;
    std::vector<WideString> builtInGroups_;
    TWordIndex builtInIndex_;
    std::vector<WideString> userInflected_;
    std::vector<WideString> userHomophones_;
    TWordIndex userInflectedIndex_;
    TWordIndex userHomophoneIndex_;
    std::vector<WideString> builtInHomophones_;
    TWordIndex builtInHomophoneIndex_;
    std::vector<WideString> ignoredPairs_;
    std::vector<WideString> unwanted_;
    mutable std::map<WideString, bool> wordFormPairs_;
};
