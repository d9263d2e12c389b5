#pragma once
// Which words of a language belong together: the groups of inflected forms and
// homophones that the overused-words data keeps, the stems the word-form rules give,
// and whether two words are forms of each other.
#include "foundation/languages/TOverusedWordsLangData.h"

#include <cstddef>

class TSpellchecker;

// Where the parts of a collected list end.
struct TRelatedWordParts
{
    size_t InflectedEnd = 0;
    size_t HomophonesEnd = 0;
};

// Appends the word's inflected forms (the user's groups, then the built-in ones), then
// its homophones, then, when no inflected-form group knows it, the forms the word-form
// rules give. Words are in lower case.
TRelatedWordParts CollectRelatedWords(const TOverusedWords_LangData &data, const WideString &word,
                                      std::vector<WideString> &output);

// The word's inflected forms and, recursively, those of the forms the groups give; the
// word itself last. Forms already in the output are not added again.
void CollectWordFormClosure(const TOverusedWords_LangData &data, const WideString &word,
                            std::vector<WideString> &output);

// Both words are in one group of the index (compared without case).
bool InSameGroup(const TWordIndex &index, const WideString &a, const WideString &b);

// Some form of word2 is a form of word1. With the language's spell checker the two
// dictionary spellings must be of one case class, unless an inflected-form group holds
// both. Answers are kept in the data.
bool AreWordForms(const WideString &word1, const WideString &word2,
                  const TOverusedWords_LangData &data, const TSpellchecker *checker);
