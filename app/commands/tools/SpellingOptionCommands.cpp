/*
 * Switches the spell check options and the Vovur Avuz flag tied to them, adds selected texts to
 * the completion list, and passes other ids on to the spelling menu's commands. An option change
 * stores the flags first, then gives them to the manager and restarts it, then refreshes the
 * windows. One bool shared by the functions here remembers that Vovur Avuz went off together with
 * the check; it lasts for the program run and is not stored with the options. Some of the
 * functions are also handed to the Vovur Avuz dialog as callbacks.
 */
#include "app/commands/tools/SpellingOptionCommands.h"

#include "app/commands/tools/SpellingMenuCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/VovurAvuzDialog.h"
#include "app/program/ProgramDictionaryDownloads.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordUnits.h"
#include "editing/text/Typing.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/StringCompare.h"
#include "platform/TextCase.h"
#include "platform/Unicode.h"
#include "proofing/NewEditableLexicon.h"
#include "proofing/SpellParagraph.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectOperations.h"
#include "proofing/completion/CompletionCache.h"
#include "proofing/completion/WordCompletion.h"
#include "proofing/dictionaries/DictionaryPackages.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Vovur Avuz was switched off because the as-you-type check was; switching the check on
// again offers it back.
bool vovurAvuzOffForSpelling = false;

bool VovurAvuzOn()
{
    return (GetOptionsHolder().Edit.Flags & kEditFlagVovurAvuz) != 0;
}

void SetVovurAvuz(bool on)
{
    int32_t &flags = GetOptionsHolder().Edit.Flags;
    flags = on ? flags | int32_t(kEditFlagVovurAvuz) : flags & ~int32_t(kEditFlagVovurAvuz);
}

// The option changed: every paragraph is checked again and every window repainted.
void FlipSpellingOption(uint32_t bit)
{
    int32_t &flags = GetOptionsHolder().General.SCFlags;
    // The bit is turned over, not set, so a caller that wants a certain state must test it first,
    // as SwitchSpellcheckAsYouTypeOn does. The stored flags change even when there is no manager.
    flags ^= static_cast<int32_t>(bit);
    if (TSpellcheckManager *manager = GetSpellcheckManager()) {
        manager->SetOptions(static_cast<uint32_t>(flags));
        manager->RestartChecking();
    }
    RefreshAllDocumentWindows();
}

void ToggleSpellcheckAsYouType()
{
    // Read before the flip: afterwards the option gives the new state, and the offer at the end
    // needs to know the direction.
    const bool turningOff = SpellCheckAsYouTypeOn();
    if (turningOff && VovurAvuzOn()) {
        // Answering no leaves before anything has changed, so the check and Vovur Avuz both stay
        // on.
        if (!AskYesNo("Spellcheck-As-You-Type is required by the Quillmar Vovur Avuz feature "
                      "(Tools | Vovur Avuz). Disabling Spellcheck-As-You-Type will also disable "
                      "Vovur Avuz.\n\nDo you still want to disable Spellcheck-As-You-Type?"))
            return;
        SetVovurAvuz(false);
        vovurAvuzOffForSpelling = true;
    }
    FlipSpellingOption(kScCheckAsYouType);
    // The question comes only when the check has just been switched on, Vovur Avuz is off and the
    // note is set. Answering no keeps the note, so the next switching on asks again.
    if (!turningOff && !VovurAvuzOn() && vovurAvuzOffForSpelling &&
        AskYesNo("Spellcheck-As-You-Type is now enabled. Would you like to also enable the "
                 "Quillmar Vovur Avuz feature (Tools | Vovur Avuz)?")) {
        SetVovurAvuz(true);
        vovurAvuzOffForSpelling = false;
    }
}

std::optional<CaretWordState> WordAtCaret(TDoc &doc)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    const TTextPos pos =
        IsFragmentEmpty(&doc.Selection()) ? doc.Caret : doc.Selection().GetRange(0)->Start;
    // The paragraph index is checked before ParagraphAt uses it. The first range is read only when
    // the selection is not empty.
    if (manager == nullptr || pos.Par < 0 || pos.Par >= doc.ParagraphCount())
        return std::nullopt;
    return manager->CheckWordAtCaret(ReadSpellParagraph(*doc.ParagraphAt(pos.Par)), pos.Offset);
}

// The language goes to the end of the download queue, so that this offer run takes it.
void OfferDictionaryDownloadAgain(TDoc &doc)
{
    ProgramDictionaryDownloads().Requeue(GetCaretLanguage(doc), ProductWebServer());
    OfferDictionaryDownloads(false);
}

constexpr size_t kMaxVovurAvuzText = 63;

// The form a text takes in the list: a lower-case text as typed; else its lower-case form
// when that is a correct word, the first suggestion when it differs only in case, or the
// text as typed.
WideString VovurAvuzEntry(TSpellchecker &checker, const WideString &text)
{
    // "TABLE" becomes "table" when that passes the check. "PARIS", with "paris" rejected, becomes
    // "Paris" if that is the first suggestion.
    const WideString lower = platform::LowerCaseText(text);
    if (lower == text)
        return text;
    if (checker.CheckWord(lower, false, nullptr) == 0)
        return lower;
    std::vector<WideString> suggestions;
    // This second check is made for its suggestions alone; its result is not used.
    checker.CheckWord(text, false, &suggestions);
    if (!suggestions.empty() && platform::EqualIgnoreCase(suggestions.front(), text))
        return suggestions.front();
    return text;
}

