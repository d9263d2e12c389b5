// Configuration, engine and lexicons of a spell checker; word checking is in
// SpellWordCheck.cpp and suggestions in SpellSuggestions.cpp.
#include "proofing/TSpellchecker.h"

#include "proofing/BuiltInWordLists.h"

#include "platform/Unicode.h"
#include "proofing/LexiconRegistry.h"
#include "proofing/SpellQuestions.h"
#include "proofing/SpellWordCase.h"

#include <algorithm>
#include <fstream>

namespace {

// Only a dot after the last slash starts an extension: "/a/en.cfg" becomes "/a/en.cache", while
// "/a.b/en" keeps its folder and becomes "/a.b/en.cache".
WideString WithExtension(const WideString &path, std::u16string_view extension)
{
    const size_t dot = path.find_last_of(u'.');
    const size_t slash = path.find_last_of(u'/');
    const WideString base = dot != WideString::npos && (slash == WideString::npos || dot > slash)
                                ? path.substr(0, dot)
                                : path;
    return base + WideString(extension);
}

// The slash stays on the result; a path without one gives an empty folder.
WideString FolderOf(const WideString &path)
{
    const size_t slash = path.find_last_of(u'/');
    return slash == WideString::npos ? WideString() : path.substr(0, slash + 1);
}

bool CreateEmptyFile(const WideString &path)
{
    // Append mode creates a missing file but leaves the content of an existing one alone, which
    // plain output mode would truncate.
    std::ofstream out(platform::WideToUtf8(path), std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

} // namespace

// The cache path is built from the member, because the parameter has been moved from by then; this
// relies on configPath_ being declared before cachePath_.
TSpellchecker::TSpellchecker(WideString configPath, LexiconRegistry &registry)
    : configPath_(std::move(configPath)), cachePath_(WithExtension(configPath_, u".cache")),
      registry_(registry)
{
}

// The loader fills completion_, so it has to finish before the members go. The wait stands here as
// well because UnloadEngine returns early when no engine is loaded. The registry must outlive the
// checker, which releases its lexicons into it.
TSpellchecker::~TSpellchecker()
{
    loader_.Wait();
    UnloadEngine();
    (void)WriteConfig();
}

void TSpellchecker::UseConfig(SpellConfig config)
{
    config_ = std::move(config);
    const WideString folder = FolderOf(configPath_);
    fixedPaths_.clear();
    editablePaths_.clear();
    for (const WideString &name : config_.FixedLexicons) {
        WideString path = InFolder(folder, name);
        // The first fallback folder that has the file wins, since the path then exists and later
        // folders fail the test. When none has it, the path stays in the configuration's folder.
        for (const WideString &other : fixedFolders_)
            if (!FileExists(path) && FileExists(InFolder(other, name)))
                path = InFolder(other, name);
        fixedPaths_.push_back(path);
    }
    for (const WideString &name : config_.EditableLexicons)
        editablePaths_.push_back(InFolder(folder, name));
    if (!config_.Hunspell) {
        const std::vector<WideString> defaults = DefaultLexiconSet(config_.Language);
        // The default set replaces the configured fixed lexicons only when it is complete. The
        // test for an empty set is needed because all_of is true for no elements, which would
        // clear the list.
        const bool allThere =
            !defaults.empty() &&
            std::all_of(defaults.begin(), defaults.end(),
                        [&](const WideString &n) { return FileExists(InFolder(folder, n)); });
        if (allThere) {
            fixedPaths_.clear();
            for (const WideString &n : defaults)
                fixedPaths_.push_back(InFolder(folder, n));
        }
    }
    const auto priority = LoadBuiltInWordList(
        "PRIORITYWORDS_" + std::to_string(config_.Language & kLanguagePrimaryMask));
    priorityWords_ = priority.value_or(std::vector<WideString>{});
    std::sort(priorityWords_.begin(), priorityWords_.end());
    // From here on completion_ belongs to the loader until Wait returns.
    loader_.Start(cachePath_, 1252, &completion_);
    configRead_ = true;
    // Swapping in the default set does not count as a change; it reaches the file only when
    // something else causes a write.
    changed_ = false;
}

bool TSpellchecker::ReadConfig()
{
    std::optional<SpellConfig> config = ReadSpellConfig(configPath_);
    if (!config)
        return false;
    UseConfig(std::move(*config));
    return true;
}

Status TSpellchecker::WriteConfig()
{
    if (!changed_ || !configRead_)
        return Status::Ok();
    // The names are rebuilt from the path lists, which are what adding, removing and failed
    // loading edit; names changed in config_ alone would be lost here.
    config_.FixedLexicons.clear();
    config_.EditableLexicons.clear();
    for (const WideString &p : fixedPaths_)
        config_.FixedLexicons.push_back(BareFileName(p));
    for (const WideString &p : editablePaths_)
        config_.EditableLexicons.push_back(BareFileName(p));
    Status written = WriteSpellConfig(configPath_, config_);
    // Without the wait, a completion list still being read could be written back incomplete.
    loader_.Wait();
    (void)WriteCompletionCache(cachePath_, completion_);
    // After a failure the flag stays set, so the next call, at the latest the destructor's, tries
    // again.
    if (written.ok())
        changed_ = false;
    return written;
}

// Lexicons that fail to load do not make this fail; only an unreadable configuration or a hunspell
// dictionary that cannot be opened does.
bool TSpellchecker::LoadEngine()
{
    UnloadEngine();
    if (!configRead_ && !ReadConfig())
        return false;
    if (config_.Hunspell) {
        // A hunspell configuration names exactly one fixed file, the dictionary, from whose path
        // the affix path is derived.
        if (fixedPaths_.size() != 1)
            return false;
        hunspell_ = HunspellEngine::Open(AffixPathOf(fixedPaths_[0]), fixedPaths_[0]);
        if (!hunspell_)
            return false;
    }
    engineLoaded_ = true;
    // The loop runs backwards because LoadLexicon may erase the path at its index: that shifts
    // only later entries, which are already done.
    for (size_t i = fixedPaths_.size(); i-- > 0;)
        LoadLexicon(fixedPaths_, i, false);
    for (size_t i = editablePaths_.size(); i-- > 0;)
        LoadLexicon(editablePaths_, i, true);
    active_.push_back(&ignored_);
    return true;
}

bool TSpellchecker::LoadLexicon(std::vector<WideString> &paths, size_t index, bool editable)
{
    const WideString path = paths[index];
    TSpellcheckLexicon *lexicon = registry_.Find(path);
    // This reference, like the registration of a new lexicon below, is given back by one Release
    // in ReleaseLexicons or RemoveLexiconFile.
    if (lexicon != nullptr) {
        lexicon->AddReference();
    } else {
        std::optional<TSpellcheckLexicon> loaded =
            TSpellcheckLexicon::Load(path, !config_.Hunspell || editable);
        // Only a missing file is created; an existing one that cannot be loaded goes on to the
        // question.
        if (!loaded && editable && !FileExists(path) && CreateEmptyFile(path))
            loaded.emplace(path, LexiconKind::Text);
        if (!loaded) {
            if (!GetSpellQuestions().AskRetainLexicon(path)) {
                paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(index));
                changed_ = true;
                return false;
            }
            // A retained fixed lexicon stays listed but is not active; a retained editable one
            // starts empty in memory.
            if (!editable)
                return false;
            loaded.emplace(path, LexiconKind::Text);
        }
        lexicon = registry_.Add(std::move(*loaded));
    }
    active_.push_back(lexicon);
    // Inserting at the front undoes the backward loop of LoadEngine: for paths A, B, first B and
    // then A goes in, giving A, B.
    if (editable)
        editable_.insert(editable_.begin(), lexicon);
    return true;
}

void TSpellchecker::ReleaseLexicons()
{
    // The ignore list is a member and was never registered, so it must not be released.
    for (TSpellcheckLexicon *lexicon : active_)
        if (lexicon != &ignored_)
            registry_.Release(lexicon);
    active_.clear();
    editable_.clear();
}

void TSpellchecker::UnloadEngine()
{
    if (!engineLoaded_)
        return;
    loader_.Wait();
    ReleaseLexicons();
    ClearCaches();
    hunspell_.reset();
    engineLoaded_ = false;
}

bool TSpellchecker::ReloadEngine()
{
    // The ignore list is no registered lexicon: it survives the unload.
    return LoadEngine();
}

void TSpellchecker::ClearCaches()
{
    correctCache_.clear();
}

void TSpellchecker::AddLexiconFile(const WideString &path, int32_t kind)
{
    if (std::find(fixedPaths_.begin(), fixedPaths_.end(), path) != fixedPaths_.end() ||
        std::find(editablePaths_.begin(), editablePaths_.end(), path) != editablePaths_.end())
        return;
    if (kind == 2 && !FileExists(path))
        CreateEmptyFile(path);
    std::vector<WideString> &list = kind == 0 ? fixedPaths_ : editablePaths_;
    list.push_back(path);
    changed_ = true;
    if (engineLoaded_) {
        // The ignore list stays last among the active lexicons.
        active_.erase(std::remove(active_.begin(), active_.end(), &ignored_), active_.end());
        // LoadLexicon put the new editable lexicon first, but its path is last. The rotation turns
        // N, A, B into A, B, N, so indexes match editablePaths_ again.
        if (LoadLexicon(list, list.size() - 1, kind != 0) && kind != 0)
            std::rotate(editable_.begin(), editable_.begin() + 1, editable_.end());
        active_.push_back(&ignored_);
    }
}

void TSpellchecker::RemoveLexiconFile(size_t index, bool editable)
{
    std::vector<WideString> &list = editable ? editablePaths_ : fixedPaths_;
    if (index >= list.size())
        return;
    // The registry is shared, so the lexicon may be loaded by another checker only. Releasing it
    // without finding it in active_ would drop a reference this checker does not hold.
    if (TSpellcheckLexicon *lexicon = registry_.Find(list[index]);
        lexicon != nullptr && std::find(active_.begin(), active_.end(), lexicon) != active_.end()) {
        active_.erase(std::find(active_.begin(), active_.end(), lexicon));
        editable_.erase(std::remove(editable_.begin(), editable_.end(), lexicon), editable_.end());
        registry_.Release(lexicon);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    changed_ = true;
}

CompletionLists &TSpellchecker::Completion()
{
    loader_.Wait();
    return completion_;
}

void TSpellchecker::IgnoreWord(const WideString &word)
{
    ignored_.AddWord(NormalizeApostrophes(word));
    ClearCaches();
}

// The cache goes too, so that no result outlives the list it was based on.
void TSpellchecker::ClearIgnoredWords()
{
    ignored_.Clear();
    ClearCaches();
}

Status TSpellchecker::AddToLexicon(const WideString &word, size_t editableIndex)
{
    if (editable_.empty())
        return Status::Ok();
    // The reference is into the registry's shared lexicon, so other checkers using it see the new
    // word as well.
    TSpellcheckLexicon &lexicon = *editable_[editableIndex < editable_.size() ? editableIndex : 0];
    lexicon.AddWord(NormalizeApostrophes(word));
    ClearCaches();
    // The word is saved at once; if that fails it still counts in memory, and the error is both
    // shown and returned.
    Status saved = lexicon.SaveIfChanged();
    if (!saved.ok())
        GetSpellQuestions().ShowError(kErrorWritingLexicon, lexicon.Path());
    return saved;
}

void TSpellchecker::SetChange(const WideString &word, const WideString &replacement)
{
    // A second change for the same word replaces the first.
    changeList_[word] = replacement;
}
