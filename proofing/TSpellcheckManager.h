#pragma once
// The program-wide owner of every spell checker: finds the configurations (the
// spellcheck folder's "*.asc" files, after one held in memory for each system hunspell
// dictionary), hands out the spell checker of a language, finds the word to check at a
// position, checks paragraphs into their spelling marks and keeps the caret word of the
// spelling menu.
#include "proofing/LexiconRegistry.h"
#include "proofing/SpellParagraph.h"
#include "proofing/TSpellchecker.h"
#include "proofing/completion/WordCompletion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDoc;
class TPar;

// Mark kinds: a misspelled or doubled word, and a word whose language has no checker.
constexpr int32_t kMisspelledMarkKind = 255;
constexpr int32_t kNoCheckerMarkKind = 0x800000;
// Background checking moves this many characters a step.
constexpr int32_t kSpellStepChars = 32;

struct SpellWord
{
    int32_t Start = 0;
    int32_t Length = 0;
    bool Address = false;
    int32_t Language = 0;
    WideString Text;
    // Found correct while it was taken from the text, so not looked up again.
    bool Correct = false;
};

// What one check of a paragraph range found.
struct SpellRangeResult
{
    int32_t Misspelled = 0;
    int32_t WithoutChecker = 0; // words of a language without a spell checker
    int32_t WithoutLanguage = 0;
    int32_t Words = 0;
    int32_t End = 0; // where the widened range ended
};

// What a word of a checked range is.
enum class SpellVerdict : uint8_t
{
    Correct,
    Misspelled,
    Doubled,
    NoChecker,  // its language has no spell checker
    NoLanguage, // it names no language
};

// What the next-problem search looks for: a misspelled or doubled word, or a word whose
// language has no spell checker.
enum class SpellProblem : uint8_t
{
    Misspelling,
    NoChecker,
};

struct CaretWordState
{
    SpellWord Word;
    bool Misspelled = false;
    bool Doubled = false;
    bool NoChecker = false;
    std::vector<WideString> Suggestions;
    TSpellchecker *Checker = nullptr;
};

class TSpellcheckManager
{
public:
    // systemFolders: where hunspell dictionaries are looked for ("*.dic" with its ".aff").
    TSpellcheckManager(WideString spellcheckFolder, std::vector<WideString> systemFolders);
    ~TSpellcheckManager();

    void ScanConfigs();
    const WideString &Folder() const { return folder_; }
    // Every spell checker leaves (each writes what it changed first).
    void DropSpellcheckers();
    // The spell checker leaves the list, its files untouched.
    void ForgetSpellchecker(const TSpellchecker *checker);
    int32_t Generation() const { return generation_; }
    // The language of text that names none.
    void SetDefaultLanguage(int32_t language) { defaultLanguage_ = language; }
    uint32_t Options() const { return options_; }
    void SetOptions(uint32_t options);

    bool HasSpellchecker(int32_t language);
    TSpellchecker *GetSpellchecker(int32_t language, bool load);
    // Told the (normalised) language asked for that has no spell checker but a dictionary
    // package: the program queues its download offer.
    std::function<void(int32_t language)> OnMissingLanguage;
    const std::vector<std::unique_ptr<TSpellchecker>> &Spellcheckers() const { return checkers_; }
    int32_t LoadedCount() const;
    // Every word is checked with it, whatever its language; nullptr ends that.
    void SetForcedSpellchecker(TSpellchecker *checker) { forced_ = checker; }
    LexiconRegistry &Registry() { return registry_; }

