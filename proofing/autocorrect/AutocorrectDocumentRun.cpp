/*
 * Runs the AutoCorrect rules over the selected paragraphs, or over the whole story from the
 * caret's paragraph on, and asks about the changes they make. Each rule is first carried out as a
 * real operation; a new undo entry shows that it changed something, and a declined change is
 * undone again. The walk goes through each paragraph twice, with different rules each time.
 * Remembered answers spare repeated questions: those for a rule last for one run, those for a
 * replaced text are kept with the language's options. The question and its label read the report
 * of the latest rule, so they must come before the next rule runs.
 */
#include "proofing/autocorrect/AutocorrectDocumentRun.h"

#include "document/OperationDispatcher.h"
#include "document/OperationProgress.h"
#include "document/PassStateFlags.h"
#include "document/PlainTextStack.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "document/view/CollapsedHeadings.h"
#include "document/words/WordUnits.h"
#include "embedded/UITextIds.h"
#include "files/SaveStateFlags.h"
#include "foundation/LongOperation.h"
#include "foundation/languages/LanguageOptionSets.h"
#include "foundation/text/CharClasses.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectOperations.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <array>
#include <vector>

namespace {

// Bit n stands for rule n, as WalkParagraph tests them: 0xF70F holds rules 0 to 3, 8 to 10 and 12
// to 15.
constexpr TAutocorrectRuleSet kWordRules = 0xF70F;
constexpr TAutocorrectRuleSet kAfterSeparatorRules = 0x0001;
constexpr TAutocorrectRuleSet kParagraphEndRules = 0x0201;
constexpr TAutocorrectRuleSet kAddressRule = 0x0400;
// Rules 4 to 7, 11 and 16, which are those that kWordRules leaves out, so no rule runs in both
// passes.
constexpr TAutocorrectRuleSet kSecondPassRules = 0x108F0;

// The caret line of a change asked about comes to the middle of the window.
constexpr int32_t kScrollCaretToMiddle = 1;

// The fixed descriptions by rule (0: none).
constexpr int32_t kRuleTexts[acRuleCount] = {0,
                                             kTextCorrectTwoInitialCapitals,
                                             kTextCorrectAccidentalUseOfCapsLock,
                                             kTextCapitalizeFirstLetterOfSentence,
                                             0,
                                             kTextRemoveSpareSpacesOrTabs,
                                             kTextAddMissingSpaces,
                                             kTextReplaceOrdinarySpaceWithNonbreakingSpace,
                                             kTextFormatOrdinalsWithSuperscript,
                                             kTextFormatFractionWithSuperSubscript,
                                             kTextFormatHyperlink,
                                             kTextReplaceManualBulletingOrNumberingWith,
                                             0,
                                             0,
                                             0,
                                             0,
                                             kTextReplaceHyphensWithHorizontalLine};

// Both apostrophes count as part of the word whatever IsWordSeparator says, so "don't" is walked
// as one word.
bool IsWordChar(char16_t ch)
{
    return ch == u'\'' || ch == u'\u2019' || !IsWordSeparator(ch);
}

WideString PlainOf(TDoc &doc, int32_t par)
{
    ScopedPlainText text(*doc.ParagraphAt(par));
    // The text is copied, so it stays usable after the scoped plain text ends, but it does not
    // follow later changes to the paragraph.
    return WideString(text.Text(), static_cast<size_t>(doc.ParagraphAt(par)->Length()));
}

// The paragraphs to visit, in order.
std::vector<int32_t> ParagraphsToVisit(TDoc &doc)
{
    std::vector<int32_t> pars;
    if (HasSelection(doc)) {
        const TCompoundFragment &selection = doc.Selection();
        for (int32_t i = 0; i < selection.Count(); ++i) {
            const TTextRange &range = *selection.GetRange(i);
            for (int32_t par = range.Start.Par; par <= range.End.Par; ++par)
                if (pars.empty() || pars.back() < par)
                    pars.push_back(par);
        }
        return pars;
    }
    // Without a selection the walk wraps round the story: with paragraphs 0 to 4 and the caret in
    // 2, the order is 2, 3, 4, 0, 1. Paragraphs hidden under collapsed headings are left out.
    const TStoryPart story = doc.StoryOfPar(doc.Caret.Par);
    const int32_t first = doc.StoryFirstPar(story), last = doc.StoryLastPar(story);
    CollapsedHeadings hidden(doc);
    for (int32_t par = doc.Caret.Par; par <= last; ++par)
        if (!hidden.IsParHidden(par))
            pars.push_back(par);
    for (int32_t par = first; par < doc.Caret.Par; ++par)
        if (!hidden.IsParHidden(par))
            pars.push_back(par);
    return pars;
}

class DocumentRun
{
public:
    DocumentRun(TDoc &doc, AutocorrectQuestions &questions) : doc_(doc), questions_(questions) {}

