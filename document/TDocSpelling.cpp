// The document's spelling hooks: a fresh background check after a change, repainting the
// marks, and the word being typed kept pending until the caret has left it.
#include "document/PassStateFlags.h"
#include "document/SpellingHooks.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/view/CaretAndView.h"
#include "platform/ServiceSlotListing.h"
#include "platform/TickCount.h"

namespace {

SpellingService noSpelling;
ServiceSlot<SpellingService> slot = ServiceSlot<SpellingService>::Optional("spelling", noSpelling);

bool Overlaps(const TSpellRun &run, const TTextPos &pos)
{
    return run.Par == pos.Par && pos.Offset >= run.Offset && pos.Offset <= run.Offset + run.Length;
}

} // namespace

ServiceSlot<SpellingService> &SpellingServiceSlot()
{
    return slot;
}
QM_LIST_SLOT(SpellingServiceSlot)

SpellingService &GetSpellingService()
{
    return slot.Get();
}

void TDoc::ScheduleSpellRecheck()
{
    if (StateFlag(sfSpellingHooksSuspended))
        return;
    Spelling.State = kSpellChecking;
    Spelling.BackgroundPar = 0;
    Spelling.BackgroundOffset = 0;
    Spelling.HasMisspellings = Spelling.HasWordsWithoutChecker = false;
    GetSpellingService().ForgetMarks(*this);
}

void TDoc::RepaintSpellMarks()
{
    if (Window() != nullptr)
        GetCaretAndView().Repaint(*this);
}

void TDoc::CheckWordAtCaret(bool repaint)
{
    SpellingService &spelling = GetSpellingService();
    if (!spelling.CheckingAsYouType())
        return;
    const TSpellRun word = spelling.WordAt(*this, Caret);
    // Typing inside the word already pending repaints its own line: the whole view is
    // repainted only when another word becomes pending.
    const bool samePending = Spelling.Pending && word.Length > 0 &&
                             word.Par == Spelling.PendingWord.Par &&
                             word.Offset == Spelling.PendingWord.Offset;
    Spelling.PendingWord = word;
    Spelling.Pending = word.Length > 0;
    Spelling.PendingTick = platform::TickCount();
    if (repaint && Spelling.Pending && !samePending)
        RepaintSpellMarks();
}

void TDoc::CheckPendingWord(bool repaint)
{
    if (!Spelling.Pending || Overlaps(Spelling.PendingWord, Caret))
        return;
    const TSpellRun word = Spelling.PendingWord;
    // Still in the word, which typing has made longer.
    const TSpellRun now = GetSpellingService().WordAt(*this, Caret);
    if (now.Length > 0 && now.Par == word.Par && now.Offset == word.Offset) {
        Spelling.PendingWord = now;
        return;
    }
    Spelling.Pending = false;
    if (word.Par >= 0 && word.Par < ParagraphCount())
        GetSpellingService().CheckRun(*this, word);
    if (repaint)
        RepaintSpellMarks();
}
