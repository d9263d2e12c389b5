/*
 * Turns one spelling problem and the button pressed for it into changes to the spell checker and
 * an answer for the check. Act is the way in: it remembers the selected user dictionary, then
 * answers at once or goes on to ChangeAll, AddReplacement or AddWord, which put their questions
 * through SpellingDialogQuestions. An empty answer keeps the dialog open, so a cancelled question
 * or a failed write loses nothing. The selection outlives the dialog in a map that all models
 * share, keyed by the checker's configuration path.
 */
#include "proofing/SpellingDialogModel.h"

#include "foundation/FolderPaths.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/NewEditableLexicon.h"
#include "proofing/SpellConfigFile.h"
#include "proofing/SpellWordCase.h"
#include "proofing/SpellcheckersDialogModel.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <algorithm>
#include <map>

namespace {

constexpr char16_t kWholeDocumentQuestion[] =
    u"This function requires spellchecking of the entire document.\r\rDo you want Quillmar to "
    u"start spellchecking the whole document?";
constexpr char16_t kNoLexiconQuestion[] = u"No custom dictionary is currently available for "
                                          u"this language (%s). Would you like to create one?";
constexpr char16_t kNoReplacementMessage[] =
    u"Please specify the word you want added to the dictionary.";

// The user dictionary chosen last, per spell checker (by its configuration).
std::map<WideString, int32_t> &LastLexicons()
{
    // Created at the first call and kept in memory only, so the choices last until the program
    // ends.
    static std::map<WideString, int32_t> last;
    return last;
}

// Puts the arguments into the "%s" places from left to right. Arguments without a place are
// dropped, and places without an argument stay in the text.
WideString Fill(std::u16string_view format, const std::vector<WideString> &args)
{
    WideString text(format);
    for (const WideString &arg : args) {
        const size_t at = text.find(u"%s");
        if (at == WideString::npos)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}

WideString WithoutExtension(const WideString &path)
{
    WideString name = BareFileName(path);
    // Only the last extension goes: "names.old.tlx" gives "names.old". Without a dot the search
    // gives npos, and substr then keeps the whole name.
    return name.substr(0, name.find_last_of(u'.'));
}

} // namespace

bool AddSpellWord(TSpellchecker &checker, TSpellcheckManager *manager, const WideString &word,
                  size_t lexicon, SpellingDialogQuestions &questions)
{
    const WideString plain = NormalizeApostrophes(word);
    const WordCapitalizationQuestion question =
        PrepareWordCapitalization(plain, checker.Language());
    // The plain form is what gets added when no question is needed; otherwise the chosen
    // capitalisation replaces it.
    WideString form = plain;
    if (question.Ask) {
        const std::optional<TWordCapitalization> chosen = questions.AskCapitalization(question);
        if (!chosen)
            return false;
        form = question.Form(*chosen);
    }
    if (!checker.AddToLexicon(form, lexicon).ok())
        return false;
    // Restarting comes after the successful write, because results cached before it would still
    // call the word misspelled. Without a manager there is nothing to restart.
    if (manager != nullptr)
        manager->RestartChecking();
    return true;
}

// Replacement is declared before problem_ and so is initialised first, while the parameter still
// holds its text. Declaring it after problem_ would make it copy from a moved-from value.
SpellingDialogModel::SpellingDialogModel(TSpellchecker &checker, TSpellcheckManager *manager,
                                         SpellingProblem problem, bool singleWord,
                                         WideString spellcheckFolder)
    : Replacement(problem.Proposed), checker_(checker), manager_(manager),
      problem_(std::move(problem)), singleWord_(singleWord), folder_(std::move(spellcheckFolder))
{
    // For a doubled word the one suggestion is the word itself: "the the" offers "the".
    suggestions_ = problem_.Doubled ? std::vector<WideString>{problem_.Word} : problem_.Suggestions;
    if (!checker_.EditableLexiconPaths().empty()) {
        auto last = LastLexicons().find(checker_.ConfigPath());
        const int32_t count = static_cast<int32_t>(checker_.EditableLexiconPaths().size());
        // The list may have become shorter since the index was stored. With two dictionaries left,
        // a stored 2 is out of range and falls back to 0. With no dictionary at all, Lexicon keeps
        // its -1.
        Lexicon = last != LastLexicons().end() && last->second < count ? last->second : 0;
    }
}

WideString SpellingDialogModel::Caption() const
{
    return u"Spellcheck - " + GetLanguageName(checker_.Language());
}

WideString SpellingDialogModel::WordLabel() const
{
    return problem_.Doubled ? u"&Doubled words:" : u"&Missing from the dictionary:";
}

WideString SpellingDialogModel::DocumentText() const
{
    return problem_.Doubled ? problem_.Word + u" " + problem_.Word : problem_.Word;
}

std::vector<WideString> SpellingDialogModel::LexiconNames() const
{
    std::vector<WideString> names;
    for (const WideString &path : checker_.EditableLexiconPaths())
        names.push_back(WithoutExtension(path));
    return names;
}

bool SpellingDialogModel::Enabled(TSpellAction action) const
{
    switch (action) {
    case saIgnore:
        return !singleWord_;
    case saAddReplacement:
        // The comparison is exact, so a suggestion typed in other capitals counts as a new word.
        // An empty replacement normally leaves the button enabled too, and AddReplacement answers
        // it with a message.
        return std::find(suggestions_.begin(), suggestions_.end(), Replacement) ==
               suggestions_.end();
    case saEditLexicon:
        // Both conditions are needed by EditLexicon, which dereferences the manager and uses
        // Lexicon as an index.
        return manager_ != nullptr && Lexicon >= 0;
    default:
        return true;
    }
}

WideString SpellingDialogModel::Hint(TSpellAction action) const
{
    const WideString &word = problem_.Word;
    // Without a selected dictionary the two adding buttons have no hint, though they still work:
    // EnsureLexicon offers to create a dictionary.
    const bool lexicon = Lexicon >= 0;
    switch (action) {
    case saChange:
        return Fill(u"Replace current document occurrence of \"%s\" with \"%s\"",
                    {word, Replacement});
    case saChangeAll:
        return Fill(u"Replace all document occurrences of \"%s\" with \"%s\"", {word, Replacement});
    case saIgnore:
        return Fill(u"Ignore current document occurrence of \"%s\"", {word});
    case saIgnoreAll:
        return Fill(u"Ignore all document occurrences of \"%s\"", {word});
    case saAddDocumentWord:
        return lexicon ? Fill(u"Add document word \"%s\" to current user dictionary", {word})
                       : WideString();
    case saAddReplacement:
        return lexicon && !Replacement.empty()
                   ? Fill(u"Suggested replacement \"%s\"\ris added to the current user "
                          u"dictionary\rand substitutes for the document word",
                          {Replacement})
                   : WideString();
    default:
        return {};
    }
}

std::optional<TSpellAnswer> SpellingDialogModel::Act(TSpellAction action,
                                                     SpellingDialogQuestions &questions)
{
    // Done before the action, so the selection is remembered even when the dialog is merely
    // closed. A selection of -1 leaves the earlier entry alone.
    if (Lexicon >= 0)
        LastLexicons()[checker_.ConfigPath()] = Lexicon;
    switch (action) {
    case saChange:
        return kSpellChange;
    case saChangeAll:
        return ChangeAll(questions);
    case saIgnoreAll:
        // The checker is told about the word here, whereas saIgnore passes over this occurrence
        // without telling it anything.
        checker_.IgnoreWord(problem_.Word);
        return kSpellGoOn;
    case saIgnore:
        return kSpellGoOn;
    case saAddDocumentWord:
        return AddWord(problem_.Word, questions) ? std::optional(kSpellGoOn) : std::nullopt;
    case saAddReplacement:
        return AddReplacement(questions);
    case saClose:
        return kSpellStop;
    // saEditLexicon also ends here with the dialog left open; its work is done by EditLexicon,
    // which needs a different question interface.
    default:
        return std::nullopt;
    }
}

bool SpellingDialogModel::EditLexicon(SpellcheckersDialogQuestions &editor)
{
    if (!Enabled(saEditLexicon))
        return false;
    LastLexicons()[checker_.ConfigPath()] = Lexicon;
    return EditLexiconWords(*manager_, checker_, static_cast<size_t>(Lexicon), editor);
}

std::optional<TSpellAnswer> SpellingDialogModel::ChangeAll(SpellingDialogQuestions &questions)
{
    // With a single word there are no other occurrences at hand, so nothing is changed here.
    // Agreeing stops this check and leaves wholeDocument_ set for the caller to read; declining
    // keeps the dialog open.
    if (singleWord_) {
        wholeDocument_ = questions.Confirm(kWholeDocumentQuestion);
        return wholeDocument_ ? std::optional(kSpellStop) : std::nullopt;
    }
    // A correction chosen for every occurrence is worth making while typing too.
    if ((GetOptionsHolder().Autocorrect.Flags & acfChangeAllAddsReplacements) &&
        !Replacement.empty() && Replacement != problem_.Word)
        GetAutocorrectManager()
            .GetLangOptions(checker_.Language())
            .AddReplacement(problem_.Word, Replacement);
    // The checker gets the change even when the replacement is empty or equals the word, cases
    // that the autocorrect list above leaves out. The answer then changes the occurrence being
    // shown.
    checker_.SetChange(problem_.Word, Replacement);
    return kSpellChange;
}

std::optional<TSpellAnswer> SpellingDialogModel::AddReplacement(SpellingDialogQuestions &questions)
{
    if (Replacement.empty()) {
        questions.Tell(kNoReplacementMessage);
        return std::nullopt;
    }
    // The word of the document is changed only once the replacement is in the dictionary.
    return AddWord(Replacement, questions) ? std::optional(kSpellChange) : std::nullopt;
}

// Makes sure that a word can be added, creating a dictionary if the user agrees. Declining gives
// false, which ends the adding without an error message.
bool SpellingDialogModel::EnsureLexicon(SpellingDialogQuestions &questions)
{
    if (!checker_.EditableLexiconPaths().empty())
        return true;
    if (!questions.Confirm(Fill(kNoLexiconQuestion, {GetLanguageName(checker_.Language())})))
        return false;
    checker_.AddLexiconFile(NewEditableLexiconPath(folder_), 2);
    // The list was empty, so the new file takes index 0.
    Lexicon = 0;
    // The list is read again, so a file that did not get into it counts as a failure.
    return !checker_.EditableLexiconPaths().empty();
}

bool SpellingDialogModel::AddWord(const WideString &word, SpellingDialogQuestions &questions)
{
    // EnsureLexicon has to run first because it may set Lexicon, which is read only after it
    // succeeds. The max keeps a selection of -1 from becoming a huge size_t; it gives 0 instead.
    return EnsureLexicon(questions) &&
           AddSpellWord(checker_, manager_, word, static_cast<size_t>(std::max(Lexicon, 0)),
                        questions);
}
