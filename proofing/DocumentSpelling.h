#pragma once
// The spell checker as documents reach it: the spelling hooks' service (the word at a
// position, the check of a run, marks made stale by edits) and the background check of a
// document in steps of at most kBackgroundStepMs.
#include "document/SpellingHooks.h"

#include <cstdint>

class TSpellcheckManager;
class TPar;

constexpr uint32_t kBackgroundStepMs = 10;

class DocumentSpelling : public SpellingService
{
public:
    explicit DocumentSpelling(TSpellcheckManager &manager) : manager_(manager) {}

    bool CheckingAsYouType() const override;
    TSpellRun WordAt(TDoc &doc, const TTextPos &pos) override;
    void CheckRun(TDoc &doc, const TSpellRun &run) override;
    void ForgetMarks(TDoc &doc) override;

    // Checks the paragraph's part [a, b) unless its words are already checked, passing
    // over the word being typed.
    void CheckForPainting(TPar &par, int32_t a, int32_t b);
    // One background step on a document being checked: 32-character steps for at most
    // budgetMs; at the story's end the document's spelling state becomes final. True
    // when marks may have changed.
    bool BackgroundStep(TDoc &doc, uint32_t budgetMs = kBackgroundStepMs);
    // The next problem after the caret to the end of its story, selected: a misspelled or
    // doubled word when the document is known to hold one, else a word whose language has
    // no spell checker when it holds such words. Length 0 when there is none, or nothing
    // is known yet (a document never checked is scheduled for checking).
    TSpellRun ShowNextProblem(TDoc &doc);

private:
    TSpellcheckManager &manager_;
};
