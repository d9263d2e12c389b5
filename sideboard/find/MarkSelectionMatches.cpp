/*
 * Collects the other places in one paragraph where the selected text stands, leaving out those
 * that are part of a longer word. It compiles the text as a literal, then calls FindFrom
 * repeatedly with a scope of its own, which keeps the document's search scope and last match
 * untouched. Accepted ranges are added to the caller's fragment.
 */
#include "sideboard/find/MarkSelectionMatches.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "foundation/text/CharClasses.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/KeptFindCompilation.h"
#include "sideboard/find/PatternMatcher.h"

namespace {

// Apostrophe word classes: 0 word characters, 2 as the setting says.
constexpr int kApostrophesAreLetters = 0;
constexpr int kApostrophesAsSet = 2;

bool IsWordChar(char16_t c)
{
    return c != 0 && !IsWordSeparator(c);
}

// Apostrophes are letters while the occurrences are looked for.
class ApostrophesAsLetters
{
public:
    // The destructor restores the set class on every way out, including the early return after a
    // failed compilation.
    explicit ApostrophesAsLetters(bool punctuation) : punctuation_(punctuation)
    {
        SetApostrophesWordClass(kApostrophesAreLetters);
    }
    ~ApostrophesAsLetters() { SetApostrophesWordClass(kApostrophesAsSet, punctuation_); }
    ApostrophesAsLetters(const ApostrophesAsLetters &) = delete;
    ApostrophesAsLetters &operator=(const ApostrophesAsLetters &) = delete;

private:
    bool punctuation_;
};

} // namespace

void MarkSelectionMatches(TDoc &doc, int32_t par, const WideString &text,
                          const TSelectionMatchOptions &options, TCompoundFragment &matches)
{
    if (text.empty() || par < 0 || par >= doc.ParagraphCount())
        return;
    ApostrophesAsLetters apostrophes(options.ApostrophesArePunctuation);
    // A literal: no wildcards, no whole words; the walk below tests the word edges itself.
    if (!CompileFindKept(text, false, false))
        return;
    TCompoundFragment scope;
    scope.SetRange(par, 0, par, doc.ParagraphAt(par)->Length());
    const TOwnSearch own{&scope, options.Exact, false};
    // An edge is tested only where the text itself has a word character: "(a" may follow a letter
    // directly, "a" may not.
    const bool wordAtStart = IsWordChar(text.front());
    const bool wordAtEnd = IsWordChar(text.back());
    TFindWalk walk;
    walk.Idle = true;
    walk.Own = &own;
    TTextPos start{par, 0};
    while (start.Par == par) {
        const TFindResult found = FindFrom(doc, start, walk, nullptr);
        if (!found.Found || found.FoundPart.Start.Par != par)
            break;
        const TTextRange &range = found.FoundPart;
        const bool joinedBefore = wordAtStart && range.Start.Offset > 0 &&
                                  IsWordChar(SearchCharAt(doc, {par, range.Start.Offset - 1}));
        const bool joinedAfter = wordAtEnd && IsWordChar(SearchCharAt(doc, range.End));
        if (!joinedBefore && !joinedAfter) {
            AddFoundRange(matches, range);
            start = range.End;
        } else {
            // A rejected match is passed by one character only, since a good one may overlap it.
            // For "cat" in "concat cat", the match at 3 is joined to "n", the search resumes at 4
            // and accepts the one at 7.
            start = {par, range.Start.Offset + 1};
        }
    }
    ClearCachedParagraph();
}