    std::optional<int32_t> Run()
    {
        // Cleared before and after the run, so an answer for all of a rule never carries over to
        // the next run.
        AutocorrectRunDecisions().fill(0);
        const std::vector<int32_t> pars = ParagraphsToVisit(doc_);
        if (!pars.empty())
            doc_.Caret = {pars.front(), 0};
        doc_.SetStateFlag(sfBackgroundPass, true);
        OperationProgress &meter = GetOperationProgress();
        meter.BeginProgress(static_cast<int32_t>(pars.size()), kTextPerforming,
                            OperationNameText(onAutoCorrect));
        {
            // No safe copy of a half-corrected text, no spelling recheck after each change.
            StateFlagScope flags(doc_, {sfSaving, sfSpellingHooksSuspended});
            LongOperationScope busy;
            for (size_t i = 0; i < pars.size() && !stopped_; ++i) {
                meter.SetProgress(static_cast<int32_t>(i));
                WalkParagraph(pars[i]);
                stopped_ = stopped_ || (asked_ && questions_.CancelPressed());
            }
            if (!stopped_)
                meter.SetProgress(static_cast<int32_t>(pars.size()));
            meter.EndProgress();
        }
        AutocorrectRunDecisions().fill(0);
        // Asked for after the block above has closed, so the spelling hooks are no longer
        // suspended and one recheck makes up for those held back.
        doc_.ScheduleSpellRecheck();
        doc_.SetStateFlag(sfBackgroundPass, false);
        // Cancelling gives no count, yet the changes accepted before it stay in the document.
        if (stopped_)
            return std::nullopt;
        return accepted_;
    }

private:
    // The end of the word or address at offset; offset itself when none starts there.
    int32_t WordEnd(int32_t par, int32_t offset, const WideString &text)
    {
        WordUnits words(doc_, nullptr);
        // Addresses are tried first, because the separators inside them would otherwise end the
        // word early.
        const TTextRun link = words.GetLinkTokenAt({par, offset});
        if (link.Length > 0 && link.Offset <= offset)
            return link.Offset + link.Length;
        int32_t end = offset;
        // The last position is never passed, so for a text of 12 characters the result is at most
        // 11.
        while (end + 1 < static_cast<int32_t>(text.size()) && IsWordChar(text[end]))
            ++end;
        return end;
    }

    TAutocorrectRuleSet FirstPassRules(int32_t par, int32_t offset, const WideString &text)
    {
        // The offset normally lies just behind the separator that follows a word: in "Hello world"
        // it is 6, and offset - 2 is the "o" that ends "Hello". A separator there means no word
        // has just ended, so only a few rules apply.
        if (offset < 2 || !IsWordSeparator(text[offset - 2]))
            return offset < 2 ? kAfterSeparatorRules : kWordRules;
        TAutocorrectRuleSet rules = offset == static_cast<int32_t>(text.size()) - 1
                                        ? kParagraphEndRules
                                        : kAfterSeparatorRules;
        WordUnits words(doc_, nullptr);
        // An address may itself end in a separator, such as a slash; the address rule still has to
        // see it.
        if (words.GetLinkTokenAt({par, offset - 2}).Length > 0)
            rules |= kAddressRule;
        return rules;
    }

