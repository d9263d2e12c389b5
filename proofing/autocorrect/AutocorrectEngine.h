#pragma once
// The AutoCorrect engine: the correction rules applied to the text just before a position
// of a paragraph, inside the operation that is open, so that one undo takes every change
// of the call back. Rules run in ascending number; each changes nothing or makes its
// change and ends.
#include "document/TTextPos.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>

class TDoc;

// Bit n: rule n.
using TAutocorrectRuleSet = uint32_t;

enum TAutocorrectRule : int32_t
{
    acReplaceText = 0,
    acTwoInitialCapitals = 1,
    acCapsLock = 2,
    acSentenceCapital = 3,
    acSmartQuotes = 4,
    acRemoveSpaces = 5,
    acAddSpaces = 6,
    acNoBreakSpaces = 7,
    acOrdinals = 8,
    acFractions = 9,
    acHyperlinks = 10,
    acAutomaticLists = 11,
    acLanguageRule1 = 12,
    acLanguageRule2 = 13,
    acLanguageRule3 = 14,
    acTableFromPattern = 15,
    acHorizontalLine = 16,
    acRuleCount = 17,
};

// Mode: after typing (ocAutoCorrectAfterTyping) or one rule at a position
// (ocAutoCorrectAtPosition).
enum TAutocorrectMode : uint8_t
{
    acmAtPosition = 1,
    acmAfterTyping = 2,
};

// The last change, for the whole-document run's question and bookkeeping.
struct TAutocorrectAt_Report
{
    int32_t Index = -1;
    WideString TypedKey;
    WideString RawReplacement;
    WideString Replacement;
    WideString TypedText;
    int32_t MatchStart = 0, MatchEnd = 0;
    int32_t SpacesFrom = 0, SpacesTo = 0;
    bool SpaceBefore = false, SpaceAfter = false;
    char16_t TypedQuote = 0, NewQuote = 0;
    bool TableMade = false;
    int32_t SuperStart = -1, SuperEnd = 0;
    WideString Word;
};
TAutocorrectAt_Report &AutocorrectReport();

// Per rule for one whole-document run: 0 ask, 1 always accept, 2 always reject.
std::array<uint8_t, acRuleCount> &AutocorrectRunDecisions();

// The program-wide switch word ("Autocorrect" / "Flags").
enum : int32_t
{
    acfAsYouType = 0x0001,
    acfTwoInitialCapitals = 0x0002,
    acfSentenceCapitals = 0x0004,
    acfCapsLock = 0x0008,
    acfSmartSpaces = 0x0010,
    acfReplaceText = 0x0020,
    acfOrdinals = 0x0040,
    acfFractions = 0x0080,
    acfHyperlinks = 0x0100,
    acfNumberedLists = 0x0200,
    acfChangeAllAddsReplacements = 0x0400, // the spelling dialog's Change All adds a pair
    acfTables = 0x0800,
    acfHorizontalLine = 0x1000,
};

// Which paragraph starts make a bulleted list ("Autocorrect" / "AutoBullets"). A paragraph
// starting with the bullet character qualifies whatever the bits.
enum : int32_t
{
    acbAsterisk = 0x01,
    acbGreaterThan = 0x02,
    acbDash = 0x04,
    acbSmallPicture = 0x08,
    acbSymbolFont = 0x10,
};

// position: in and out; rules that change text before it move it along.
void AutocorrectAt(TDoc &doc, TTextPos &position, TAutocorrectRuleSet rules, int32_t language,
                   TAutocorrectMode mode);
