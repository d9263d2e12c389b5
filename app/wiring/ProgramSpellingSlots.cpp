/*
 * Creates the program's spelling object, puts its parts into the service slots of the lower
 * layers, and takes both down again. The slots refer to objects that belong to the spelling
 * object, so they are filled after it is created and emptied before it is freed.
 */
#include "app/wiring/ProgramSpellingSlots.h"

#include "app/program/ProgramSpelling.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "docwindow/TVovurAvuzForm.h"
#include "foundation/languages/LanguageItemDrawing.h"

#include <optional>

namespace {

class CheckerPresence final : public SpellCheckerPresence
{
public:
    explicit CheckerPresence(TSpellcheckManager &manager) : manager_(manager) {}
    bool HasChecker(int32_t language) const override { return manager_.HasSpellchecker(language); }

private:
    TSpellcheckManager &manager_;
};

class SpellingSlots
{
public:
    explicit SpellingSlots(ProgramSpelling &spelling)
        : documents_(SpellingServiceSlot(), spelling.Documents()),
          wordForms_(WordFormsSlot(), spelling.WordListForms()),
          questions_(SpellQuestionsSlot(), spelling),
          hyphenation_(HyphenationEngineSlot(), spelling.Hyphenator()),
          presence_(spelling.Manager()), installedPresence_(SpellCheckerPresenceSlot(), presence_)
    {
    }

private:
    ScopedService<SpellingService> documents_;
    ScopedService<WordForms> wordForms_;
    ScopedService<SpellQuestions> questions_;
    ScopedService<HyphenationEngine> hyphenation_;
    // Must stay declared before the service below, which refers to it: members are built in this
    // order and destroyed in reverse.
    CheckerPresence presence_;
    ScopedService<SpellCheckerPresence> installedPresence_;
};

std::optional<SpellingSlots> &Installed()
{
    // Empty until the start fills it, so resetting it without a start does no harm.
    static std::optional<SpellingSlots> installed;
    return installed;
}

} // namespace

void StartProgramSpelling()
{
    CreateProgramSpelling(RaiseUnsupportedHyphenation);
    // Installed before Start, so that whatever starting sets off already finds the services in
    // their slots.
    Installed().emplace(*GetProgramSpelling());
    GetProgramSpelling()->Start();
}

void LoadProgramLanguageChecker()
{
    if (ProgramSpelling *spelling = GetProgramSpelling())
        spelling->LoadProgramLanguageChecker();
}

void StopProgramSpelling()
{
    FreeVovurAvuzPopup();
    if (ProgramSpelling *spelling = GetProgramSpelling())
        spelling->Stop();
    // Checking is stopped first, then the slots are emptied while the objects they refer to still
    // exist.
    Installed().reset();
    FreeProgramSpelling();
}