void AddSelectionToVovurAvuz(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (GetSpellcheckManager() == nullptr || IsFragmentEmpty(&selection))
        return;
    TSpellchecker *checker = VovurAvuzCheckerFor(doc);
    if (checker == nullptr)
        return;
    // The wait must come before the list is used, so that entries are not looked up or added while
    // the cache is still being prepared.
    checker->WaitForCompletionCache();
    CountedWords &list = checker->Completion().Collected;
    WordUnits words(doc, nullptr);
    for (int32_t i = selection.Count() - 1; i >= 0; --i) {
        WideString text = words.GetText(*selection.GetRange(i), rtPlain);
        // Leading spaces go: "  cat" has its first other character at 2 and becomes "cat". A text
        // of spaces alone gives npos, which erases it whole, and the empty test below skips it.
        text.erase(0, text.find_first_not_of(u' '));
        // 63 characters still pass and 64 do not. The break also leaves out the ranges not yet
        // visited, while texts already added stay in the list.
        if (text.size() > kMaxVovurAvuzText) {
            ShowInfoMessage("The string that you want to add to Vovur Avuz is overlong. The "
                            "maximum allowed is " +
                            std::to_string(kMaxVovurAvuzText) + " characters.");
            break;
        }
        if (text.empty())
            continue;
        // Case is ignored, so "Cat" finds a stored "cat": a count of 2 becomes 3 and the stored
        // spelling stays. A new entry starts at 1.
        auto known = std::find_if(list.begin(), list.end(), [&text](const auto &entry) {
            return platform::EqualIgnoreCase(entry.first, text);
        });
        if (known != list.end())
            ++known->second;
        else
            list.emplace(VovurAvuzEntry(*checker, text), 1);
        checker->MarkCompletionChanged();
    }
}

} // namespace

TSpellchecker *VovurAvuzCheckerFor(TDoc &doc)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr)
        return nullptr;
    const TCompoundFragment &selection = doc.Selection();
    const int32_t language =
        LanguageAt(doc, IsFragmentEmpty(&selection) ? doc.Caret : selection.GetRange(0)->Start);
    TSpellchecker *checker = manager->GetSpellchecker(language, true);
    if (checker == nullptr) {
        // The neutral language gets a text of its own, as no spellchecker could be installed for
        // it. The other message names the language twice from one argument: %0:s takes the first
        // again.
        if (language == kNeutralLanguage)
            ShowInfoMessage("Vovur Avuz is not available for text fragments marked with the "
                            "\"<none>\" language.");
        else
            ShowInfoMessageFmtW(
                "Vovur Avuz is not available for the \"%s\" language because you do not have a "
                "spellchecker for this language. Please install a spellchecker for \"%0:s\" "
                "first.",
                GetLanguageName(language));
    }
    return checker;
}

void SwitchSpellcheckAsYouTypeOn()
{
    // Without this test the flip would switch a running check off.
    if (!SpellCheckAsYouTypeOn())
        FlipSpellingOption(kScCheckAsYouType);
}

void ForgetVovurAvuzOffForSpelling()
{
    vovurAvuzOffForSpelling = false;
}

bool DictionaryDownloadAvailable()
{
    TDoc *doc = GetCommandTargetDoc();
    // The document is tested before its caret language is read, and a negative package index means
    // that the language has none.
    return doc != nullptr && !ProductWebServer().empty() &&
           FindDictionaryPackage(GetCaretLanguage(*doc)) >= 0;
}

bool SpellCheckAsYouTypeOn()
{
    return (GetOptionsHolder().General.SCFlags & kScCheckAsYouType) != 0;
}

bool MisspeltWordAtCaret(TDoc &doc)
{
    const std::optional<CaretWordState> state = WordAtCaret(doc);
    // A word whose language has no checker does not count as misspelt here, whatever the state
    // says.
    return state && state->Misspelled && state->Checker != nullptr;
}

bool SpellingOptionCommandCarried(TCommandId id)
{
    // The spelling menu's ids are accepted too, matching the default branch of
    // ExecuteSpellingOptionCommand, which passes them on.
    return IdOneOf(id, {kCmdSpellcheckAsYouType, kCmdUnderlineMisspellings,
                        kCmdDownloadSpellchecker, kCmdAddToVovurAvuz, kCmdVovurAvuz}) ||
           SpellingMenuCommandCarried(id);
}

bool ExecuteSpellingOptionCommand(TCommandId id)
{
    switch (id) {
    case kCmdSpellcheckAsYouType:
        ToggleSpellcheckAsYouType();
        return true;
    case kCmdUnderlineMisspellings:
        FlipSpellingOption(kScUnderlineMisspellings);
        return true;
    case kCmdAddToVovurAvuz:
        if (TDoc *doc = GetCommandTargetDoc())
            AddSelectionToVovurAvuz(*doc);
        return true;
    case kCmdVovurAvuz:
        // The callbacks are matched by position, so their order in the braces must follow the
        // members of the type the dialog takes.
        if (TDoc *doc = GetCommandTargetDoc())
            VovurAvuzDialog(*doc, {VovurAvuzCheckerFor, SpellCheckAsYouTypeOn,
                                   SwitchSpellcheckAsYouTypeOn, ForgetVovurAvuzOffForSpelling});
        return true;
    case kCmdDownloadSpellchecker:
        if (TDoc *doc = GetCommandTargetDoc())
            OfferDictionaryDownloadAgain(*doc);
        return true;
    default:
        return ExecuteSpellingMenuCommand(id);
    }
}

int SpellingOptionCommandState(TCommandId id)
{
    const int32_t flags = GetOptionsHolder().General.SCFlags;
    if (id == kCmdSpellcheckAsYouType)
        return (flags & kScCheckAsYouType) != 0 ? 1 : 0;
    if (id == kCmdUnderlineMisspellings)
        return (flags & kScUnderlineMisspellings) != 0 ? 1 : 0;
    return -1;
}
