#pragma once
// The model of the "Spellcheckers & Dictionaries" dialog (TSpellcheckEditForm): the spell
// checkers by name, the selected one's user and main dictionaries, and what Uninstall,
// Add, Remove, New and Edit do. Files the dialog adds or creates must lie in the spellcheck
// folder; Uninstall deletes only files of that folder.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TSpellchecker;
class TSpellcheckManager;

// What the dialog asks of the user: answered by the program's windows and scripted in tests.
class SpellcheckersDialogQuestions
{
public:
    virtual ~SpellcheckersDialogQuestions() = default;
    virtual bool Confirm(const WideString &text) = 0;
    virtual void Tell(const WideString &text) = 0;
    // "Add Dictionary": an existing file chosen in the folder; nothing when cancelled.
    virtual std::optional<WideString> ChooseDictionary(const WideString &folder) = 0;
    // "Create New User Dictionary" proposing that path; nothing when cancelled.
    virtual std::optional<WideString> ChooseNewDictionary(const WideString &proposed) = 0;
    // The dictionary editor on the words (edited in place); false on Cancel.
    virtual bool EditWords(const WideString &title, std::vector<WideString> &words) = 0;
};

// The dictionary editor on the checker's editable lexicon of that index: on OK the words
// replace the lexicon's, which is written, and checking restarts. False when cancelled or
// the lexicon cannot be loaded.
bool EditLexiconWords(TSpellcheckManager &manager, TSpellchecker &checker, size_t index,
                      SpellcheckersDialogQuestions &questions);

class SpellcheckersDialogModel
{
public:
    SpellcheckersDialogModel(TSpellcheckManager &manager, SpellcheckersDialogQuestions &questions);

    // The language's name when the configuration reads and the language is known, else
    // the configuration's file name without extension.
    std::vector<WideString> SpellcheckerNames() const;
    int32_t Spellchecker() const { return checker_; }
    // Loads the engine of the spell checker.
    void SelectSpellchecker(int32_t index);
    // The selected spell checker's dictionaries by file name.
    std::vector<WideString> UserDictionaries() const;
    std::vector<WideString> MainDictionaries() const;
    int32_t UserDictionary = -1;

    // "UninstallBtn", "UsrLexLstBx", "AddUsrLexBtn", "NewUsrLexBtn", "RmvUsrLexBtn",
    // "EdtLexBtn".
    bool Enabled(std::string_view control) const;

    void Uninstall();
    void AddDictionary();
    void RemoveDictionary();
    void NewDictionary();
    void EditDictionary();

private:
    TSpellchecker *Selected() const;
    // A file outside the spellcheck folder is refused with the message.
    bool AcceptFolder(const WideString &path);
    void SelectUserDictionary(const WideString &path);
    // Add... (an existing file) or New... (created when missing), chosen inside the folder.
    void AddLexicon(bool create);

    TSpellcheckManager &manager_;
    SpellcheckersDialogQuestions &questions_;
    int32_t checker_ = -1;
};
