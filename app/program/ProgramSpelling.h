#pragma once
// The program's spell checking: the manager over the spellcheck folder and the system's
// hunspell dictionaries, the hyphenation data the layout breaks words with, the
// documents' spelling service, the forms their word lists keep words in, the questions
// answered with message boxes, and the paint context whose lines check their spelling as
// they are painted. Created, started, stopped and freed by the start-up routine
// "CreateSpellcheckLists" and the clean-up "FreeSpellcheckManager", which install its
// services in between.
#include "layout/DocumentPaintSession.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/SpellQuestions.h"
#include "proofing/SpellcheckWordForms.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/hyphenation/PatternHyphenation.h"

#include <functional>
#include <memory>

// Where Debian's hunspell dictionary packages put their files.
constexpr const char16_t *kSystemHunspellFolder = u"/usr/share/hunspell";
// Where Debian's hyphenation pattern packages put theirs.
constexpr const char16_t *kSystemHyphenFolder = u"/usr/share/hyphen";

class ProgramSpelling : public SpellQuestions
{
public:
    // unsupportedHyphenation: told of a language the hyphenation has no data for.
    explicit ProgramSpelling(std::function<void(int32_t language)> unsupportedHyphenation);
    ProgramSpelling(const ProgramSpelling &) = delete;
    ProgramSpelling &operator=(const ProgramSpelling &) = delete;

    // Once its services are installed: the hyphenation settings join the options, the
    // options are taken and the spell checkers of the folder are found.
    void Start();
    // Loads the checker of the program's language. A checker loads when a line first needs
    // it; this one is loaded ahead, once the window has been painted, so that the first
    // typed words are not held up by it and the window is not either.
    void LoadProgramLanguageChecker();
    // Before its services go: the settings leave the options and changed configurations
    // and dictionaries are written.
    void Stop();

    TSpellcheckManager &Manager() { return manager_; }
    DocumentSpelling &Documents() { return documents_; }
    // The forms under which the documents' word lists keep their words.
    SpellcheckWordForms &WordListForms() { return wordListForms_; }
    THyphManager &Hyphenation() { return hyphenation_; }
    PatternHyphenation &Hyphenator() { return hyphenationEngine_; }
    // Takes the spell-check option bits of the options holder (when the options are read
    // or changed); new bits make every mark stale.
    void TakeOptions();

    void ShowError(const char16_t *text, const WideString &argument) override;
    bool AskRetainLexicon(const WideString &path) override;

private:
    TSpellcheckManager manager_;
    DocumentSpelling documents_{manager_};
    SpellcheckWordForms wordListForms_{manager_};
    THyphManager hyphenation_;
    PatternHyphenation hyphenationEngine_{hyphenation_};
};

void CreateProgramSpelling(std::function<void(int32_t language)> unsupportedHyphenation);
void FreeProgramSpelling();
// Nothing before the start-up routine or after the clean-up.
ProgramSpelling *GetProgramSpelling();
// The program's spell checkers; nullptr before they exist.
TSpellcheckManager *ProgramSpellcheckManager();

// Line painting that underlines misspellings (spelling as you type and underlining on)
// and checks a line's words when it is painted unchecked.
class SpellingPaintContext : public DocumentPaintContext
{
public:
    LinePaintView View(const ParagraphOwner &owner) const override;
    void CheckSpelling(TPar &par, int32_t a, int32_t b) override;
};
