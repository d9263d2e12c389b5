/*
 * Looks up one word in the thesaurus dialog and writes the chosen word over it. The run to replace
 * comes from the selection when there is one, else from the caret; a selection that does not fit
 * is not replaced by the caret's word. Position and length are fixed before the dialog opens and
 * used again for the replacement.
 */
#include "app/commands/tools/ThesaurusCommand.h"

#include "app/dialogs/ThesaurusDialog.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "proofing/SpellParagraph.h"
#include "proofing/SpellWordReplacement.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/thesaurus/ThesaurusWord.h"

namespace {

// Longer selections and words are not looked up.
constexpr int32_t kMaxThesaurusWord = 63;

// The word to look up: one paragraph's run.
struct WordRun
{
    // -1 stands for no word: the finders return an empty WordRun, and the command tests this
    // field.
    int32_t Par = -1;
    int32_t Offset = 0;
    int32_t Length = 0;
    int32_t Language = 0;
};

bool AtWordBoundary(const SpellParagraph &text, int32_t at)
{
    const int32_t size = int32_t(text.Text.size());
    // The ends of the text are boundaries; inside it, one character beside the position that is
    // not part of a word is enough. In "big cat" 3 and 4 are boundaries, 5 is not.
    return at <= 0 || at >= size || !IsSpellWordChar(text.Text[size_t(at) - 1]) ||
           !IsSpellWordChar(text.Text[size_t(at)]);
}

// A single selected range within one paragraph that starts and ends on word boundaries.
WordRun SelectedWord(TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (selection.Count() != 1)
        return {};
    const TTextRange &range = *selection.Active();
    // A selection may run backwards, so its ends are put in order before the length is taken.
    const bool forward = ComparePos(range.Start, range.End) < 0;
    const TTextPos start = forward ? range.Start : range.End;
    const TTextPos end = forward ? range.End : range.Start;
    const int32_t length = end.Offset - start.Offset;
    // Offsets of different paragraphs cannot be subtracted meaningfully, so the length counts only
    // when both ends share one.
    if (start.Par != end.Par || length < 1 || length > kMaxThesaurusWord)
        return {};
    const SpellParagraph text = ReadSpellParagraph(*doc.ParagraphAt(start.Par));
    if (!AtWordBoundary(text, start.Offset) || !AtWordBoundary(text, end.Offset))
        return {};
    return {start.Par, start.Offset, length, text.Languages[size_t(start.Offset)]};
}

WordRun WordAtCaret(TDoc &doc)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr || doc.Caret.Par < 0 || doc.Caret.Par >= doc.ParagraphCount())
        return {};
    const SpellWord word =
        manager->GetWordAt(ReadSpellParagraph(*doc.ParagraphAt(doc.Caret.Par)), doc.Caret.Offset);
    if (word.Length < 1 || word.Length > kMaxThesaurusWord)
        return {};
    return {doc.Caret.Par, word.Start, word.Length, word.Language};
}

} // namespace

void ThesaurusCommand(TDoc &doc)
{
    const WordRun run = IsFragmentEmpty(&doc.Selection()) ? WordAtCaret(doc) : SelectedWord(doc);
    if (run.Par < 0)
        return;
    const WideString original = ReadSpellParagraph(*doc.ParagraphAt(run.Par))
                                    .Text.substr(size_t(run.Offset), size_t(run.Length));
    const ThesaurusWord word = PrepareThesaurusWord(original);
    const WideString replacement = ShowThesaurusDialog(word.Lookup, run.Language);
    // An empty answer means that no word was chosen, and the document stays unchanged.
    if (replacement.empty())
        return;
    // The lookup form can differ from the text in the document, so the chosen word is first fitted
    // to the original.
    ReplaceSpellWord(doc, run.Par, run.Offset, run.Length,
                     MatchThesaurusReplacement(word, original, replacement));
}
