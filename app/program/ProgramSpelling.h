#pragma once
// The program's spell checking: the manager over the spellcheck folder and the system's
// hunspell dictionaries, the hyphenation data the layout breaks words with, the
// documents' spelling service, the questions answered with message boxes, and the paint
// context whose lines check their spelling as they are painted. Created by the start-up routine
// "CreateSpellcheckLists" and freed (writing changed configurations and dictionaries) by
// "FreeSpellcheckManager".
#include "layout/DocumentPaintSession.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/SpellQuestions.h"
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
    ~ProgramSpelling() override;

    TSpellcheckManager &Manager() { return manager_; }
    DocumentSpelling &Documents() { return documents_; }
    THyphManager &Hyphenation() { return hyphenation_; }
    // Takes the spell-check option bits of the options holder (when the options are read
    // or changed); new bits make every mark stale.
    void TakeOptions();

    void ShowError(const char16_t *text, const WideString &argument) override;
    bool AskRetainLexicon(const WideString &path) override;

private:
    TSpellcheckManager manager_;
    DocumentSpelling documents_{manager_};
    ScopedService<SpellingService> installedDocuments_{SpellingServiceSlot(), documents_};
    ScopedService<SpellQuestions> installedQuestions_{SpellQuestionsSlot(), *this};
    THyphManager hyphenation_;
    PatternHyphenation hyphenationEngine_{hyphenation_};
    ScopedService<HyphenationEngine> installedHyphenation_{HyphenationEngineSlot(),
                                                           hyphenationEngine_};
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
