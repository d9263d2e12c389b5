#pragma once
// The model of the spelling dialog (TSpellcheckForm) that the interactive check shows for a
// misspelled or doubled word: the word, the replacement being edited, the suggestions, the
// user dictionaries, the buttons' enabled states and hints, and what each button does to
// the spell checker and answers the check.
#include "proofing/autocorrect/WordCapitalization.h"

#include <cstdint>
#include <optional>
#include <vector>

class SpellcheckersDialogQuestions;
class TSpellchecker;
class TSpellcheckManager;

// The buttons by their action numbers.
enum TSpellAction : int32_t
{
    saChange = 0,
    saChangeAll = 1,
    saIgnore = 2,
    saIgnoreAll = 3,
    saAddDocumentWord = 4,
    saAddReplacement = 5,
    saEditLexicon = 6,
    saClose = 7
};

// What the check does with the word.
enum TSpellAnswer : int32_t
{
    kSpellGoOn = 0,
    kSpellChange = 1,
    kSpellStop = 3
};

struct SpellingProblem
{
    WideString Word; // of a doubled word, the word once
    bool Doubled = false;
    std::vector<WideString> Suggestions;
    WideString Proposed;
};

// The questions and messages of the dialog and of adding a word.
class SpellingDialogQuestions
{
public:
    virtual ~SpellingDialogQuestions() = default;
    virtual bool Confirm(const WideString &text) = 0;
    virtual void Tell(const WideString &text) = 0;
    // The capitalisation of a word with capitals; nothing when cancelled.
    virtual std::optional<TWordCapitalization>
    AskCapitalization(const WordCapitalizationQuestion &question) = 0;
};

// Adds the word (apostrophes made plain) to the editable dictionary of that index, asking
// for its capitalisation first; checking restarts. False when cancelled or not written.
bool AddSpellWord(TSpellchecker &checker, TSpellcheckManager *manager, const WideString &word,
                  size_t lexicon, SpellingDialogQuestions &questions);

class SpellingDialogModel
{
public:
    // singleWord: the dialog serves the one word of the spelling context menu.
    SpellingDialogModel(TSpellchecker &checker, TSpellcheckManager *manager,
                        SpellingProblem problem, bool singleWord, WideString spellcheckFolder);

    WideString Caption() const;
    WideString WordLabel() const;
    // The document's text: the word, or the word twice.
    WideString DocumentText() const;
    // The misspelled word (of a doubled word, the word once).
    const WideString &Word() const { return problem_.Word; }
    // Of a doubled word, the word once.
    const std::vector<WideString> &Suggestions() const { return suggestions_; }
    // The user dictionaries by their file names without extension.
    std::vector<WideString> LexiconNames() const;

    WideString Replacement;
    int32_t Lexicon = -1; // the selected user dictionary

    bool Enabled(TSpellAction action) const;
    // Edit...: the dictionary editor on the selected user dictionary. False when cancelled
    // or there is none.
    bool EditLexicon(SpellcheckersDialogQuestions &editor);
    // Empty when the button has none.
    WideString Hint(TSpellAction action) const;

    // Runs a button; the answer when the dialog closes with it.
    std::optional<TSpellAnswer> Act(TSpellAction action, SpellingDialogQuestions &questions);
    // Change All on the context menu's word asked for a check of the whole document.
    bool WholeDocumentRequested() const { return wholeDocument_; }

private:
    bool EnsureLexicon(SpellingDialogQuestions &questions);
    bool AddWord(const WideString &word, SpellingDialogQuestions &questions);
    std::optional<TSpellAnswer> ChangeAll(SpellingDialogQuestions &questions);
    std::optional<TSpellAnswer> AddReplacement(SpellingDialogQuestions &questions);

    TSpellchecker &checker_;
    TSpellcheckManager *manager_;
    SpellingProblem problem_;
    std::vector<WideString> suggestions_;
    bool singleWord_;
    WideString folder_;
    bool wholeDocument_ = false;
};