    // The second pass reads the text afresh and starts again from the first word, so its rules
    // work on what the first pass left.
    void WalkParagraph(int32_t par)
    {
        for (int pass = 1; pass <= 2 && !stopped_; ++pass) {
            WideString text = PlainOf(doc_, par);
            // Starts behind the first word and its separator, or at the last position when the
            // paragraph is shorter than that.
            int32_t offset = std::min(WordEnd(par, 0, text) + 1, Length(text) - 1);
            while (offset < Length(text) && !stopped_) {
                const TAutocorrectRuleSet rules =
                    pass == 2 ? kSecondPassRules : FirstPassRules(par, offset, text);
                changed_ = false;
                for (int32_t rule = 0; rule < acRuleCount && !stopped_; ++rule)
                    if (rules & (1u << rule))
                        offset = RunRule(par, offset, rule);
                // The rules change the document, not this copy; with the old text the next step
                // would be measured on stale characters.
                if (changed_)
                    text = PlainOf(doc_, par);
                offset = Advance(par, offset, text);
            }
        }
    }

    static int32_t Length(const WideString &text) { return static_cast<int32_t>(text.size()); }

    int32_t Advance(int32_t par, int32_t offset, const WideString &text)
    {
        const int32_t length = Length(text);
        // From the last position this steps past the end, which finishes the loop in
        // WalkParagraph.
        if (offset >= length - 1)
            return offset + 1;
        WordUnits words(doc_, nullptr);
        // Separators are passed one at a time, unless a file name starts there, which is taken
        // further down. The second test keeps an apostrophe from being treated as a separator.
        if (IsWordSeparator(text[offset]) && !IsWordChar(text[offset]) &&
            words.GetFileNameTokenAt({par, offset}).Length == 0)
            return offset + 1;
        // At least one character forward, or a place where no word starts would hold the walk for
        // ever. The separator behind the word is passed too: for "Hello world" plus a final mark,
        // offset 6 leads to 11, the last position.
        const int32_t end = std::max(WordEnd(par, offset, text), offset + 1);
        return end >= length - 1 ? end : end + 1;
    }

    // Runs one rule at (par, offset); the offset to go on from.
    int32_t RunRule(int32_t par, int32_t offset, int32_t rule)
    {
        const TOperation *before = doc_.History().UndoEntry();
        // The id is copied before the rule runs, because the comparison afterwards must not depend
        // on the old entry still being there.
        const uint32_t beforeId = before ? before->Id : 0;
        TTextPos pos{par, offset};
        const int32_t language = LanguageAt(doc_, pos);
        Perform(doc_, TAutoCorrectAtPositionRequest{&pos, static_cast<uint8_t>(rule)});
        TOperation *made = doc_.History().UndoEntry();
        // No new undo entry means the rule found nothing to do, so there is nothing to ask.
        if (made == nullptr || (before && made->Id == beforeId))
            return offset;
        changed_ = true;
        const TAutocorrectAt_Report &report = AutocorrectReport();
        switch (Decide(rule, language)) {
        case aaAccept:
        case aaAcceptAll:
        case aaAutoCorrectAll:
            // The first accepted change stays unflagged and each later one is chained, so the
            // whole run forms one chain.
            if (++accepted_ > 1)
                made->Flags |= ofChained;
            // Goes on from the position handed to the operation, one further when a space was
            // added before it.
            return pos.Offset + (rule == acAddSpaces && report.SpaceBefore ? 1 : 0);
        case aaCancel:
            TakeBack();
            stopped_ = true;
            return offset;
        default:
            TakeBack();
            // The text is as it was, so the old offset holds again. After declined space removal
            // the walk goes on at the end of the run of spaces, so the same run is not offered
            // again.
            return rule == acRemoveSpaces ? report.SpacesTo : offset;
        }
    }

    // Must run while the rule's own entry is still the newest. Dropping the redo entry keeps a
    // declined change from being brought back by Redo.
    void TakeBack()
    {
        Undo(doc_, true);
        DiscardRedoEntries(doc_);
    }

