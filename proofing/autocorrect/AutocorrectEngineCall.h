#pragma once
// One call of the AutoCorrect engine: the paragraph, the language's options and what the
// rules share. The rules are spread over the engine's files by kind; only those files use
// this class.
#include "document/TCharAttrs.h"
#include "document/TTextPos.h"
#include "document/TypedListNumber.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"
#include "proofing/autocorrect/AutocorrectEngine.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class TAutoList;
class TDoc;
class TPar;
class TAutocorrectLangOptions;

constexpr int32_t kVerticalNormal = 0, kVerticalSuper = 1, kVerticalSub = 2;

bool IsAutocorrectAlnum(char16_t ch);
bool IsAutocorrectApostrophe(char16_t ch);
inline bool IsAsciiDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

class AutocorrectEngineCall
{
public:
    AutocorrectEngineCall(TDoc &doc, TTextPos &position, int32_t language, TAutocorrectMode mode);

    void Run(TAutocorrectRule rule);

private:
    bool On(int32_t bit) const { return (flags_ & bit) != 0; }
    TPar &Par() const;
    // Reading a character of the paragraph walks its buffer, so the engine reads a copy of
    // its text, taken again after every change.
    const WideString &Plain();
    int32_t Length() { return static_cast<int32_t>(Plain().size()); }
    char16_t At(int32_t offset)
    {
        return offset >= 0 && offset < Length() ? plain_[static_cast<size_t>(offset)] : char16_t(0);
    }
    // The text with its no-break spaces and hyphens as the characters they stand for.
    WideString Text(int32_t from, int32_t to);
    // The word that ends before the position: its start and end offsets; an empty run
    // when no word stands there. extra counts as a word character.
    std::pair<int32_t, int32_t> WordBefore(char16_t extra = 0);
    void Replace(int32_t start, int32_t end, const WideString &text);
    void Delete(int32_t start, int32_t end);
    // Gives the characters [start, end) the attribute value where any differs; whether it
    // did.
    bool Format(int32_t start, int32_t end, TCharAttr attr, int32_t value);
    // Mode 1 shows the change selected after the operation and starts undo there.
    void BeforeChange(int32_t start, int32_t end);
    void AfterChange(int32_t start, int32_t end);

    void ReplaceText();
    std::optional<int32_t> MatchReplaceEntry(std::u16string_view candidate) const;
    void ApplyReplacement(int32_t index, int32_t start, int32_t end);
    void TwoInitialCapitals();
    void CapsLock();
    void SentenceCapital();
    void SmartQuotes();
    bool LeadingApostrophe();
    bool ClosesQuote(int32_t at);
    char16_t SpacingClassBefore(int32_t at);
    char16_t SpacingClassAt(int32_t at);
    void RemoveSpareSpaces();
    void AddMissingSpaces();
    bool SpacingExempt(int32_t typedAt);
    bool KnownWordAround(int32_t typedAt);
    void NoBreakSpaces();
    void Hyperlink();
    void AutomaticList();
    bool FirstCharInSymbolFont();
    ObjectHandle BulletedListStart();
    ObjectHandle NumberedListStart();
    ObjectHandle PictureListStart();
    ObjectHandle ContinuedList(const std::vector<TTypedNumberCandidate> &candidates,
                               const WideString &levelText);
    ObjectHandle EqualListOrAdded(std::unique_ptr<TAutoList> list);
    void ApplyListAt(int32_t par, ObjectHandle list);
    void Ordinals();
    void Fraction();
    void HorizontalLine();
    void TableFromPattern();
    void LanguageRule(int32_t n);
    void SpanishOrdinal();
    void SpanishInvertedMark();
    void FrenchLigatures();
    void FrenchThousands();

    TDoc &doc_;
    TTextPos &pos_;
    TAutocorrectMode mode_;
    int32_t language_;
    TAutocorrectLangOptions &options_;
    int32_t flags_;
    TAutocorrectAt_Report &report_;
    WideString plain_;
};
