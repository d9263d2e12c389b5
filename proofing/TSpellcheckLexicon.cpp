/*
 * Loads a word list into memory, looks words up in it without regard to case, and writes an edited
 * text list back. Load tells the formats apart by the file's content, not its extension. The
 * entries stay sorted by EntryLess from Load on, because FindIgnoringCase and AddWord search them
 * by halves. Edits only set changed_, and the file is untouched until SaveIfChanged.
 */
#include "proofing/TSpellcheckLexicon.h"

#include "foundation/text/TextLines.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/CompiledLexiconFormat.h"

#include <algorithm>

namespace {

constexpr int32_t kCompiledCodePage = 1252;

WideString From1252(const AnsiString &bytes)
{
    // Bytes that cannot be converted give an empty string, so one bad word does not make the whole
    // load fail.
    return platform::CodePageToWide(kCompiledCodePage, bytes).value_or(WideString());
}

bool EntryLess(const LexiconEntry &a, const LexiconEntry &b)
{
    return platform::CompareIgnoreCase(a.Word, b.Word) < 0;
}

} // namespace

std::vector<WideString> ParseTextLexicon(std::string_view bytes, bool *dropped)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // The byte order mark would otherwise become part of the first word, or hide a comment sign at
    // its start.
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    std::vector<WideString> lines;
    bool any = false;
    for (std::string_view line; TakeTextLine(bytes, line);) {
        // Only the first character makes a comment: "C#" is kept as a word, "#C" is dropped.
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            any = true;
            continue;
        }
        lines.push_back(platform::Utf8ToWide(line));
    }
    if (dropped != nullptr)
        *dropped = any;
    return lines;
}

std::optional<TSpellcheckLexicon> TSpellcheckLexicon::Load(const WideString &path, bool asText)
{
    // The size limit is applied before the format is known, so it holds for compiled files as
    // well.
    const std::optional<AnsiString> bytes = ReadBoundedFile(path, kMaxTextLexiconBytes);
    if (!bytes)
        return std::nullopt;
    if (HasCompiledLexiconMagic(*bytes)) {
        auto words = DecodeCompiledLexicon(*bytes);
        if (!words)
            return std::nullopt;
        TSpellcheckLexicon lexicon(path, LexiconKind::Compiled);
        lexicon.entries_.reserve(words->size());
        for (const CompiledLexiconWord &w : *words) {
            LexiconEntry entry{From1252(w.Word), {}};
            for (const AnsiString &c : w.Corrections)
                entry.Corrections.push_back(From1252(c));
            lexicon.entries_.push_back(std::move(entry));
        }
        lexicon.Sort();
        return lexicon;
    }
    if (!asText)
        return TSpellcheckLexicon(path, LexiconKind::Compiled);
    TSpellcheckLexicon lexicon(path, LexiconKind::Text);
    bool dropped = false;
    for (WideString &line : ParseTextLexicon(*bytes, &dropped)) {
        // Spaces are counted before the line is moved into its entry, which may leave it empty.
        // "New York City" counts 2.
        lexicon.mostSpaces_ =
            std::max(lexicon.mostSpaces_, int32_t(std::count(line.begin(), line.end(), u' ')));
        lexicon.entries_.push_back({std::move(line), {}});
    }
    lexicon.Sort();
    // Dropped lines count as a change, so the next save writes the list without them even if no
    // word was edited.
    lexicon.changed_ = dropped;
    return lexicon;
}

void TSpellcheckLexicon::Sort()
{
    // A stable sort keeps entries that differ only in case, such as "Polish" and "polish", in the
    // order of the file.
    std::stable_sort(entries_.begin(), entries_.end(), EntryLess);
}

// The pointers lead into entries_, so adding, removing or clearing words makes them invalid.
std::vector<const LexiconEntry *>
TSpellcheckLexicon::FindIgnoringCase(std::u16string_view word) const
{
    const LexiconEntry key{WideString(word), {}};
    auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), key, EntryLess);
    std::vector<const LexiconEntry *> found;
    for (auto it = first; it != last; ++it)
        found.push_back(&*it);
    return found;
}

void TSpellcheckLexicon::AddWord(const WideString &word)
{
    const LexiconEntry entry{word, {}};
    // The place after all equal entries keeps the order sorted and puts the newest spelling last.
    // A word already present is inserted again.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, EntryLess);
    entries_.insert(at, entry);
    mostSpaces_ = std::max(mostSpaces_, int32_t(std::count(word.begin(), word.end(), u' ')));
    changed_ = true;
}

bool TSpellcheckLexicon::RemoveWord(const WideString &word)
{
    // Compares exactly, so removing "polish" leaves "Polish" alone. Of identical entries only the
    // first goes.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const LexiconEntry &e) { return e.Word == word; });
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    changed_ = true;
    return true;
}

void TSpellcheckLexicon::Clear()
{
    // Must be worked out before the entries go; clearing an empty list is no change.
    changed_ = changed_ || !entries_.empty();
    entries_.clear();
}

Status TSpellcheckLexicon::SaveIfChanged()
{
    // Compiled lists and lexicons without a path report success although nothing is written.
    if (!changed_ || kind_ != LexiconKind::Text || path_.empty())
        return Status::Ok();
    AnsiString text;
    for (const LexiconEntry &e : entries_)
        text += platform::WideToUtf8(e.Word) + "\n";
    Status written = platform::WriteFileAtomically(platform::WideToUtf8(path_), text);
    if (written.ok())
        changed_ = false;
    return written;
}