    // Called with the change already in the document, so the user sees its result while being
    // asked. The order is: a remembered answer, then "AutoCorrect all", then the question.
    TAutocorrectAnswer Decide(int32_t rule, int32_t language)
    {
        std::array<uint8_t, acRuleCount> &decisions = AutocorrectRunDecisions();
        const TAutocorrectAt_Report &report = AutocorrectReport();
        // A reference, so answers stored below land in the language's options and outlast the run.
        auto &answers = GetAutocorrectManager().GetLangOptions(language).Answers;
        const auto stored = rule == acReplaceText ? answers.find(report.TypedKey) : answers.end();
        const bool known = rule == acReplaceText ? stored != answers.end() : decisions[rule] != 0;
        // An answer for all of the rule (or the text) outranks "AutoCorrect all".
        if (known) {
            // For a rule, 0 means not answered, 1 yes and any other value no; kAnswerAcceptAll
            // must therefore be 1 and kAnswerRejectAll must not be 0.
            const bool yes =
                rule == acReplaceText ? stored->second == kAnswerAcceptAll : decisions[rule] == 1;
            return yes ? aaAccept : aaReject;
        }
        if (acceptEverything_)
            return aaAccept;
        if (HasPostEditLayout())
            GetPostEditLayout().ScrollCaretIntoView(doc_, kScrollCaretToMiddle);
        // Lets Run check for a cancel between paragraphs from now on.
        asked_ = true;
        const TAutocorrectAnswer answer =
            questions_.Ask(doc_, AutocorrectChangeLabel(rule, language), report.Word, language);
        if (answer == aaAcceptAll || answer == aaRejectAll) {
            const int32_t value = answer == aaAcceptAll ? kAnswerAcceptAll : kAnswerRejectAll;
            if (rule == acReplaceText)
                answers[report.TypedKey] = value;
            else
                decisions[rule] = static_cast<uint8_t>(value);
        } else if (answer == aaAutoCorrectAll) {
            acceptEverything_ = true;
        }
        return answer;
    }

    TDoc &doc_;
    AutocorrectQuestions &questions_;
    int32_t accepted_ = 0;
    bool stopped_ = false, acceptEverything_ = false;
    bool asked_ = false;   // the pop-up has shown, so it can be cancelled between paragraphs
    bool changed_ = false; // a rule changed the paragraph (its text is read again)
};

} // namespace

std::optional<int32_t> AutoCorrectDocument(TDoc &doc, AutocorrectQuestions &questions)
{
    return DocumentRun(doc, questions).Run();
}

// Valid only right after the rule has run, as it describes the current report. A rule without a
// description gives an empty label.
WideString AutocorrectChangeLabel(int32_t rule, int32_t language)
{
    const TAutocorrectAt_Report &report = AutocorrectReport();
    AnsiString text;
    if (rule == acReplaceText && report.SuperStart >= 0) {
        text = GetUIText(kTextSuperscriptTheAbbreviatedPart);
    } else if (rule == acReplaceText) {
        WideString replacement = report.RawReplacement;
        // Nonbreaking spaces are shown as degree signs, since they could not be told from ordinary
        // ones; only this copy is altered.
        for (char16_t &ch : replacement)
            if (ch == u'\u00A0')
                ch = u'\u00B0';
        text = FormatUIText(kTextReplaceWith, {platform::WideToUtf8(report.TypedKey),
                                               platform::WideToUtf8(replacement)});
    } else if (rule == acSmartQuotes && report.TypedQuote != u'"') {
        text = FormatUIText(kTextReplaceStraightWithCurly,
                            {platform::WideToUtf8(WideString(1, report.NewQuote))});
    } else if (rule == acSmartQuotes) {
        const int32_t style = GetAutocorrectManager().GetLangOptions(language).Quotes;
        // The quote style names follow one another, "curly" first.
        text = FormatUIText(kTextReplaceStraightQuoteWithQuote, {GetUIText(kTextCurly + style)});
    } else if (rule >= acLanguageRule1 && rule <= acLanguageRule3) {
        const int32_t set = GetAutocorrectManager().GetLangOptions(language).LanguageOptionSet;
        // A negative set means the language has no options of its own: the empty span then fails
        // the size test and the label stays empty.
        const auto names = set >= 0 ? LanguageOptionSets()[static_cast<size_t>(set)].Options
                                    : std::span<const std::string_view>{};
        const auto n = static_cast<size_t>(rule - acLanguageRule1);
        if (n < names.size())
            text = AnsiString(names[n]);
    } else if (kRuleTexts[rule] != 0) {
        text = GetUIText(kRuleTexts[rule]);
    }
    return platform::Utf8ToWide(text);
}
