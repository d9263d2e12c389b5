/*
 * Finds the places where a word may be broken, from digit patterns and from the user's own
 * hyphenated words. ReadPatterns sends each line to AddPattern, which files it in an exact index
 * or, if it contains "?", in a list that is scanned. GetHyphenPoints asks the user words first and
 * uses the patterns only when none matches. User words must stay sorted by the comparison
 * FindUserWord searches with, which SetUserForms sees to.
 */
#include "proofing/hyphenation/TLangHyphData.h"

#include "platform/StringCompare.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::u16string_view kLeftMinName = u"LEFTHYPHENMIN";
constexpr std::u16string_view kRightMinName = u"RIGHTHYPHENMIN";
// Only the first two lines may set the minimums.
constexpr size_t kMinimumLines = 2;
// A minimum outside this range is taken as unparsable.
constexpr int32_t kLargestHyphenMin = 255;
constexpr char16_t kWordEdge = u'.';
constexpr char16_t kAnyLetter = u'?';
constexpr char16_t kHyphen = u'-';

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The number after the name and one separator character.
int32_t MinimumValue(std::u16string_view line, size_t nameLength)
{
    // The name LEFTHYPHENMIN has 13 letters, so "LEFTHYPHENMIN 2" is read from position 14, giving
    // "2". A line with the name alone gives an empty rest and so the default.
    const std::u16string_view rest = line.substr(std::min(line.size(), nameLength + 1));
    std::string digits;
    for (char16_t c : rest) {
        if (!IsDigit(c))
            break;
        digits.push_back(static_cast<char>(c));
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || value < 1 || value > kLargestHyphenMin)
        return kDefaultHyphenMin;
    return value;
}

bool MatchesAt(std::u16string_view text, size_t at, std::u16string_view letters)
{
    // The caller must make sure that all the letters fit into the text from this position, as
    // there is no bounds check here.
    for (size_t i = 0; i < letters.size(); ++i)
        if (letters[i] != kAnyLetter && letters[i] != text[at + i])
            return false;
    return true;
}

} // namespace

WideString HyphenFreeWord(std::u16string_view form)
{
    WideString word;
    for (char16_t c : form)
        if (c != kHyphen)
            word.push_back(c);
    return word;
}

