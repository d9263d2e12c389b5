/*
 * Acts on one word of the document: Target gathers the document, the manager, the word and its
 * checker, and the command branches work on that bundle. The word comes from the last spelling
 * menu during a popup click, else from a fresh check at the caret. The functions for the menu's
 * run-time items read LastSpellingMenu themselves, so that content must still be the one the menu
 * was built from. Changes to ignored words or dictionaries end with a recheck or a repaint, so
 * that the marks follow.
 */
#include "app/commands/tools/SpellingMenuCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/AutocorrectOptionsDialog.h"
#include "app/dialogs/SpellingDialogs.h"
#include "dialogs/TSpellcheckEditForm.h"
#include "dialogs/TStrLstEditForm.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/SpellingMenu.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/languages/TLangManager.h"
#include "platform/Unicode.h"
#include "proofing/LanguageChoice.h"
#include "proofing/NewEditableLexicon.h"
#include "proofing/SpellParagraph.h"
#include "proofing/SpellWordReplacement.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <optional>

namespace {

// The paragraph index is tested before ParagraphAt uses it, and the run must end within the
// paragraph: a word at offset 5 with length 4 needs at least 9 characters.
bool WordStillThere(TDoc &doc, const SpellingMenuContent &word)
{
    return word.Description != nullptr && word.DocSerial == doc.SerialNumber() &&
           word.Word.Par >= 0 && word.Word.Par < doc.ParagraphCount() &&
           word.Word.Offset + word.Word.Length <= doc.ParagraphAt(word.Word.Par)->Length();
}

// The word at the caret (the selection's start with a selection) when it is misspelt.
std::optional<SpellingMenuContent> MisspeltWordAtCaret(TDoc &doc, TSpellcheckManager &manager)
{
    const TTextPos pos =
        IsFragmentEmpty(&doc.Selection()) ? doc.Caret : doc.Selection().GetRange(0)->Start;
    if (pos.Par < 0 || pos.Par >= doc.ParagraphCount())
        return std::nullopt;
    const CaretWordState state =
        manager.CheckWordAtCaret(ReadSpellParagraph(*doc.ParagraphAt(pos.Par)), pos.Offset);
    // An empty word would leave the commands nothing to select or replace, so it counts as no
    // word.
    if (!state.Misspelled || state.Word.Length == 0)
        return std::nullopt;
    SpellingMenuContent word;
    word.DocSerial = doc.SerialNumber();
    word.Word = {pos.Par, state.Word.Start, state.Word.Length};
    word.Text = state.Word.Text;
    word.Language = state.Word.Language;
    word.Doubled = state.Doubled;
    return word;
}

// The word the command acts on: the spelling menu's when clicked there, else the misspelt
// word at the caret.
struct MenuTarget
{
    TDoc *Doc = nullptr;
    TSpellcheckManager *Manager = nullptr;
    SpellingMenuContent Word;
    TSpellchecker *Checker = nullptr; // none when the language has no spell checker
};

std::optional<MenuTarget> Target()
{
    MenuTarget target;
    target.Doc = GetCommandTargetDoc();
    target.Manager = GetSpellcheckManager();
    if (target.Doc == nullptr || target.Manager == nullptr)
        return std::nullopt;
    // Without the popup click bit the last menu's word is ignored, as it may belong to an earlier
    // click. A menu word whose document or place is gone also falls back to the caret.
    const bool fromMenu = (GetCommandManager().RunState() & kRunPopupMenuClick) != 0;
    if (fromMenu && WordStillThere(*target.Doc, LastSpellingMenu())) {
        target.Word = LastSpellingMenu();
    } else {
        std::optional<SpellingMenuContent> word = MisspeltWordAtCaret(*target.Doc, *target.Manager);
        if (!word)
            return std::nullopt;
        target.Word = std::move(*word);
    }
    // A null checker does not end the search: AutoCorrect, the spelling dialog and deleting a
    // doubled word work without one, and the other branches test for it.
    target.Checker = target.Manager->GetSpellchecker(target.Word.Language, true);
    return target;
}

void RecheckAll(const MenuTarget &target)
{
    target.Manager->RestartChecking();
    target.Doc->ScheduleSpellRecheck();
    target.Doc->RepaintSpellMarks();
}

// A checker without a dictionary of the user's own offers to make one first.
bool EnsureUserDictionary(TSpellchecker &checker)
{
    // The paths are asked for again after a file is added, so a dictionary that did not come about
    // gives false and the caller stops before using its index.
    if (!checker.EditableLexiconPaths().empty())
        return true;
    const AnsiString question = "No custom dictionary is currently available for this language (" +
                                platform::WideToUtf8(GetLanguageName(checker.Language())) +
                                "). Would you like to create one?";
    if (!AskYesNo(question))
        return false;
    checker.AddLexiconFile(NewEditableLexiconPath(GetProgramFolder(kSpellcheckFolder)), 2);
    return !checker.EditableLexiconPaths().empty();
}

void AddToDictionary(const MenuTarget &target, TCommandId id, size_t dictionary)
{
    // The null test comes first, as EnsureUserDictionary takes a reference and may put a question
    // to the user.
    if (target.Checker == nullptr || !EnsureUserDictionary(*target.Checker))
        return;
    if (id == kCmdAddToSpellcheckDictionary) {
        (void)target.Checker->AddToLexicon(target.Word.Entry(), dictionary);
        RecheckAll(target);
        return;
    }
    // The editor opens with the word in its edit.
    StringListEditorPreset = target.Word.Text;
    ProgramSpellcheckersQuestions editor;
    (void)EditLexiconWords(*target.Manager, *target.Checker, dictionary, editor);
    // The preset is shared by later openings of the editor; left set, it would offer this word
    // again.
    StringListEditorPreset.clear();
    target.Doc->RepaintSpellMarks();
}

// The doubled copy goes with the blanks before it.
void DeleteDoubledWord(const MenuTarget &target)
{
    const TSpellRun &word = target.Word.Word;
    const TPar &par = *target.Doc->ParagraphAt(word.Par);
    // Walks back over the spaces, stopping at the paragraph's start. In "the  the" the second word
    // is at 5 with length 3; start goes to 3 and a run of 5 is removed, leaving "the".
    int32_t start = word.Offset;
    while (start > 0 && par.CharAt(start - 1) == u' ')
        --start;
    ReplaceSpellWord(*target.Doc, word.Par, start, word.Offset + word.Length - start, u"");
}

// The spelling dialog on the word alone; the dialog may ask for the whole document after it.
void SpellcheckFromContextMenu(const MenuTarget &target)
{
    const TSpellRun &word = target.Word.Word;
    // The dialog works on the selected word, so it is selected first. Afterwards the selection is
    // reduced to the word's start, before the whole document is checked, so that command does not
    // begin with the word still selected.
    DocSelection(*target.Doc).SelectInPar(word.Par, word.Offset, word.Length, 0);
    const bool wholeDocument = SpellcheckSelectedWord(*target.Doc);
    DocSelection(*target.Doc).SelectInPar(word.Par, word.Offset, 0, 0);
    if (wholeDocument)
        ExecuteCommand(kCmdSpellcheck);
}

} // namespace

