#pragma once
// Field code texts: the one tokenizer of instructions (a type word, arguments and
// backslash switches), the parsers of the codes the program edits, the builders that write
// them back, and the number texts that field results and list labels share.
#include "document/TNumberFormat.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TStyleList;

struct TTOC_Options
{
    WideString StyleList;     // \t
    uint8_t HighestLevel = 3; // N of \o "1-N"
    uint8_t UseOutlineLevels = 1;
    uint8_t PageNumbers = 1; // cleared by \n
    uint8_t DigitSwitchSet = 0;
    uint8_t DigitSwitchValue = 0; // the digit of \r<d>, less one, 0..3
    uint8_t SeparatorSet = 0;
    WideString Bookmark;  // \b
    WideString Separator; // \e
    // A document whose TOC styles are imported (the dialog's choice); empty: none.
    WideString TemplateName;
};

struct TXEOptions
{
    WideString EntryText;
    WideString CrossReference; // \t
    WideString Bookmark;       // \r
    uint8_t BoldPageNumber = 0;
    uint8_t ItalicPageNumber = 0;
    WideString EntryType; // \f
};

struct TIndexOptions
{
    int32_t Columns = 0; // \c, 0..4
    uint8_t RunIn = 0;
    uint8_t TabSeparator = 0;
    uint8_t DigitValue = 1; // the digit of \y<d>, less one
    uint8_t HeadingLetters = 0;
    int32_t Language = 0; // \z; the program's default when absent or 0
    WideString EntryType; // \f
    WideString Bookmark;  // \b
};

// Number styles of NumberToText, and the order in which FindCaseSwitch looks for their
// switch words.
enum TNumberStyle : uint8_t
{
    nsDecimal = 0,
    nsLowerLetters = 1,
    nsUpperLetters = 2,
    nsLowerRoman = 3,
    nsUpperRoman = 4,
};
constexpr uint8_t kNoNumberStyle = 255;

// Kinds of ApplyCaseSwitch.
enum TCaseKind : uint8_t
{
    ckNone = 0,
    ckUpper = 1,
    ckLower = 2,
    ckFirstCap = 3,
    ckCaps = 4,
};

// The tokens after the first word.
std::vector<WideString> TokenizeFieldCode(std::u16string_view code);
WideString EscapeFieldArg(std::u16string_view text);
// The text escaped and between double quotes: one argument of a code.
WideString QuoteFieldArg(std::u16string_view text);

void ParseHyperlinkCode(std::u16string_view code, WideString &address, WideString &bookmark,
                        WideString *tooltip);
WideString BuildHyperlinkCode(std::u16string_view address, std::u16string_view bookmark,
                              const WideString *tooltip);
void AppendLinkAnchor(WideString &link, std::u16string_view bookmark);
// What a HYPERLINK code points at: its address, then "#" and its bookmark when it has one.
WideString HyperlinkTargetText(std::u16string_view code);

void ParseTocCode(std::u16string_view code, TTOC_Options &options);
WideString BuildTocCode(const TTOC_Options &options);
void ParseXECode(std::u16string_view code, TXEOptions &options);
void ParseIndexCode(std::u16string_view code, TIndexOptions &options, int32_t defaultLanguage);

// The number style of the first number-format word found (in TNumberStyle order), else
// defaultStyle, kNoNumberStyle reading as decimal.
uint8_t FindCaseSwitch(std::u16string_view code, uint8_t defaultStyle);
// The token after the last \@ that has one; empty when none.
WideString GetDatePictureSwitch(std::u16string_view code);

// Whether a font name is registered as a symbol font.
using SymbolFontQuery = std::function<bool(std::u16string_view font)>;
// The character code (63 without a blank) and the \f font name.
int32_t ParseSymbolCode(std::u16string_view code, WideString &font,
                        const SymbolFontQuery &isSymbol);
WideString BuildSymbolCode(int32_t code, std::u16string_view font);
// Whether the program's font registry marks the face as a symbol font.
bool IsRegisteredSymbolFont(std::u16string_view font);

// Returns the \l flag. index is -1 for a style the list does not hold; a found style's
// own name replaces name.
bool ParseStyleRefCode(const TStyleList &styles, std::u16string_view code, int32_t &index,
                       bool &numberFlag, WideString &name);
void ParsePageRefCode(std::u16string_view code, bool *hyperlink, bool *relative,
                      WideString &bookmark);
void ParseNoteRefCode(std::u16string_view code, bool *hyperlink, bool *markFormat,
                      WideString &bookmark);

WideString ApplyCaseSwitch(std::u16string_view text, uint8_t kind);
WideString NumberToText(int32_t number, uint8_t style);
WideString FormatNumberByNumberingType(int32_t number, TNumberFormat format);
// The digits (level + 1) of the levels whose placeholder characters the level text holds.
WideString BuildLevelNumberList(std::u16string_view levelText);
