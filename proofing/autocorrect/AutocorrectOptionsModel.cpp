/*
 * Holds the state behind editing a language's AutoCorrect options, working directly on the
 * caller's objects and keeping copies from construction for Cancel. A replacement pair is stored
 * as one line: typed text, tab, replacement. The rows shown are indexes into that list, so each
 * method that alters the list calls Changed afterwards to rebuild them. SetTyped, SetReplacement
 * and ChooseRow fill the pair being edited; CanAdd, CanReplace and FollowedRow judge it against
 * the list, and Add and Replace write it there.
 */
#include "proofing/autocorrect/AutocorrectOptionsModel.h"

#include "platform/StringCompare.h"

#include <algorithm>

namespace {

constexpr char16_t kTab = u'\t';

bool HasControlChar(std::u16string_view text)
{
    // A tab counts as well: inside either half of a pair it would blur where the typed part of the
    // stored line ends.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u' '; });
}

WideString Line(const WideString &typed, const WideString &replacement)
{
    return typed + kTab + replacement;
}

size_t CommonPrefix(std::u16string_view a, std::u16string_view b)
{
    size_t n = 0;
    // Case matters here: "their" and "there" share 3 characters, "Their" and "there" none.
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

} // namespace

AutocorrectOptionsModel::AutocorrectOptionsModel(TAutocorrectOptions &options,
                                                 TAutocorrectLangOptions &language,
                                                 std::vector<WideString> builtIn)
    : options_(options), language_(language), builtIn_(std::move(builtIn)),
      savedLanguage_(language), savedOptions_(options)
{
    // IsBuiltIn does a binary search, so the sort has to come before Changed, which may call it.
    std::sort(builtIn_.begin(), builtIn_.end());
    Changed();
}

void AutocorrectOptionsModel::SetSwitch(int32_t bit, bool on)
{
    options_.Flags = on ? options_.Flags | bit : options_.Flags & ~bit;
    // This is the one switch that affects the row order.
    if (bit == acfUserAddedFirst)
        Changed();
}

void AutocorrectOptionsModel::SetAutoBullet(int32_t bit, bool on)
{
    options_.AutoBullets = on ? options_.AutoBullets | bit : options_.AutoBullets & ~bit;
}

void AutocorrectOptionsModel::SetReplacesQuotes(bool on)
{
    language_.RuleFlags = static_cast<uint8_t>(on ? language_.RuleFlags | acrReplaceQuotes
                                                  : language_.RuleFlags & ~acrReplaceQuotes);
}

bool AutocorrectOptionsModel::IsBuiltIn(const WideString &entry) const
{
    // The whole line is compared, so a built-in entry whose replacement was edited counts as user
    // added.
    return std::binary_search(builtIn_.begin(), builtIn_.end(), entry);
}

// With built-in entries at 0 and 2 and a user's entry at 1, the rows are 1, 0, 2 when user entries
// come first and 0, 1, 2 otherwise. Within each group the list's own order stays.
void AutocorrectOptionsModel::Changed()
{
    const TAutocorrectWordList &list = language_.ReplaceList;
    rows_.clear();
    const bool userFirst = Switch(acfUserAddedFirst);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (!userFirst || !IsBuiltIn(list[i]))
            rows_.push_back(i);
    if (userFirst)
        for (int32_t i = 0; i < list.Count(); ++i)
            if (IsBuiltIn(list[i]))
                rows_.push_back(i);
    language_.RecomputeLongestTyped();
}

TReplaceText_Pair AutocorrectOptionsModel::RowPair(int32_t row) const
{
    // The caller must pass a row that exists; it is turned into a list index without a check.
    return language_.GetReplacePair(rows_[static_cast<size_t>(row)]);
}

bool AutocorrectOptionsModel::IsUserAdded(int32_t row) const
{
    return !IsBuiltIn(language_.ReplaceList[rows_[static_cast<size_t>(row)]]);
}

int32_t AutocorrectOptionsModel::UserAddedCount() const
{
    const std::vector<WideString> &items = language_.ReplaceList.Items();
    return static_cast<int32_t>(std::count_if(
        items.begin(), items.end(), [this](const WideString &e) { return !IsBuiltIn(e); }));
}

void AutocorrectOptionsModel::SetTyped(const WideString &text)
{
    typed_ = text.substr(0, kMaxReplaceTyped);
    typingInReplacement_ = false;
}

void AutocorrectOptionsModel::SetReplacement(const WideString &text)
{
    replacement_ = text;
    // With no typed text yet, FollowedRow goes by the replacement instead. SetTyped and ChooseRow
    // switch that off again.
    typingInReplacement_ = typed_.empty();
}

void AutocorrectOptionsModel::ChooseRow(int32_t row)
{
    const TReplaceText_Pair pair = RowPair(row);
    typed_ = pair.Typed;
    replacement_ = pair.Replacement;
    typingInReplacement_ = false;
}

int32_t AutocorrectOptionsModel::ExactIndexOfTyped(std::u16string_view typed) const
{
    const TAutocorrectWordList &list = language_.ReplaceList;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (TypedPartOf(list[i]) == typed)
            return i;
    return -1;
}

// Finds the row to show for the pair being edited, or -1. By replacement, the longest common
// prefix wins, the first entry on a tie, and an entry that shares no first character is never
// chosen.
int32_t AutocorrectOptionsModel::FollowedRow() const
{
    int32_t index = -1;
    if (typingInReplacement_) {
        size_t best = 0;
        for (int32_t i = 0; i < language_.ReplaceList.Count(); ++i) {
            const size_t common =
                CommonPrefix(language_.GetReplacePair(i).Replacement, replacement_);
            if (common > best) {
                best = common;
                index = i;
            }
        }
    } else if (!typed_.empty()) {
        // An entry that matches exactly goes before whatever the language's own lookup finds.
        index = ExactIndexOfTyped(typed_);
        if (index < 0)
            index = language_.IndexOfTyped(typed_);
    }
    // index counts in the list, while the caller needs the place in rows_, which differs when user
    // entries come first.
    const auto row = std::find(rows_.begin(), rows_.end(), index);
    return index < 0 || row == rows_.end() ? -1 : static_cast<int32_t>(row - rows_.begin());
}

bool AutocorrectOptionsModel::CanAdd() const
{
    // Typed text that is already in the list is refused here, since that is a case for Replace;
    // the two are never possible together.
    return !typed_.empty() && !HasControlChar(typed_) && !HasControlChar(replacement_) &&
           ExactIndexOfTyped(typed_) < 0;
}

bool AutocorrectOptionsModel::CanReplace() const
{
    // The last test refuses a pair that is in the list unchanged, so there must be a new
    // replacement to store.
    return ExactIndexOfTyped(typed_) >= 0 && !HasControlChar(replacement_) &&
           !language_.ReplaceList.Contains(Line(typed_, replacement_));
}

bool AutocorrectOptionsModel::CanRestoreDefault() const
{
    // An edited built-in entry shows up in both tests: its original line is missing and its new
    // line counts as user added.
    const TAutocorrectWordList &list = language_.ReplaceList;
    const bool removed = std::any_of(builtIn_.begin(), builtIn_.end(),
                                     [&list](const WideString &e) { return !list.Contains(e); });
    return removed || UserAddedCount() > 0;
}

void AutocorrectOptionsModel::Add()
{
    if (!CanAdd())
        return;
    language_.ReplaceList.Add(Line(typed_, replacement_));
    Changed();
}

void AutocorrectOptionsModel::Replace()
{
    if (!CanReplace())
        return;
    language_.ReplaceList.Replace(ExactIndexOfTyped(typed_), Line(typed_, replacement_));
    Changed();
}

int32_t AutocorrectOptionsModel::Delete(int32_t row)
{
    if (row < 0 || row >= static_cast<int32_t>(rows_.size()))
        return -1;
    language_.ReplaceList.Delete(rows_[static_cast<size_t>(row)]);
    Changed();
    // The row to select next: deleting row 4 of 5 gives 3, deleting row 1 of 5 gives 1, and
    // deleting the only row gives -1.
    return std::min(row, static_cast<int32_t>(rows_.size()) - 1);
}

void AutocorrectOptionsModel::RestoreDefault()
{
    language_.ReplaceList.Assign(builtIn_);
    Changed();
}

void AutocorrectOptionsModel::LoadLines(std::vector<WideString> lines)
{
    // Empty lines hold no pair and are dropped before the list is replaced as a whole.
    std::erase_if(lines, [](const WideString &line) { return line.empty(); });
    language_.ReplaceList.Assign(std::move(lines));
    Changed();
}

std::vector<WideString> AutocorrectOptionsModel::LinesInRowOrder() const
{
    std::vector<WideString> lines;
    for (int32_t index : rows_)
        lines.push_back(language_.ReplaceList[index]);
    return lines;
}

void AutocorrectOptionsModel::Cancel()
{
    // Both members refer to the caller's objects, so this also takes back edits of the exceptions,
    // ordinals and file extensions. The rows must then be rebuilt for the restored list.
    language_ = savedLanguage_;
    options_ = savedOptions_;
    Changed();
}

bool AutocorrectOptionsModel::OrdinalsButtonVisible() const
{
    // Czech, German, Spanish, Finnish, Italian, Norwegian and Portuguese.
    constexpr int32_t kOwnOrdinalRules[] = {5, 7, 10, 11, 16, 20, 22};
    // The mask drops the regional part, so every variant of German compares as 7.
    const int32_t primary = language_.Language & kPrimaryLanguageMask;
    return language_.OrdinalsFromSettings &&
           std::find(std::begin(kOwnOrdinalRules), std::end(kOwnOrdinalRules), primary) ==
               std::end(kOwnOrdinalRules);
}

std::vector<WideString> AutocorrectOptionsModel::ListItems(EditedList list) const
{
    switch (list) {
    case EditedList::SentenceExceptions:
        return language_.CapSentEx.Items();
    case EditedList::OtherExceptions:
        return language_.OtherEx.Items();
    case EditedList::Ordinals:
        return language_.Ordinals;
    case EditedList::FileExtensions:
        return options_.FileExts;
    }
    return {};
}

StringListEntryRule AutocorrectOptionsModel::EntryRuleOf(EditedList list)
{
    switch (list) {
    case EditedList::SentenceExceptions:
        // An abbreviation that ends a sentence-like word: "etc.", "e.g.", "Mr.".
        return [](const WideString &entry) {
            // The length test comes first, so back() is never called on an empty entry, and a lone
            // "." is refused.
            if (entry.size() < 2 ||
                std::u16string_view(u".!?").find(entry.back()) == std::u16string_view::npos)
                return false;
            // Full stops and hyphens may stand inside, so "e.g." passes; other word punctuation
            // before the last character refuses the entry.
            return std::none_of(entry.begin(), entry.end() - 1, [](char16_t ch) {
                return ch != u'-' && ch != u'.' && IsWordPunctuation(ch);
            });
        };
    case EditedList::FileExtensions:
        // Extensions are listed without their dot: "docx" is accepted, ".docx" is not.
        return [](const WideString &entry) { return !entry.starts_with(u'.'); };
    case EditedList::OtherExceptions:
    case EditedList::Ordinals:
        break;
    }
    return [](const WideString &) { return true; };
}

// Replaces the whole list. The rules of EntryRuleOf are not applied here, so a caller checks
// entries beforehand.
void AutocorrectOptionsModel::SetListItems(EditedList list, std::vector<WideString> items)
{
    switch (list) {
    case EditedList::SentenceExceptions:
        language_.CapSentEx.Assign(std::move(items));
        break;
    case EditedList::OtherExceptions:
        language_.OtherEx.Assign(std::move(items));
        break;
    case EditedList::Ordinals:
        language_.SetOrdinals(std::move(items));
        break;
    case EditedList::FileExtensions:
        options_.FileExts = std::move(items);
        break;
    }
}