bool SpellingMenuCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdIgnoreAllSpellings, kCmdClearIgnoredWords,
                        kCmdAddToSpellcheckDictionary, kCmdEditSpellcheckDictionary,
                        kCmdAddToAutoCorrect, kCmdSpellcheckDialogFromMenu, kCmdDeleteDoubledWord});
}

bool ExecuteSpellingMenuCommand(TCommandId id)
{
    if (!SpellingMenuCommandCarried(id))
        return false;
    std::optional<MenuTarget> target = Target();
    // With no word to act on, the id still counts as handled; false is kept for ids outside the
    // group.
    if (!target)
        return true;
    switch (id) {
    case kCmdIgnoreAllSpellings:
        if (target->Checker != nullptr) {
            target->Checker->IgnoreWord(target->Word.Entry());
            RecheckAll(*target);
        }
        break;
    case kCmdClearIgnoredWords:
        if (target->Checker != nullptr) {
            target->Checker->ClearIgnoredWords();
            RecheckAll(*target);
        }
        break;
    case kCmdAddToSpellcheckDictionary:
    case kCmdEditSpellcheckDictionary:
        AddToDictionary(*target, id, 0);
        break;
    case kCmdAddToAutoCorrect:
        ShowAutocorrectOptionsDialog(target->Word.Language, target->Word.Text);
        break;
    case kCmdSpellcheckDialogFromMenu:
        SpellcheckFromContextMenu(*target);
        break;
    case kCmdDeleteDoubledWord:
        // Without this test the command would delete an ordinary misspelt word.
        if (target->Word.Doubled)
            DeleteDoubledWord(*target);
        break;
    default:
        break;
    }
    return true;
}

void RunSpellingDictionaryCommand(TCommandId id, size_t dictionary)
{
    // The sub-item runs its own click handler, so the popup bit is set here to make Target take
    // the menu's word. RunState gives a reference, hence the copy in saved, which puts the earlier
    // bits back.
    uint32_t &runState = GetCommandManager().RunState();
    const uint32_t saved = runState;
    runState |= kRunPopupMenuClick;
    if (std::optional<MenuTarget> target = Target())
        AddToDictionary(*target, id, dictionary);
    runState = saved;
}

void ReplaceSpellingMenuWord(const WideString &suggestion)
{
    // The place is tested again at the click, so a suggestion is dropped when the target document
    // is no longer the one the menu was opened on.
    const SpellingMenuContent &menu = LastSpellingMenu();
    TDoc *doc = GetCommandTargetDoc();
    if (doc != nullptr && WordStillThere(*doc, menu))
        ReplaceSpellWord(*doc, menu.Word.Par, menu.Word.Offset, menu.Word.Length, suggestion);
}

void AddSpellingMenuAutoCorrect(const WideString &suggestion)
{
    const SpellingMenuContent &menu = LastSpellingMenu();
    // The manager is fetched after Installed says there is one. The pair goes to the options of
    // the word's language, and the text in the document stays as it is.
    if (AutocorrectManagerSlot().Installed() && !menu.Text.empty())
        GetAutocorrectManager().GetLangOptions(menu.Language).AddReplacement(menu.Text, suggestion);
}

void SetSpellingMenuLanguage(int32_t language)
{
    const SpellingMenuContent &menu = LastSpellingMenu();
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || !WordStillThere(*doc, menu))
        return;
    // The language is applied to a selection, so the word is selected first. Another language can
    // change whether the word is correct, hence the recheck and repaint after it.
    DocSelection(*doc).SelectInPar(menu.Word.Par, menu.Word.Offset, menu.Word.Length, 0);
    ApplyLanguageToSelection(*doc, language);
    doc->ScheduleSpellRecheck();
    doc->RepaintSpellMarks();
}

bool SpellingMenuHasIgnoredWords()
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr)
        return false;
    const TSpellchecker *checker = manager->GetSpellchecker(LastSpellingMenu().Language, false);
    return checker != nullptr && checker->HasIgnoredWords();
}
