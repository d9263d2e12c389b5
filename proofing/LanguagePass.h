#pragma once
// The language pass: when the background check of a document marks many words, every
// loaded spell checker counts the misspellings it would find in the text, paragraph by
// paragraph from the last, in slices between the user's input; a language whose spell
// checker finds clearly fewer is offered as the document's language, which one undoable
// operation then gives to the text of the main story and the notes (passages marked not
// to be proofed keep their mark) and makes the document's default language.
#include <cstdint>
#include <optional>
#include <vector>

class TDoc;
class TSpellcheckManager;
class TSpellchecker;

// Longer documents are not compared.
constexpr int32_t kLanguagePassMaxParagraphs = 16384;
// The language question is asked under this optional message.
constexpr int32_t kLanguageQuestionMessage = 41;

struct LanguageCandidateFacts
{
    bool Asked = false; // the document was asked about its language before
    bool EditingHeaderFooter = false;
    int32_t Paragraphs = 0;
    uint8_t State = 0; // the document's spelling state when its check ended
    int32_t LoadedCheckers = 0;
    bool QuestionAllowed = true; // optional message 41 is on
    int32_t Misspelled = 0;      // the words the check marked
};

// Whether the document's language is to be compared: misspellings (or words without a
// spell checker) for at least half its paragraphs, another loaded checker to compare with.
bool BecomesLanguageCandidate(const LanguageCandidateFacts &facts);

// The index of the language to offer: the smallest count (a tie goes to the program's
// default language), when it is more than 10 below the document's own count (total),
// below 90 % of it and below a tenth of the text's words (characters / 7); else nothing.
std::optional<size_t> BetterLanguage(const std::vector<int64_t> &counts,
                                     const std::vector<int32_t> &languages, int32_t defaultLanguage,
                                     int64_t total, int64_t characters);

class LanguagePass
{
public:
    // The spell checkers to compare (loaded), from the main story's last paragraph.
    LanguagePass(std::vector<TSpellchecker *> checkers, int32_t lastPar);

    // Counts for at most budgetMs, 32 characters a spell checker at a time; true when
    // the first paragraph is done. The paragraphs' marks are left as they are.
    bool Step(TDoc &doc, TSpellcheckManager &manager, uint32_t budgetMs);
    bool Complete() const { return par_ < 0; }
    const std::vector<TSpellchecker *> &Checkers() const { return checkers_; }
    const std::vector<int64_t> &Counts() const { return counts_; }

private:
    std::vector<TSpellchecker *> checkers_;
    std::vector<int64_t> counts_;
    int32_t par_;
    int32_t offset_ = 0;
};

// The words marked misspelled in the main story, and its characters (one less a
// paragraph, for its mark).
int64_t MarkedMisspellings(const TDoc &doc);
int64_t MainStoryCharacters(const TDoc &doc);

// The language for every character of the main story and the notes that is not marked as
// not to be proofed, and as the document's default language; one undo step.
void SetDocumentLanguage(TDoc &doc, int32_t language);
