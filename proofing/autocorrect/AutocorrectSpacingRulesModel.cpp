/*
 * Turns a language's no-space character sets into two editable texts and back. The constructor
 * fills the fields from the settings, and Apply writes them back through the held reference, so
 * the settings object must outlive the model. Both directions walk the same candidate characters,
 * and a candidate appears in a text when it is absent from the matching set.
 */
#include "proofing/autocorrect/AutocorrectSpacingRulesModel.h"

#include "proofing/autocorrect/TAutocorrectLangOptions.h"

namespace {

// The rule flags this dialog owns; the others are kept as they are.
constexpr uint8_t kOwnedRuleFlags = acrTwoSpacesAfterSentence | acrNoBreakSpaces |
                                    acrThinSpaceBeforePunctuation | acrThinSpaceInGuillemets |
                                    acrThinSpaceBeforeColon;

// With candidates "!?" and a set holding only "!", the text is "? ".
WideString SpacedOutsideOf(const TCharSetW &set)
{
    WideString text;
    for (char16_t ch : UserEditableSpacingCandidates())
        if (set.count(ch) == 0) {
            text += ch;
            text += u' ';
        }
    return text;
}

// With on false the bit stays as it was, so the caller clears it first, as Apply does.
void SetFlag(uint8_t &flags, uint8_t bit, bool on)
{
    if (on)
        flags |= bit;
}

} // namespace

// The initialisers read the parameter because language_ is declared last and is not bound yet.
AutocorrectSpacingRulesModel::AutocorrectSpacingRulesModel(TAutocorrectLangOptions &language)
    : Before(SpacedOutsideOf(language.NoSpaceBefore)),
      After(SpacedOutsideOf(language.NoSpaceAfter)),
      TwoSpaces(language.RuleFlags & acrTwoSpacesAfterSentence),
      NoBreakSpaces(language.RuleFlags & acrNoBreakSpaces),
      ThinBeforePunctuation(language.RuleFlags & acrThinSpaceBeforePunctuation),
      ThinInGuillemets(language.RuleFlags & acrThinSpaceInGuillemets),
      ThinBeforeColon(language.RuleFlags & acrThinSpaceBeforeColon), language_(language)
{
}

bool AutocorrectSpacingRulesModel::ShowsThinSpaces() const
{
    return language_.IsFrench();
}

WideString AutocorrectSpacingRulesModel::ChooserCharacters()
{
    return UserEditableSpacingCandidates();
}

// Adding "?" to "!" gives "! ?"; a text ending in a blank gets no second one.
WideString AutocorrectSpacingRulesModel::WithChosen(const WideString &edit, char16_t ch)
{
    if (edit.find(ch) != WideString::npos)
        return edit;
    WideString text = edit;
    if (!text.empty() && text.back() != u' ')
        text += u' ';
    return text + ch;
}

void AutocorrectSpacingRulesModel::Apply()
{
    // Characters in the texts that are not candidates are ignored, and set members outside the
    // candidates stay.
    for (char16_t ch : UserEditableSpacingCandidates()) {
        language_.NoSpaceAfter.erase(ch);
        language_.NoSpaceBefore.erase(ch);
        if (After.find(ch) == WideString::npos)
            language_.NoSpaceAfter.insert(ch);
        if (Before.find(ch) == WideString::npos)
            language_.NoSpaceBefore.insert(ch);
    }
    uint8_t flags = language_.RuleFlags & ~kOwnedRuleFlags;
    SetFlag(flags, acrTwoSpacesAfterSentence, TwoSpaces);
    SetFlag(flags, acrNoBreakSpaces, NoBreakSpaces);
    SetFlag(flags, acrThinSpaceBeforePunctuation, ThinBeforePunctuation);
    SetFlag(flags, acrThinSpaceInGuillemets, ThinInGuillemets);
    SetFlag(flags, acrThinSpaceBeforeColon, ThinBeforeColon);
    language_.RuleFlags = flags;
}
