#pragma once
// The "Smart Space Management" dialog's model: which characters want a space before and
// after them (the complements of a language's no-space sets, shown as edits of characters
// and blanks), the double-space and no-break-space switches, and the French thin spaces.
// The language's settings change only on Apply.
#include "platform/StringTypes.h"

#include <cstdint>

class TAutocorrectLangOptions;

class AutocorrectSpacingRulesModel
{
public:
    explicit AutocorrectSpacingRulesModel(TAutocorrectLangOptions &language);

    // "Space &BEFORE the following characters:" and "Space &AFTER ...": each character
    // followed by a blank.
    WideString Before;
    WideString After;
    bool TwoSpaces = false;
    bool NoBreakSpaces = false;
    bool ThinBeforePunctuation = false;
    bool ThinInGuillemets = false;
    bool ThinBeforeColon = false;

    bool ShowsThinSpaces() const;
    bool ThinSpacesEnabled() const { return NoBreakSpaces; }

    // The characters the chooser offers.
    static WideString ChooserCharacters();
    // The edit's text with ch appended (after a blank) unless it holds it already.
    static WideString WithChosen(const WideString &edit, char16_t ch);

    // OK: the sets and the rule flags from the fields.
    void Apply();

private:
    TAutocorrectLangOptions &language_;
};
