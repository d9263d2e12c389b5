#include "proofing/InteractiveSpellcheck.h"

#include "document/DocSelection.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "proofing/SpellWordReplacement.h"
#include "proofing/TSpellcheckManager.h"

#include <QString>

#include <algorithm>

namespace {

// The checked span: the selection, else from the caret to the end of its story.
TTextRange CheckedSpan(TDoc &doc)
{
    TTextRange span;
    const TCompoundFragment &selection = doc.Selection();
    if (!IsFragmentEmpty(&selection)) {
        span.Start = selection.GetRange(0)->Start;
        span.End = selection.GetRange(selection.Count() - 1)->End;
        return span;
    }
    const int32_t last = doc.StoryLastPar(doc.StoryOfPar(doc.Caret.Par));
    span.Start = doc.Caret;
    SetPos(last, doc.ParagraphAt(last)->Length(), span.End);
    return span;
}

// Where the doubled word's first copy starts: before the blanks and the word before it.
int32_t DoubledStart(const WideString &text, const SpellWord &word)
{
    int32_t start = word.Start;
    while (start > 0 && text[static_cast<size_t>(start - 1)] == u' ')
        --start;
    return std::max(start - word.Length, 0);
}

class SpellcheckRun
{
public:
    SpellcheckRun(TDoc &doc, TSpellcheckManager &manager, InteractiveSpellcheckUi &ui)
        : doc_(doc), manager_(manager), ui_(ui)
    {
    }

    InteractiveSpellcheckResult Run()
    {
        const TTextRange span = CheckedSpan(doc_);
        for (int32_t par = span.Start.Par; par <= span.End.Par && !result_.Stopped; ++par) {
            const int32_t from = par == span.Start.Par ? span.Start.Offset : 0;
            const int32_t end =
                par == span.End.Par ? span.End.Offset : doc_.ParagraphAt(par)->Length();
            CheckParagraph(par, from, end);
        }
        for (const auto &checker : manager_.Spellcheckers())
            checker->ClearChangeList();
        return result_;
    }

private:
    void CheckParagraph(int32_t par, int32_t from, int32_t end)
    {
        // The search starts at the word before from (for doubled words); a word handled
        // already ends there and is passed over.
        int32_t handled = -1;
        while (!result_.Stopped) {
            const SpellParagraph text = ReadSpellParagraph(*doc_.ParagraphAt(par));
            const SpellWord word =
                manager_.FindProblem(text, from, SpellProblem::Misspelling, handled);
            if (word.Length == 0 || word.Start >= end)
                return;
            from = handled = Answer(par, text, word);
        }
    }

    // Asks about the word and carries out the answer; where the check goes on.
    int32_t Answer(int32_t par, const SpellParagraph &text, const SpellWord &word)
    {
        const int32_t after = word.Start + word.Length;
        CaretWordState state = manager_.CheckWordAtCaret(text, word.Start);
        if (!state.Misspelled || state.Checker == nullptr)
            return after;
        DocSelection(doc_).SelectInPar(par, word.Start, word.Length, 0);
        WideString replacement;
        std::vector<WideString> listed;
        TSpellAnswer answer = kSpellChange;
        if (state.Checker->CheckWord(word.Text, false, &listed) == kWordOnChangeList &&
            !listed.empty()) {
            replacement = listed.front();
        } else {
            SpellingProblem problem{word.Text, state.Doubled, state.Suggestions,
                                    state.Suggestions.empty() ? word.Text
                                                              : state.Suggestions.front()};
            if (state.Doubled)
                problem.Proposed = word.Text;
            answer = ui_.AskWord(*state.Checker, problem, replacement);
        }
        if (answer == kSpellStop) {
            result_.Stopped = true;
            return after;
        }
        if (answer != kSpellChange)
            return after;
        const int32_t start = state.Doubled ? DoubledStart(text.Text, word) : word.Start;
        ReplaceSpellWord(doc_, par, start, after - start, replacement);
        ++result_.Changes;
        return start + static_cast<int32_t>(replacement.size());
    }

    TDoc &doc_;
    TSpellcheckManager &manager_;
    InteractiveSpellcheckUi &ui_;
    InteractiveSpellcheckResult result_;
};

} // namespace

InteractiveSpellcheckResult RunInteractiveSpellcheck(TDoc &doc, TSpellcheckManager &manager,
                                                     InteractiveSpellcheckUi &ui)
{
    const TTextPos caret = doc.Caret;
    const InteractiveSpellcheckResult result = SpellcheckRun(doc, manager, ui).Run();
    if (!result.Stopped) {
        DocSelection(doc).SelectInPar(caret.Par, caret.Offset, 0, 0);
        ui.Tell(u"Spellchecking complete.\r" + QString::number(result.Changes).toStdU16String() +
                u" change(s) made.");
    }
    return result;
}
