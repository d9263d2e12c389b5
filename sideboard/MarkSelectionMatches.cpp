/*
 * Finds the other places in one paragraph where a selected text occurs and appends them to the
 * caller's fragment. It borrows the shared search engine: settings, scope and word classes are
 * changed for the walk and restored by SavedSearchContext on return. Matches that are only part of
 * a longer word are left out.
 */
#include "sideboard/MarkSelectionMatches.h"

#include "document/CharClasses.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/DocSearchStates.h"
#include "sideboard/FindEngine.h"
#include "sideboard/PatternMatcher.h"
#include "sideboard/SearchSettings.h"
#include "sideboard/TToken.h"

#include <utility>

namespace {

// Apostrophe word classes: 0 word characters, 2 as the setting says.
constexpr int kApostrophesAreLetters = 0;
constexpr int kApostrophesAsSet = 2;

bool IsWordChar(char16_t c)
{
    return c != 0 && !IsWordSeparator(c);
}

// The settings, the scope and the word classes of a search, put back on every way out.
class SavedSearchContext
{
public:
    // The members are initialized in declaration order, so state_ has to stay declared before
    // mode_ and scope_, which read through it. The scope is cloned because the search overwrites
    // the original fragment in place.
    SavedSearchContext(TDoc &doc, const TSelectionMatchOptions &options)
        : settings_(SearchSettings()), state_(SearchStateOf(doc)),
          mode_(state_.ScopeMode), scope_(CloneFragment(*state_.ScopeFragment)),
          punctuation_(options.ApostrophesArePunctuation)
    {
        SetApostrophesWordClass(kApostrophesAreLetters);
    }
    ~SavedSearchContext()
    {
        SetApostrophesWordClass(kApostrophesAsSet, punctuation_);
        SearchSettings() = std::move(settings_);
        state_.ScopeMode = mode_;
        state_.ScopeFragment->Assign(*scope_);
        ClearCachedParagraph();
    }
    SavedSearchContext(const SavedSearchContext &) = delete;
    SavedSearchContext &operator=(const SavedSearchContext &) = delete;

private:
    TSearchSettings settings_;
    TDocSearchState &state_;
    uint8_t mode_;
    std::unique_ptr<TCompoundFragment> scope_;
    bool punctuation_;
};

} // namespace

void MarkSelectionMatches(TDoc &doc, int32_t par, const WideString &text,
                          const TSelectionMatchOptions &options, TCompoundFragment &matches)
{
    if (text.empty() || par < 0 || par >= doc.ParagraphCount())
        return;
    // Has to exist before the first setting is changed; its destructor also covers the early
    // return when the text does not compile.
    SavedSearchContext saved(doc, options);
    TSearchSettings &settings = SearchSettings();
    settings.Options = options.Exact ? kFindExactMatch : 0;
    settings.FindFormatOn = false;
    settings.FindFormat.Clear();
    int32_t pos = 1;
    if (!FindTokens().Find.Compile(text, pos, false, kCompileFind, 0))
        return;
    TDocSearchState &state = SearchStateOf(doc);
    state.ScopeMode = smSelection;
    const int32_t length = doc.ParagraphAt(par)->Length();
    state.ScopeFragment->SetRange(par, 0, par, length);
    // An end of the text that is not a word character needs no boundary check: "(a" may follow a
    // letter directly.
    const bool wordAtStart = IsWordChar(text.front());
    const bool wordAtEnd = IsWordChar(text.back());
    TFindWalk walk;
    walk.Idle = true;
    TTextPos start{par, 0};
    while (start.Par == par) {
        const TFindResult found = FindFrom(doc, start, walk, nullptr);
        if (!found.Found || found.FoundPart.Start.Par != par)
            break;
        const TTextRange &range = found.FoundPart;
        // Searching "cat" in "concat cat" finds offset 3 first, where the "n" before it rejects
        // the match; the one at 7 follows a space and is kept.
        const bool joinedBefore =
            wordAtStart && range.Start.Offset > 0 &&
            IsWordChar(SearchCharAt(doc, {par, range.Start.Offset - 1}));
        const bool joinedAfter = wordAtEnd && IsWordChar(SearchCharAt(doc, range.End));
        if (!joinedBefore && !joinedAfter) {
            // An empty fragment has its range set; otherwise the match goes after the last range,
            // so ranges already passed in are kept.
            if (IsFragmentEmpty(&matches))
                matches.SetRange(range.Start.Par, range.Start.Offset, range.End.Par,
                                 range.End.Offset);
            else
                matches.InsertRange(matches.Count(), range);
            start = range.End;
        } else {
            // Moves on by one character only, since a valid match may overlap the rejected one.
            start = {par, range.Start.Offset + 1};
        }
    }
}
