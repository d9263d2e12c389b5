/*
 * Carries out the actions of the spell checker dialog on the manager and its checkers, with all
 * user contact going through the questions interface. The selection is an index into the manager's
 * list, turned into a checker anew for each action, and UserDictionary is an index into that
 * checker's editable lexicons. Both must be set again when their lists change, which the actions
 * that remove or add something do themselves. Changes to the dictionaries end by restarting the
 * checking.
 */
#include "proofing/SpellcheckersDialogModel.h"

#include "foundation/languages/TLangManager.h"
#include "platform/Unicode.h"
#include "proofing/HunspellEngine.h"
#include "proofing/LexiconRegistry.h"
#include "proofing/NewEditableLexicon.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryBackup.h"
#include "proofing/thesaurus/ThesaurusFiles.h"

#include <algorithm>
#include <filesystem>

namespace {

// Only the first "%s" is filled, and a text without one comes back unchanged. The argument is not
// searched again, so a file name containing "%s" does no harm.
WideString Filled(std::u16string_view text, const WideString &argument)
{
    WideString message(text);
    if (const size_t at = message.find(u"%s"); at != WideString::npos)
        message.replace(at, 2, argument);
    return message;
}

// Cuts at the last period only: "nl.user.cfg" becomes "nl.user".
WideString WithoutExtension(const WideString &name)
{
    const size_t dot = name.find_last_of(u'.');
    return dot == WideString::npos ? name : name.substr(0, dot);
}

std::vector<WideString> BareNames(const std::vector<WideString> &paths)
{
    std::vector<WideString> names;
    for (const WideString &path : paths)
        names.push_back(BareFileName(path));
    return names;
}

bool Listed(const std::vector<WideString> &paths, const WideString &path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

} // namespace

bool EditLexiconWords(TSpellcheckManager &manager, TSpellchecker &checker, size_t index,
                      SpellcheckersDialogQuestions &questions)
{
    // The engine is loaded on demand, and the index is tested against the path list only after
    // that.
    if (!checker.EngineLoaded() && !checker.LoadEngine())
        return false;
    if (index >= checker.EditableLexiconPaths().size())
        return false;
    const WideString path = checker.EditableLexiconPaths()[index];
    TSpellcheckLexicon *lexicon = manager.Registry().Find(path);
    if (lexicon == nullptr)
        return false;
    // The editor works on a copy of the words, so the lexicon stays as it was if the user cancels.
    std::vector<WideString> words;
    for (const LexiconEntry &entry : lexicon->Entries())
        words.push_back(entry.Word);
    if (!questions.EditWords(Filled(u"Dictionary \"%s\"", BareFileName(path)), words))
        return false;
    // The lexicon is emptied and refilled, not merged, so words deleted in the editor disappear.
    // Saving comes before the restart.
    lexicon->Clear();
    for (const WideString &word : words)
        lexicon->AddWord(word);
    SaveLexiconReporting(*lexicon);
    manager.RestartChecking();
    return true;
}

SpellcheckersDialogModel::SpellcheckersDialogModel(TSpellcheckManager &manager,
                                                   SpellcheckersDialogQuestions &questions)
    : manager_(manager), questions_(questions)
{
    // Index -1 stands for no selection, for which Selected returns null.
    SelectSpellchecker(manager_.Spellcheckers().empty() ? -1 : 0);
}

// Gives one name per checker in the manager's order, so that Uninstall can use checker_ as an
// index here. Configurations not yet read are read on the way.
std::vector<WideString> SpellcheckersDialogModel::SpellcheckerNames() const
{
    std::vector<WideString> names;
    for (const auto &checker : manager_.Spellcheckers()) {
        const bool read = checker->ConfigRead() || checker->ReadConfig();
        const WideString language = read ? GetLanguageName(checker->Language()) : WideString();
        // A language name that is empty or begins with "<" is treated as unknown, and the file
        // name is used.
        if (read && !language.empty() && language.front() != u'<')
            names.push_back(language);
        else
            names.push_back(WithoutExtension(BareFileName(checker->ConfigPath())));
    }
    return names;
}

// Every action goes through this range check, so an index of -1 or past the end yields null
// instead of a bad access.
TSpellchecker *SpellcheckersDialogModel::Selected() const
{
    const auto &checkers = manager_.Spellcheckers();
    return checker_ >= 0 && checker_ < static_cast<int32_t>(checkers.size())
               ? checkers[checker_].get()
               : nullptr;
}

void SpellcheckersDialogModel::SelectSpellchecker(int32_t index)
{
    checker_ = index;
    TSpellchecker *checker = Selected();
    if (checker != nullptr && !checker->EngineLoaded())
        checker->LoadEngine();
    // The first user dictionary is selected, or -1 when there is none or no checker.
    UserDictionary = checker != nullptr && !checker->EditableLexiconPaths().empty() ? 0 : -1;
}

std::vector<WideString> SpellcheckersDialogModel::UserDictionaries() const
{
    const TSpellchecker *checker = Selected();
    return checker ? BareNames(checker->EditableLexiconPaths()) : std::vector<WideString>();
}

std::vector<WideString> SpellcheckersDialogModel::MainDictionaries() const
{
    const TSpellchecker *checker = Selected();
    return checker ? BareNames(checker->FixedLexiconPaths()) : std::vector<WideString>();
}

// Uninstall needs only some installed checker, not a loaded engine. Removing and editing also need
// a selected user dictionary; every other name, even an unlisted one, depends on the loaded engine
// alone.
bool SpellcheckersDialogModel::Enabled(std::string_view control) const
{
    if (control == "UninstallBtn")
        return !manager_.Spellcheckers().empty();
    const TSpellchecker *checker = Selected();
    const bool loaded = checker != nullptr && checker->EngineLoaded();
    if (control == "RmvUsrLexBtn" || control == "EdtLexBtn")
        return loaded && !checker->EditableLexiconPaths().empty() && UserDictionary >= 0;
    return loaded;
}

// Works in a fixed order: ask, note the files other checkers share, list this checker's files,
// forget the checker, then delete. The lists must be made first because they are read from the
// checker.
void SpellcheckersDialogModel::Uninstall()
{
    TSpellchecker *checker = Selected();
    if (checker == nullptr)
        return;
    const WideString name = SpellcheckerNames()[checker_];
    if (!questions_.Confirm(Filled(
            u"Are you sure that you want to remove the %s spellchecker from Quillmar completely?",
            name)))
        return;
    // What other spell checkers still use stays.
    std::vector<WideString> keep;
    for (const auto &other : manager_.Spellcheckers()) {
        if (other.get() == checker)
            continue;
        // The dictionary paths of a checker never used so far are missing until its configuration
        // is read, and a shared file could then be deleted.
        if (!other->ConfigRead())
            other->ReadConfig();
        for (const WideString &path : other->FixedLexiconPaths())
            if (Listed(checker->FixedLexiconPaths(), path)) {
                keep.push_back(path);
                // A Hunspell dictionary comes with an affix file at a path derived from its own,
                // so both must stay together.
                if (other->Config().Hunspell)
                    keep.push_back(AffixPathOf(path));
            }
        for (const WideString &path : other->EditableLexiconPaths())
            if (Listed(checker->EditableLexiconPaths(), path))
                keep.push_back(path);
        // Added whether or not the two checkers share a thesaurus; keep only filters the list
        // below, so a surplus name has no effect.
        keep.push_back(
            GetThesaurusFileName(other->Language(), &manager_, {manager_.Folder(), WideString()}));
    }
    std::vector<WideString> files = SpellcheckerFiles(*checker, manager_);
    std::erase_if(files, [&](const WideString &file) { return Listed(keep, file); });
    // The checker writes what it changed as it leaves, so its files go afterwards.
    manager_.ForgetSpellchecker(checker);
    for (const WideString &file : files) {
        // With the error code a file that is missing or cannot be deleted is passed over without
        // an exception, and the rest are still tried.
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(platform::WideToUtf8(file)), ec);
    }
    // The list has become shorter, so the old index could mean another checker or none.
    SelectSpellchecker(manager_.Spellcheckers().empty() ? -1 : 0);
}

