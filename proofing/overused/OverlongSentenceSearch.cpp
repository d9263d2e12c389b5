/*
 * Walks from sentence to sentence through the main text, in either direction, until one has enough
 * words. FindOverlongSentence asks WordUnits for the sentence at a position, counts it with
 * WordsIn, and lets Beyond choose the next position. Where that position yields no new sentence,
 * Step moves on by single characters. The sentence at the start position is only the point of
 * departure and is not counted.
 */
#include "proofing/overused/OverlongSentenceSearch.h"

#include "document/DocumentStatistics.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "document/words/WordUnits.h"

#include <memory>

namespace {

int32_t WordsIn(TDoc &doc, const TTextRange &sentence)
{
    std::unique_ptr<TCompoundFragment> fragment = FragmentFromRange(sentence);
    TDocStatistics statistics;
    {
        // The flag is set only while the statistics are computed; the inner block ends it before
        // the fragment is released.
        StateFlagScope wordsOnly(doc, {sfCountWordsOnly});
        ComputeFragmentStatistics(doc, *fragment, false, statistics);
    }
    ReleaseFragment(std::move(fragment));
    return statistics.Words;
}

// The position where the next sentence that way begins to be looked for; nothing at the
// main text's ends.
std::optional<TTextPos> Beyond(TDoc &doc, const TTextRange &sentence, bool forward)
{
    if (forward) {
        const TPar &par = *doc.ParagraphAt(sentence.End.Par);
        // In a paragraph of length 20 a sentence ending at 12 continues at 12, but one ending at
        // 19 or later continues at offset 0 of the next paragraph.
        if (sentence.End.Offset < par.Length() - 1)
            return sentence.End;
        if (sentence.End.Par + 1 >= doc.MainCount())
            return std::nullopt;
        return TTextPos{sentence.End.Par + 1, 0};
    }
    if (sentence.Start.Offset > 0)
        return TTextPos{sentence.Start.Par, sentence.Start.Offset - 1};
    if (sentence.Start.Par == 0)
        return std::nullopt;
    // The previous paragraph is entered at its last character; the lower bound of 0 covers an
    // empty one.
    const int32_t par = sentence.Start.Par - 1;
    return TTextPos{par, std::max(0, doc.ParagraphAt(par)->Length() - 1)};
}

// One character on that way, across paragraph ends; nothing at the main text's ends.
std::optional<TTextPos> Step(TDoc &doc, const TTextPos &at, bool forward)
{
    // Treats the character at the position as a sentence of length one, so Beyond's paragraph and
    // end rules apply unchanged.
    return Beyond(doc, {at, {at.Par, at.Offset + 1}}, forward);
}

// The sentence lies beyond at that way (so the walk moves on).
bool LiesBeyond(const TTextRange &sentence, const TTextPos &at, bool forward)
{
    return forward ? ComparePos(sentence.End, at) > 0 : ComparePos(sentence.Start, at) <= 0;
}

} // namespace

std::optional<TOverlongSentence> FindOverlongSentence(TDoc &doc, const TTextPos &from, bool forward,
                                                      int32_t minWords)
{
    if (from.Par < 0 || from.Par >= doc.MainCount())
        return std::nullopt;
    WordUnits units(doc, nullptr);
    TTextRange current = units.GetSentenceAt(from);
    for (std::optional<TTextPos> at = Beyond(doc, current, forward); at;) {
        const TTextRange next = units.GetSentenceAt(*at);
        // Without this test a position that still resolves to the current sentence, or to one
        // behind it, would be counted again or turn the walk back.
        const bool moved = !PosEqual(next.Start, current.Start) && LiesBeyond(next, *at, forward);
        if (!moved || PosEqual(next.Start, next.End)) {
            at = Step(doc, *at, forward);
            continue;
        }
        current = next;
        const int32_t words = WordsIn(doc, current);
        if (words >= minWords)
            return TOverlongSentence{current, words};
        at = Beyond(doc, current, forward);
    }
    return std::nullopt;
}
