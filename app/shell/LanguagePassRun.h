#pragma once
// Timer 9's language pass of the active document: a document whose background check
// marked many words becomes a candidate; while it is idle the spell checkers not yet
// loaded are loaded one at a time, then each counts its misspellings in slices, and a
// clearly better language is offered once (kTextMostOfTheTextOfThis, optional message 41).
// Yes gives it to the document in one undoable operation.
#include <cstdint>
#include <map>
#include <memory>
#include <set>

class LanguagePass;
class TDoc;
class TSpellcheckManager;

class LanguagePassRun
{
public:
    LanguagePassRun();
    ~LanguagePassRun();

    // The document's background check has just ended.
    void CheckEnded(TDoc &doc, TSpellcheckManager &manager);
    // A step of the pass when the document is a candidate.
    void Step(TDoc &doc, TSpellcheckManager &manager);
    bool Candidate(const TDoc &doc) const;

private:
    struct Run
    {
        std::unique_ptr<LanguagePass> Pass;
        int32_t LastSlice = 0;
        std::set<int32_t> Tried; // the languages whose spell checker was loaded
    };
    void Finish(TDoc &doc, TSpellcheckManager &manager, const LanguagePass &pass);

    std::map<int32_t, Run> runs_; // by document serial
    std::set<int32_t> asked_;
};

LanguagePassRun &ProgramLanguagePass();
