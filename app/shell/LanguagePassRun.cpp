/*
 * Carries a language pass from candidacy to the question in small steps, so that no call does much
 * work. CheckEnded enters a document in runs_; each Step then loads one checker, counts for one
 * slice, or, after a pause, hands the finished pass to Finish, which asks the user and applies the
 * answer. An entry in runs_ ends with the question, or earlier when no checker could be loaded.
 * asked_ outlives the entry and is one of the facts weighed when the document's next check ends.
 */
#include "app/shell/LanguagePassRun.h"

#include "app/core/ActivityClock.h"
#include "app/core/UIUpdate.h"
#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "proofing/LanguagePass.h"
#include "proofing/TSpellcheckManager.h"
#include "services/dialogs/OptionalMessagesModel.h"

#include <vector>

namespace {

constexpr int32_t kLoadPauseMs = 3000;
constexpr int32_t kQuestionPauseMs = 5000;
constexpr int32_t kSliceGapMs = 30;
constexpr uint32_t kSliceMs = 10;

std::vector<TSpellchecker *> LoadedCheckers(TSpellcheckManager &manager)
{
    std::vector<TSpellchecker *> loaded;
    for (const auto &checker : manager.Spellcheckers())
        if (checker->EngineLoaded())
            loaded.push_back(checker.get());
    return loaded;
}

// Loads the first spell checker that is not loaded yet and was not tried (one that fails
// leaves the list; another configuration may stand for its language); false when none is
// left to load.
bool LoadNextChecker(TSpellcheckManager &manager, std::set<int32_t> &tried)
{
    for (const auto &checker : manager.Spellcheckers()) {
        const int32_t language = checker->Language();
        // The insert tests and records in one go: its second member is false when the language was
        // already there. Recording before the load keeps a failing language from being tried
        // again, so the loading phase comes to an end.
        if (checker->EngineLoaded() || !tried.insert(language).second)
            continue;
        (void)manager.GetSpellchecker(language, true);
        // Returning at once is needed because the load may have taken an entry out of the list
        // being walked.
        return true;
    }
    return false;
}

} // namespace

LanguagePassRun::LanguagePassRun() = default;
LanguagePassRun::~LanguagePassRun() = default;

bool LanguagePassRun::Candidate(const TDoc &doc) const
{
    return runs_.count(doc.SerialNumber()) != 0;
}

void LanguagePassRun::CheckEnded(TDoc &doc, TSpellcheckManager &manager)
{
    LanguageCandidateFacts facts;
    facts.Asked = asked_.count(doc.SerialNumber()) != 0;
    facts.EditingHeaderFooter = doc.EditedHeaderFooter != kNoHandle;
    facts.Paragraphs = doc.MainCount();
    facts.State = doc.Spelling.State;
    facts.LoadedCheckers = manager.LoadedCount();
    facts.QuestionAllowed = OptionalMessagesModel().IsShown(kLanguageQuestionMessage);
    facts.Misspelled = static_cast<int32_t>(MarkedMisspellings(doc));
    // A fresh Run replaces one the document may still have, so loading and counting start again
    // from the beginning.
    if (BecomesLanguageCandidate(facts))
        runs_[doc.SerialNumber()] = Run{};
    RequestUIUpdate();
}

void LanguagePassRun::Step(TDoc &doc, TSpellcheckManager &manager)
{
    auto found = runs_.find(doc.SerialNumber());
    if (found == runs_.end())
        return;
    Run &run = found->second;
    if (!run.Pass) {
        if (!IdleFor(kLoadPauseMs))
            return;
        NoteActivity();
        if (LoadNextChecker(manager, run.Tried))
            return;
        std::vector<TSpellchecker *> loaded = LoadedCheckers(manager);
        if (loaded.empty()) {
            runs_.erase(found);
            return;
        }
        run.Pass = std::make_unique<LanguagePass>(std::move(loaded), doc.MainCount() - 1);
    }
    if (!run.Pass->Complete()) {
        // LastSlice is taken after the work, so the gap runs from the end of the former slice: 10
        // ms of counting and a 30 ms gap use about a quarter of the time. Unlike loading and the
        // question, counting does not wait for an idle user.
        if (TicksSince(run.LastSlice) < kSliceGapMs)
            return;
        run.Pass->Step(doc, manager, kSliceMs);
        run.LastSlice = CurrentTick();
        NoteActivity();
        return;
    }
    if (!IdleFor(kQuestionPauseMs))
        return;
    // The pass is moved out and the entry erased before the question is shown: a Step that arrives
    // while the box is open finds no entry and returns.
    const std::unique_ptr<LanguagePass> pass = std::move(run.Pass);
    runs_.erase(found);
    Finish(doc, manager, *pass);
}

void LanguagePassRun::Finish(TDoc &doc, TSpellcheckManager &manager, const LanguagePass &pass)
{
    std::vector<int32_t> languages;
    for (const TSpellchecker *checker : pass.Checkers())
        languages.push_back(checker->Language());
    // The result is an index into languages, which is filled in the order of the pass's checkers.
    const std::optional<size_t> best =
        BetterLanguage(pass.Counts(), languages, GetOptionsHolder().Environment.userLanguage,
                       MarkedMisspellings(doc), MainStoryCharacters(doc));
    if (!best)
        return;
    // Noted before the question, so a No counts as asked too; a pass that found no better language
    // is not noted.
    asked_.insert(doc.SerialNumber());
    const int32_t language = languages[*best];
    if (ShowMessageBoxOnceFmtW(GetUIText(kTextMostOfTheTextOfThis), GetLanguageName(language),
                               mtConfirmation, kLanguageQuestionMessage) != mrYes)
        return;
    SetDocumentLanguage(doc, language);
    manager.RestartChecking();
    doc.ScheduleSpellRecheck();
    doc.RepaintSpellMarks();
}

LanguagePassRun &ProgramLanguagePass()
{
    static LanguagePassRun run;
    return run;
}