bool SpellcheckersDialogModel::AcceptFolder(const WideString &path)
{
    if (IsInSpellcheckFolder(path, manager_.Folder()))
        return true;
    questions_.Tell(
        Filled(u"Spellchecker files should be stored under this folder:\r\r%s", manager_.Folder()));
    return false;
}

void SpellcheckersDialogModel::AddLexicon(bool create)
{
    TSpellchecker *checker = Selected();
    if (checker == nullptr)
        return;
    const WideString proposed = create ? NewEditableLexiconPath(manager_.Folder()) : WideString();
    // A file outside the folder brings the message and then the same question again; only an
    // accepted file or a cancel leaves the loop.
    for (;;) {
        const std::optional<WideString> path = create
                                                   ? questions_.ChooseNewDictionary(proposed)
                                                   : questions_.ChooseDictionary(manager_.Folder());
        if (!path)
            return;
        if (!AcceptFolder(*path))
            continue;
        checker->AddLexiconFile(*path, create ? 2 : 1);
        SelectUserDictionary(*path);
        return;
    }
}

void SpellcheckersDialogModel::AddDictionary()
{
    AddLexicon(false);
}

// Needs a selected checker, which AddLexicon has made sure of. A path not among the editable
// lexicons clears the selection, but checking restarts either way.
void SpellcheckersDialogModel::SelectUserDictionary(const WideString &path)
{
    const auto &paths = Selected()->EditableLexiconPaths();
    const auto at = std::find(paths.begin(), paths.end(), path);
    UserDictionary = at == paths.end() ? -1 : static_cast<int32_t>(at - paths.begin());
    manager_.RestartChecking();
}

void SpellcheckersDialogModel::RemoveDictionary()
{
    TSpellchecker *checker = Selected();
    if (checker == nullptr || UserDictionary < 0)
        return;
    checker->RemoveLexiconFile(static_cast<size_t>(UserDictionary), true);
    const int32_t left = static_cast<int32_t>(checker->EditableLexiconPaths().size());
    // The selection stays at the same index, now the next dictionary, or moves to the last:
    // removing index 2 of three leaves two, so it becomes 1. Removing the only one gives -1.
    UserDictionary = std::min(UserDictionary, left - 1);
    manager_.RestartChecking();
}

void SpellcheckersDialogModel::NewDictionary()
{
    AddLexicon(true);
}

void SpellcheckersDialogModel::EditDictionary()
{
    // EditLexiconWords tests the index again and does its own saving and restarting, so nothing
    // remains to be done here.
    if (TSpellchecker *checker = Selected(); checker != nullptr && UserDictionary >= 0)
        EditLexiconWords(manager_, *checker, static_cast<size_t>(UserDictionary), questions_);
}