void TLangHyphData::ReadPatterns(const std::vector<WideString> &lines)
{
    leftMin_ = rightMin_ = kDefaultHyphenMin;
    std::vector<bool> minimumLine(lines.size(), false);
    // Going backwards handles the first line last, so it wins when both lines set the same
    // minimum.
    for (size_t i = std::min(lines.size(), kMinimumLines); i-- > 0;) {
        const WideString &line = lines[i];
        if (line.starts_with(kRightMinName)) {
            rightMin_ = MinimumValue(line, kRightMinName.size());
            minimumLine[i] = true;
        } else if (line.starts_with(kLeftMinName)) {
            leftMin_ = MinimumValue(line, kLeftMinName.size());
            minimumLine[i] = true;
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const WideString &line = lines[i];
        if (minimumLine[i] || line.empty() || line[0] == u'#' || line[0] == u'%')
            continue;
        // Anything from the first "/" on is dropped; without one, npos makes substr take the whole
        // line.
        WideString pattern = line.substr(0, line.find(u'/'));
        while (!pattern.empty() && (pattern.back() == u' ' || pattern.back() == u'\t'))
            pattern.pop_back();
        if (!pattern.empty())
            AddPattern(pattern);
    }
}

void TLangHyphData::AddPattern(const WideString &pattern)
{
    WideString letters;
    // There is always one value more than letters: one before each letter and one after the last.
    // "a1b2c" gives the letters "abc" and the values 0, 1, 2, 0. Of two digits in a row the later
    // one counts.
    PatternValues values(1, 0);
    for (char16_t c : pattern) {
        if (IsDigit(c)) {
            values.back() = static_cast<uint8_t>(c - u'0');
        } else {
            letters.push_back(c);
            values.push_back(0);
        }
    }
    if (letters.empty())
        return;
    patterns_.push_back(pattern);
    letters_.push_back(letters);
    // A pattern with "?" cannot be found by an exact key, so it is kept apart and does not count
    // towards the longest key.
    if (letters.find(kAnyLetter) != WideString::npos) {
        wildcards_.push_back({letters, values});
        return;
    }
    longestLetters_ = std::max(longestLetters_, letters.size());
    // Patterns with the same letters share one entry holding the highest value at each position:
    // "a1b" and "a2b3" merge to 0, 2, 3. A new entry starts empty, so it is resized before the
    // merge.
    PatternValues &merged = index_[letters];
    merged.resize(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i)
        merged[i] = std::max(merged[i], values[i]);
}

void TLangHyphData::ApplyPatterns(std::u16string_view dotted, std::vector<uint8_t> &values) const
{
    // The values must number one more than the characters of the dotted word, since a pattern that
    // ends at its end also sets the place after it. Taking the maximum makes the order in which
    // patterns are applied irrelevant.
    const auto raise = [&values](size_t at, const PatternValues &by) {
        for (size_t i = 0; i < by.size(); ++i)
            values[at + i] = std::max(values[at + i], by[i]);
    };
    for (size_t at = 0; at < dotted.size(); ++at) {
        // No key is longer than this, so longer pieces need no lookup; the second bound keeps the
        // piece inside the word.
        const size_t longest = std::min(longestLetters_, dotted.size() - at);
        for (size_t length = 1; length <= longest; ++length)
            if (auto found = index_.find(dotted.substr(at, length)); found != index_.end())
                raise(at, found->second);
    }
    for (const Wildcard &wildcard : wildcards_) {
        const std::u16string_view letters = wildcard.Letters;
        if (letters.size() > dotted.size())
            continue;
        // Only "." patterns reach the word's edges.
        size_t first = 1;
        size_t last = dotted.size() - letters.size();
        if (letters.front() == kWordEdge)
            first = last = 0;
        // With a dot at both ends last is already 0, so the loop runs only if the pattern is
        // exactly as long as the dotted word.
        if (letters.back() == kWordEdge)
            first = dotted.size() - letters.size();
        for (size_t at = first; at <= last; ++at)
            if (MatchesAt(dotted, at, letters))
                raise(at, wildcard.Values);
    }
}

const HyphUserWord *TLangHyphData::FindUserWord(std::u16string_view lowered) const
{
    // The search needs the order made by SetUserForms. If a word was given twice, the stable sort
    // there and lower_bound here make the first one count.
    auto found = std::lower_bound(userWords_.begin(), userWords_.end(), lowered,
                                  [](const HyphUserWord &entry, std::u16string_view word) {
                                      return platform::CompareIgnoreCase(entry.Word, word) < 0;
                                  });
    if (found == userWords_.end() || !platform::EqualIgnoreCase(found->Word, lowered))
        return nullptr;
    return &*found;
}

void TLangHyphData::GetHyphenPoints(std::u16string_view word, std::vector<int32_t> &points) const
{
    points.clear();
    const WideString lowered = platform::LowerCaseText(word);
    // A user word settles the matter alone, and the minimums do not apply to it. "com-bi-na-tion"
    // gives 3, 5, 7, and a form without hyphens gives no points, which keeps the word whole.
    if (const HyphUserWord *user = FindUserWord(lowered)) {
        int32_t letters = 0;
        for (char16_t c : user->Form)
            c == kHyphen ? points.push_back(letters) : void(++letters);
        return;
    }
    const int32_t length = static_cast<int32_t>(lowered.size());
    // A case mapping that changes the length would misplace every point.
    if (lowered.size() != word.size() || length < leftMin_ + rightMin_ || patterns_.empty())
        return;
    // The added dots let patterns that start or end with "." match only at the word's edges.
    const WideString dotted = kWordEdge + lowered + kWordEdge;
    std::vector<uint8_t> values(dotted.size() + 1, 0);
    // In ".abcd." the break after two letters is values[3], in front of "c". An odd final value
    // allows a break, an even one forbids it, so a higher even digit overrules a lower odd one.
    ApplyPatterns(dotted, values);
    // values[k] stands in front of dotted[k], so a break after j letters is values[j + 1].
    for (int32_t j = leftMin_; j <= length - rightMin_; ++j)
        if (values[size_t(j) + 1] % 2 == 1)
            points.push_back(j);
}

WideString TLangHyphData::Hyphenated(std::u16string_view word, const std::vector<int32_t> &points)
{
    WideString form;
    size_t next = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        // The points must be in ascending order, as only the next one is compared: "combi" with
        // the point 3 becomes "com-bi". A point at or beyond the word's length adds nothing.
        if (next < points.size() && points[next] == int32_t(i)) {
            form.push_back(kHyphen);
            ++next;
        }
        form.push_back(word[i]);
    }
    return form;
}

void TLangHyphData::SetUserForms(const std::vector<WideString> &forms)
{
    userWords_.clear();
    for (size_t i = 0; i < forms.size(); ++i)
        userWords_.push_back({HyphenFreeWord(forms[i]), forms[i], int32_t(i)});
    // Sorting ignores case just as the lookup does; a different order here would make its binary
    // search miss words.
    std::stable_sort(userWords_.begin(), userWords_.end(), [](const auto &a, const auto &b) {
        return platform::CompareIgnoreCase(a.Word, b.Word) < 0;
    });
}

std::vector<WideString> TLangHyphData::UserForms() const
{
    std::vector<WideString> forms;
    // The forms come back sorted by word, not in the order SetUserForms received them.
    for (const HyphUserWord &entry : userWords_)
        forms.push_back(entry.Form);
    return forms;
}
