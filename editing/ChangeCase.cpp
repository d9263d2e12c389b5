/*
 * Rewrites the case of text, or carries it from one keyboard layout to another. ChangeCase settles
 * the layouts if they are needed, widens an empty range to a word or sentence, and goes through
 * each range paragraph by paragraph. For each part, ConvertParagraphPart lists the text offsets,
 * converts the units against a plain copy of the paragraph and runs one replace operation if
 * something changed. Each unit yields exactly one unit, so the offsets of later ranges stay valid.
 */
#include "editing/ChangeCase.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/PlainTextStack.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TextUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "document/words/WordUnits.h"
#include "editing/CharFormatOperations.h"
#include "editing/OperationFragment.h"
#include "foundation/languages/TLayoutManager.h"
#include "foundation/text/CharClasses.h"
#include "platform/ServiceSlotListing.h"
#include "platform/TextCase.h"
#include "platform/keyboard/KeyboardLayouts.h"

#include <QChar>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The slot is constructed with this object, so it must be defined before the slot.
KeyboardLayoutServices gNoLayoutServices;
ServiceSlot<KeyboardLayoutServices> gLayoutServicesSlot =
    ServiceSlot<KeyboardLayoutServices>::Optional("KeyboardLayoutServices", gNoLayoutServices);

char16_t UnitInCase(char16_t c, TChangeCaseKind kind)
{
    // The mapping keeps the length, so front() is valid. A surrogate half has no mapping by
    // itself, so sentence and heading case leave characters that need a pair unchanged.
    return MapTextCase(std::u16string_view(&c, 1), kind).front();
}

// The offsets of the paragraph's text units in [start, end): codes, also those that take a
// character position, are left out.
std::vector<int32_t> TextUnitOffsets(const TPar &par, int32_t start, int32_t end)
{
    std::vector<int32_t> offsets;
    const TMemory &text = par.Text();
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (offset < end && NextTextItem(text, pos, item)) {
        if (item.IsCode) {
            // A code that takes a character position moves the offset on without being listed;
            // other codes do not count. For "ab", such a code and "cd", the offsets are 0, 1, 3
            // and 4.
            offset += IsCharCode(item.Code) ? 1 : 0;
            continue;
        }
        // Item positions are in bytes and a unit takes two, hence the step of 2 for each offset.
        for (int32_t b = item.Pos; b < item.Pos + item.Bytes && offset < end; b += 2, ++offset)
            if (offset >= start)
                offsets.push_back(offset);
    }
    return offsets;
}

struct Span
{
    int32_t Start = 0;
    int32_t End = 0; // exclusive
    bool HasLower = false;
    bool Contains(int32_t offset) const { return offset >= Start && offset < End; }
};

// Converts the text units of one paragraph's part, character by character; sentence and
// heading case look at the sentence and the word around each character.
class ParagraphCaseConversion
{
public:
    ParagraphCaseConversion(TDoc &doc, int32_t par, int32_t start, int32_t end)
        : doc_(doc), par_(par), start_(start), end_(end)
    {
        const TPar &p = *doc.ParagraphAt(par);
        ScopedPlainText plain(p);
        // The text is copied so that it outlives the scope. Its indexes are paragraph offsets, and
        // it keeps the original case while the units are converted.
        plain_.assign(plain.Text(), static_cast<size_t>(p.Length()));
    }

    WideString UnitsAt(const std::vector<int32_t> &offsets) const
    {
        WideString units;
        for (int32_t offset : offsets)
            units.push_back(plain_[static_cast<size_t>(offset)]);
        return units;
    }