    // The language of the paragraph's character at offset; the default one where the text
    // names none.
    int32_t LanguageAt(const SpellParagraph &par, int32_t offset) const;
    // The word at offset of the paragraph (length 0 when none holds it).
    SpellWord GetWordAt(const SpellParagraph &par, int32_t offset);
    // Checks the words of [a, b) (widened to whole words) into the paragraph's marks and
    // records the range as checked. A word holding offset skip (the word being typed) is
    // passed over.
    SpellRangeResult CheckParagraph(TPar &par, int32_t a, int32_t b, int32_t skip = -1);
    // The same on the paragraph's text already read (ReadSpellParagraph).
    SpellRangeResult CheckParagraph(TPar &par, const SpellParagraph &text, int32_t a, int32_t b,
                                    int32_t skip = -1);
    // The first problem word of the paragraph from offset on (Length 0 when none); a word
    // ending at notEndingAt (the caret) is passed over.
    SpellWord FindProblem(const SpellParagraph &text, int32_t from, SpellProblem problem,
                          int32_t notEndingAt = -1);
    // The caret word's state for the spelling menu (offset: the caret).
    CaretWordState CheckWordAtCaret(const SpellParagraph &par, int32_t offset);

    // New generation: every paragraph's marks and every cache become stale.
    void RestartChecking();
    // New generation after an edit: the marks become stale, the word caches stay.
    void ForgetMarks() { ++generation_; }
    // Writes every changed configuration, cache and lexicon.
    void SaveChanged();

    // Word completion (WordCompletion.cpp). The candidates for the text typed before the
    // document's caret; the document scan gives up after scanBudgetMs.
    size_t UpdateCompletion(TDoc &doc, uint32_t scanBudgetMs = kCompletionScanMs);
    const TCompletionState &CompletionState() const { return completion_; }
    void ClearCompletion() { completion_ = {}; }
    // A correct word the caret has left: counted in the checker's collected words.
    void CollectTypedWord(const TDoc &doc, TSpellchecker &checker, const WideString &word);
    // Counts the word of range (one paragraph) with its previous word and with its two
    // previous words in the checker's used completions.
    void LearnTypedWords(TDoc &doc, const TTextRange &range, TSpellchecker &checker);
    // The candidate's leading words (not the whole text) lose a count in both lists.
    void NoteAcceptedCompletion(TSpellchecker &checker, const WideString &text);

private:
    // Words of a paragraph range taken in turn, with the word before (for doubled words).
    struct WordWalk
    {
        const SpellParagraph &Text;
        int32_t At;
        int32_t End;
        SpellWord Previous;
    };
    // The next word to check (neither an address nor a number); false at the range's end.
    bool NextWord(WordWalk &walk, SpellWord &word);
    // Judges the word, which becomes the previous word when it has a spell checker.
    SpellVerdict JudgeWord(WordWalk &walk, const SpellWord &word);
    TSpellchecker *CheckerFor(int32_t language);
    void Remove(TSpellchecker *checker);
    bool IsDoubled(TSpellchecker &checker, const SpellParagraph &par, const SpellWord &word,
                   const SpellWord &previous);
    SpellWord ExtractWord(const SpellParagraph &par, int32_t offset, int32_t language);
    // A checker whose completion lists can be searched now: loaded, its cache read, words
    // collected.
    TSpellchecker *CompletionChecker(int32_t language);
    CompletionCandidates FindTypedCandidates(TSpellchecker &checker, const SpellParagraph &par,
                                             int32_t caret, bool apostrophesInWords,
                                             CompletionContext &context, int32_t &typedStart);
    // One checker's candidates for the typed text before the caret, found, scored,
    // ranked and trimmed; typed and context are set when some were found.
    CompletionCandidates RankedCandidates(TDoc &doc, TSpellchecker &checker,
                                          const SpellParagraph &par, int32_t language,
                                          uint32_t scanBudgetMs, TTextRange &typed,
                                          CompletionContext &context);

    WideString folder_;
    std::vector<WideString> systemFolders_;
    int32_t generation_ = 1;
    int32_t defaultLanguage_ = 1033;
    uint32_t options_;
    LexiconRegistry registry_;
    std::vector<std::unique_ptr<TSpellchecker>> checkers_;
    TSpellchecker *forced_ = nullptr;
    TCompletionState completion_;
};

// The program's manager, when one is installed (the program creates it at start-up).
TSpellcheckManager *GetSpellcheckManager();
void SetSpellcheckManager(TSpellcheckManager *manager);

// The language of a hunspell dictionary's file name ("en_US" gives 1033); 0 for none.
int32_t LanguageOfDictionaryName(const WideString &baseName);