    // units: those at offsets.
    WideString Convert(const std::vector<int32_t> &offsets, WideString units, TChangeCaseKind kind,
                       int32_t source, int32_t target)
    {
        if (kind == ccKeyboardLayout) {
            for (char16_t &c : units)
                c = GetLayoutManager().CharInLayout(c, source, target);
            return units;
        }
        if (kind != ccSentence && kind != ccHeading)
            return MapTextCase(units, kind);
        // The offsets must rise: InSentenceCase carries firstLetter_ and capitalised_ from one
        // character to the next.
        for (size_t i = 0; i < offsets.size(); ++i)
            units[i] = kind == ccSentence ? InSentenceCase(offsets[i]) : InHeadingCase(offsets[i]);
        return units;
    }

private:
    bool HasLower(int32_t start, int32_t end) const
    {
        return HasLowerCaseLetter(std::u16string_view(plain_).substr(
            static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }

    void FindSentence(int32_t offset)
    {
        // The sentence is looked up again only when an offset leaves it, which also keeps the
        // capital-letter state alive within it.
        if (sentence_.Contains(offset))
            return;
        TTextPos pos;
        SetPos(par_, offset, pos);
        const TTextRange found = WordUnits(doc_, nullptr).GetSentenceAt(pos);
        // The sentence is cut to the converted part and to this paragraph. For part 4-20 of a
        // sentence 0-30 the span is 4-20, so the first letter is sought from 4 and only lower case
        // inside the part counts.
        Span span{std::max(found.Start.Par == par_ ? found.Start.Offset : 0, start_),
                  std::min(found.End.Par == par_ ? found.End.Offset : end_, end_)};
        // If the sentence found does not cover the offset, the character stands as its own
        // sentence, so the span always contains the offset asked for.
        if (!span.Contains(offset))
            span = {offset, offset + 1};
        span.HasLower = HasLower(span.Start, span.End);
        sentence_ = span;
        firstLetter_ = span.Start;
        // Leading separators are passed over; if there is nothing else, firstLetter_ ends at
        // span.End and no offset matches it.
        while (firstLetter_ < span.End &&
               IsWordSeparator(plain_[static_cast<size_t>(firstLetter_)]))
            ++firstLetter_;
        capitalised_ = false;
    }

    Span WordAt(int32_t offset)
    {
        TTextPos pos;
        SetPos(par_, offset, pos);
        const TTextRun run = WordUnits(doc_, nullptr).GetWordAt(pos);
        Span word{run.Offset, run.Offset + run.Length};
        word.HasLower = HasLower(word.Start, word.End);
        return word;
    }

    // The first letter of the sentence, and letters and digits up to its first capital
    // letter, go up; abbreviations and word starts stay in a sentence that has lower case;
    // the rest goes down (a sentence all in capitals so keeps only its first letter).
    char16_t InSentenceCase(int32_t offset)
    {
        FindSentence(offset);
        const char16_t c = plain_[static_cast<size_t>(offset)];
        const bool letter = QChar(c).isLetter();
        // A digit does not count as the capital, so the search goes on past it: in "3rd item" the
        // 3 stays, r goes up and d goes down, giving "3Rd item".
        if (offset == firstLetter_ ||
            (!capitalised_ && offset > firstLetter_ && platform::IsLetterOrDigitUnit(c))) {
            capitalised_ = capitalised_ || letter;
            return UnitInCase(c, ccUpper);
        }
        const Span word = WordAt(offset);
        // In "see NATO Plans" the word NATO and the P stay as they are. "SEE NATO" has no lower
        // case, so everything after the first letter goes down: "See nato".
        if (sentence_.HasLower && (offset <= word.Start || !word.HasLower))
            return c;
        return UnitInCase(c, ccLower);
    }

    // Each word starts with a capital and goes on in lower case; a word without lower
    // case in a sentence that has some (an abbreviation) stays.
    char16_t InHeadingCase(int32_t offset)
    {
        FindSentence(offset);
        const char16_t c = plain_[static_cast<size_t>(offset)];
        const Span word = WordAt(offset);
        // A position outside the word found for it is left alone. When the sentence is all in
        // capitals its words are converted too, so "SEE NATO" becomes "See Nato".
        if (!word.Contains(offset) || (!word.HasLower && sentence_.HasLower))
            return c;
        int32_t first = word.Start;
        // Leading signs inside the word are skipped, but a digit ends the search: "3rd" stays
        // "3rd" here, unlike in sentence case.
        while (first < word.End &&
               !platform::IsLetterOrDigitUnit(plain_[static_cast<size_t>(first)]))
            ++first;
        return UnitInCase(c, offset == first ? ccUpper : ccLower);
    }

    TDoc &doc_;
    int32_t par_;
    int32_t start_;
    int32_t end_;
    std::u16string plain_;
    // This span contains no offset, so the first character always triggers a sentence lookup.
    Span sentence_{0, -1};
    int32_t firstLetter_ = 0;
    bool capitalised_ = false;
};

void ConvertParagraphPart(TDoc &doc, int32_t par, int32_t start, int32_t end, TChangeCaseKind kind,
                          int32_t source, int32_t target)
{
    const std::vector<int32_t> offsets = TextUnitOffsets(*doc.ParagraphAt(par), start, end);
    if (offsets.empty())
        return;
    ParagraphCaseConversion conversion(doc, par, start, end);
    const WideString original = conversion.UnitsAt(offsets);
    WideString converted = conversion.Convert(offsets, original, kind, source, target);
    // Unchanged text runs no operation.
    if (converted == original)
        return;
    auto record = std::make_unique<TFastReplaceTextOperation>(&doc);
    record->Par = par;
    // Text holds only text units, without the positions of codes between them, and starts at the
    // first text offset rather than at start.
    record->Offset = offsets.front();
    record->Text = std::move(converted);
    RunSubOperation(std::move(record));
}

// The word at the position, or for sentence case the sentence.
TTextRange CaretUnit(TDoc &doc, const TTextPos &pos, TChangeCaseKind kind)
{
    WordUnits words(doc, nullptr);
    if (kind == ccSentence)
        return words.GetSentenceAt(pos);
    // Where no word is found the run may be empty; ChangeCase tests the range again before
    // converting it.
    const TTextRun run = words.GetWordAt(pos);
    TTextRange range;
    MakeRange(run.Par, run.Offset, run.Par, run.Offset + run.Length, range);
    return range;
}

void ConvertRange(TDoc &doc, const TTextRange &range, TChangeCaseKind kind, int32_t source,
                  int32_t target)
{
    for (int32_t par = range.Start.Par; par <= range.End.Par; ++par) {
        const int32_t start = par == range.Start.Par ? range.Start.Offset : 0;
        // Paragraphs before the last are taken to their full length, mark included.
        const int32_t end =
            par == range.End.Par ? range.End.Offset : doc.ParagraphAt(par)->Length();
        ConvertParagraphPart(doc, par, start, end, kind, source, target);
    }
    if (kind != ccKeyboardLayout)
        return;
    const TLayoutManager &layouts = GetLayoutManager();
    TCharAttrs language;
    // With the other attributes cleared, only the language is set for formatting. This happens
    // once for the whole range, after its text is converted, and not at all when the layout has no
    // language.
    ClearCharAttrs(language);
    language[caLanguage] = platform::LanguageOfKeyboardLayout(layouts.Layouts()[target]);
    if (language[caLanguage] != 0)
        FormatFont(doc, nullptr, &range, language, 0);
}

struct LayoutPair
{
    int32_t Source = 0;
    int32_t Target = 0;
};

// The pair the conversion uses; nothing when there are too few layouts or the user
// cancelled.
std::optional<LayoutPair> ChooseLayoutPair(TDoc &doc, const TLayoutChoice &choice)
{
    KeyboardLayoutServices &services = KeyboardLayoutServicesSlot().Get();
    // The reload comes first because the count and all the indexes below refer to the current
    // list.
    services.ReloadLayouts();
    const TLayoutManager &layouts = GetLayoutManager();
    const auto count = static_cast<int32_t>(layouts.Layouts().size());
    if (count < 2) {
        services.ShowTooFewLayouts();
        return std::nullopt;
    }
    // A given pair is used without asking; an index outside the list ends the command as a cancel
    // does.
    if (choice.Mode == lmGivenPair) {
        if (choice.Source < 0 || choice.Source >= count || choice.Target < 0 ||
            choice.Target >= count)
            return std::nullopt;
        return LayoutPair{choice.Source, choice.Target};
    }
    LayoutPair pair{layouts.ActiveIndex(), 0};
    const int32_t language = doc.SelectionCharFormat[caLanguage];
    // When the user is asked, a known language of the selection proposes the source instead of the
    // active layout.
    if (choice.Mode == lmAskUser && language != kUnsetCharAttr && language != 0)
        pair.Source = layouts.FindByLanguage(language);
    // The target proposed is the layout before the source, wrapping round: with three layouts,
    // source 2 gives 1 and source 0 gives 2.
    pair.Target = pair.Source > 0 ? pair.Source - 1 : count - 1;
    if (choice.Mode == lmAskUser && !services.ChooseLayouts(pair.Source, pair.Target))
        return std::nullopt;
    return pair;
}

} // namespace

void KeyboardLayoutServices::ReloadLayouts()
{
    GetLayoutManager().Refresh();
}

ServiceSlot<KeyboardLayoutServices> &KeyboardLayoutServicesSlot()
{
    return gLayoutServicesSlot;
}
QM_LIST_SLOT(KeyboardLayoutServicesSlot)

void ChangeCase(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                TChangeCaseKind kind, int32_t options, const TLayoutChoice *layouts)
{
    // Stays 0 and 0 for the other kinds, which do not read it. The layouts are settled before any
    // text is touched, so a cancel leaves the document as it was.
    LayoutPair pair;
    if (kind == ccKeyboardLayout) {
        std::optional<LayoutPair> chosen =
            ChooseLayoutPair(doc, layouts ? *layouts : TLayoutChoice{});
        if (!chosen)
            return;
        pair = *chosen;
    }
    // Kept from before the edits: it finds the word or sentence for a bare caret and is where the
    // caret is put at the end.
    const TTextPos caret = doc.Caret;
    bool keepSelection = (options & kChangeCaseKeepSelection) != 0;
    OperationFragment target(doc, fragment, range);
    for (int32_t i = 0; i < target->Count(); ++i) {
        // A copy, so that widening an empty range does not alter the fragment.
        TTextRange part = *target->GetRange(i);
        if (IsRangeEmpty(part)) {
            // A bare caret's fragment is one empty range that need not stand at the caret.
            part = CaretUnit(doc, target.IsCaret() ? caret : part.Start, kind);
            // The word or sentence was not selected by the user, so there is no selection to keep.
            keepSelection = false;
        }
        if (!IsRangeEmpty(part))
            ConvertRange(doc, part, kind, pair.Source, pair.Target);
    }
    // Done after all ranges, so the chosen indexes are used with the same list throughout the
    // loop.
    if (kind == ccKeyboardLayout) {
        TLayoutManager &manager = GetLayoutManager();
        manager.SetLayouts(manager.Layouts(), pair.Target);
    }
    CurrentPostActions(doc).Caret = caret;
    if (keepSelection)
        SaveSelectionForUpdate(doc);
}

void RegisterChangeCaseOperation()
{
    RegisterOperation<TChangeCaseRequest>([](TOperationCall &call, TChangeCaseRequest &request) {
        // The kind is cast without a range check; an unknown one such as 9 passes through
        // MapTextCase unchanged, so no replacement is made.
        ChangeCase(call.Doc, request.Fragment, request.Range,
                   static_cast<TChangeCaseKind>(request.Kind), request.Options, request.Layouts);
    });
}
