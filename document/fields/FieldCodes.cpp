/*
 * Turns field instructions into option values and back, and makes the number and letter-case
 * texts. TokenizeFieldCode drops the type word and cuts the rest into tokens with quotes and
 * escapes resolved; the parsers built on it walk the list from left to right, with TakeArgument
 * stepping over the arguments of switches. ParseSymbolCode and FindCaseSwitch search the raw text
 * instead. The builders pass addresses, names and other free text through QuoteFieldArg, the
 * counterpart of the tokenizer's escape handling. No state is kept between calls, though
 * IsRegisteredSymbolFont reads the program's font registry.
 */
#include "document/fields/FieldCodes.h"

#include "document/styles/FrenchStyleNames.h"
#include "document/styles/TStyleList.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/NumberFormatting.h"
#include "platform/TextCase.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kQuote = u'"';
constexpr char16_t kBackslash = u'\\';
constexpr int32_t kUnknownSymbol = u'?';
constexpr int32_t kSymbolFontBase = 0xF000;
// One below kSymbolFontBase, so a code above it can lose the base without going negative.
constexpr int32_t kHighestSymbolCode = 0xEFFF;
// One digit at most: ParseTocCode reads a single character for the level and BuildTocCode writes a
// single one.
constexpr int32_t kHighestTocLevel = 9;
constexpr int32_t kHighestIndexColumns = 4;
// The bound of the stored value, which is the switch digit less one, so \r4 is the last digit kept
// apart from higher ones.
constexpr int32_t kHighestTocDigit = 3;
// A note symbol is repeated once per four numbers; beyond this the text would be no mark.
constexpr int32_t kMaxNoteSymbolRepeat = 256;
constexpr int32_t kLevelCount = 9;

// Typographic quotes count as well as the straight one, and ReadToken does not ask that the
// closing quote match the opening one.
bool IsQuote(char16_t c)
{
    return c == kQuote || c == u'\u201C' || c == u'\u201D';
}

bool IsSwitch(const WideString &token, char16_t letter)
{
    // The comparison is case-sensitive and wants exactly two units, so \r2 is no match for the
    // letter r; IsDigitSwitch handles that form.
    return token.size() == 2 && token[0] == kBackslash && token[1] == letter;
}

bool IsAnySwitch(const WideString &token)
{
    return token.size() == 2 && token[0] == kBackslash;
}

// The switch letter of a three-character token such as \r2, and its digit.
bool IsDigitSwitch(const WideString &token, char16_t letter, int32_t &digit)
{
    if (token.size() != 3 || token[0] != kBackslash || token[1] != letter || token[2] < u'0' ||
        token[2] > u'9')
        return false;
    digit = token[2] - u'0';
    return true;
}

// A decimal conversion that gives 0 for anything but an optional sign and digits.
int32_t DecimalOrZero(std::u16string_view text)
{
    // std::from_chars works on char, so the text is narrowed first; a unit outside ASCII can be no
    // digit and settles the result as 0.
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7F)
            return 0;
        narrow.push_back(static_cast<char>(c));
    }
    int32_t value = 0;
    const char *first = narrow.data();
    const char *last = first + narrow.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
    if (first != last && *first == '+')
        ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "12" gives 12, while "12a", an empty text and a number too
    // large for 32 bits give 0.
    return error == std::errc() && end == last && first != last ? value : 0;
}

WideString Wide(const AnsiString &text)
{
    return platform::Utf8ToWide(text);
}

// The argument after tokens[i], stepping i over it; false when there is none.
bool TakeArgument(const std::vector<WideString> &tokens, size_t &i, WideString &out)
{
    // The following token is taken whatever it looks like, so a switch standing there becomes the
    // argument. When the switch is the last token, i and out stay as they were.
    if (i + 1 >= tokens.size())
        return false;
    out = tokens[++i];
    return true;
}

WideString Trimmed(std::u16string_view text, char16_t blank = kBlank)
{
    // Text made of blanks alone has no first other character and gives an empty string.
    size_t first = text.find_first_not_of(blank);
    if (first == std::u16string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blank);
    return WideString(text.substr(first, last - first + 1));
}

// The first of the words found in the code, in the order given; -1 when none.
template <size_t N>
int FirstWordFound(std::u16string_view code, const std::array<std::u16string_view, N> &words)
{
    // The order of words decides, not the place in the code: a later word that stands earlier in
    // the text loses to an earlier word of the array.
    for (size_t i = 0; i < N; ++i)
        if (code.find(words[i]) != std::u16string_view::npos)
            return static_cast<int>(i);
    return -1;
}

// Reads one token starting at i (blanks skipped); false at the end of the text.
bool ReadToken(std::u16string_view code, size_t &i, WideString &token)
{
    while (i < code.size() && code[i] == kBlank)
        ++i;
    if (i >= code.size())
        return false;
    token.clear();
    // Set once an opening quote is read; from then on blanks belong to the token and a quote, not
    // a blank, ends it.
    bool quoted = false;
    while (i < code.size()) {
        const char16_t c = code[i];
        if (c == kBlank && !quoted)
            break;
        if (IsQuote(c)) {
            if (token.empty()) {
                quoted = true;
                ++i;
                continue;
            }
            if (quoted)
                ++i; // an unquoted token leaves the quote to open the next one
            break;
        }
        // A backslash is dropped only before a quote or another backslash. In front of a letter it
        // stays in the token, which is how \l reaches IsSwitch with both its characters.
        if (c == kBackslash && i + 1 < code.size() &&
            (IsQuote(code[i + 1]) || code[i + 1] == kBackslash)) {
            token += code[i + 1];
            i += 2;
            continue;
        }
        token += c;
        ++i;
    }
    return !token.empty() || quoted;
}

} // namespace

std::vector<WideString> TokenizeFieldCode(std::u16string_view code)
{
    std::vector<WideString> tokens;
    size_t i = 0;
    // These two loops pass over leading blanks and the type word, so the tokens of HYPERLINK "a b"
    // \l c are a b, \l and c.
    while (i < code.size() && code[i] == kBlank)
        ++i;
    while (i < code.size() && code[i] != kBlank)
        ++i;
    WideString token;
    while (i < code.size()) {
        // ReadToken fails only when nothing but blanks is left, and i is then at the end, so the
        // loop finishes without adding a token.
        if (ReadToken(code, i, token))
            tokens.push_back(token);
    }
    return tokens;
}

WideString EscapeFieldArg(std::u16string_view text)
{
    WideString out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // ReadToken takes these backslashes out again: C:\a is written as C:\\a and read back as
        // C:\a.
        if (c == kQuote || c == kBackslash)
            out += kBackslash;
        out += c;
    }
    return out;
}

WideString QuoteFieldArg(std::u16string_view text)
{
    WideString out(1, kQuote);
    out += EscapeFieldArg(text);
    out += kQuote;
    return out;
}

void ParseHyperlinkCode(std::u16string_view code, WideString &address, WideString &bookmark,
                        WideString *tooltip)
{
    address.clear();
    bookmark.clear();
    if (tooltip)
        tooltip->clear();
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    bool addressSeen = false;
    // The first token that is no switch and no argument of one is the address; later ones are
    // ignored. The argument of \o is stepped over even when the caller wants no tooltip, or it
    // could be taken for the address.
    for (size_t i = 0; i < tokens.size(); ++i) {
        WideString argument;
        if (IsSwitch(tokens[i], u'l')) {
            if (TakeArgument(tokens, i, argument))
                bookmark = argument;
        } else if (IsSwitch(tokens[i], u'o')) {
            if (TakeArgument(tokens, i, argument) && tooltip)
                *tooltip = argument;
        } else if (!IsAnySwitch(tokens[i]) && !addressSeen) {
            address = tokens[i];
            addressSeen = true;
        }
    }
    // An address such as #top is a place in the document itself and becomes the bookmark top with
    // an empty address. A bookmark given by \l takes precedence, and the address then keeps its #
    // sign.
    if (bookmark.empty() && !address.empty() && address[0] == u'#') {
        bookmark = address.substr(1);
        address.clear();
    }
}

WideString BuildHyperlinkCode(std::u16string_view address, std::u16string_view bookmark,
                              const WideString *tooltip)
{
    WideString target(address);
    // An at sign marks a mail address unless the text holds // as well, as a web address with a
    // user part does. A mailto: already present is not doubled.
    if (target.find(u'@') != WideString::npos && target.find(u"//") == WideString::npos &&
        target.find(u"mailto:") == WideString::npos)
        target.insert(0, u"mailto:");
    WideString code = u"HYPERLINK ";
    // A link with a bookmark alone is written without an address argument, so ParseHyperlinkCode
    // finds just the \l switch.
    if (!bookmark.empty()) {
        if (!target.empty())
            code += QuoteFieldArg(target) + u" ";
        code += u"\\l " + QuoteFieldArg(bookmark);
    } else {
        code += QuoteFieldArg(target);
    }
    if (tooltip)
        code += u" \\o " + QuoteFieldArg(*tooltip);
    return code;
}

void AppendLinkAnchor(WideString &link, std::u16string_view bookmark)
{
    // Address page and bookmark top give page#top; with an empty address the result is #top, the
    // form ParseHyperlinkCode turns back into a bookmark.
    if (!bookmark.empty()) {
        link += u'#';
        link += bookmark;
    }
}

WideString HyperlinkTargetText(std::u16string_view code)
{
    WideString address;
    WideString bookmark;
    ParseHyperlinkCode(code, address, bookmark, nullptr);
    AppendLinkAnchor(address, bookmark);
    return address;
}

void ParseTocCode(std::u16string_view code, TTOC_Options &options)
{
    // Everything in options is reset, TemplateName included, though no switch fills that one; a
    // caller that needs it has to set it after this call.
    options = TTOC_Options{};
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const WideString &token = tokens[i];
        WideString argument;
        int32_t digit = 0;
        if (IsSwitch(token, u'b')) {
            if (TakeArgument(tokens, i, argument))
                options.Bookmark = argument;
        } else if (IsSwitch(token, u'e')) {
            if (TakeArgument(tokens, i, argument)) {
                options.Separator = argument;
                options.SeparatorSet = 1;
            }
        } else if (IsSwitch(token, u'n')) {
            options.PageNumbers = 0;
        } else if (IsSwitch(token, u'o')) {
            // Only the last character of a "1-N" argument is read.
            if (TakeArgument(tokens, i, argument) && !argument.empty() && argument[0] == u'1') {
                const char16_t last = argument.back();
                const int32_t n = last >= u'0' && last <= u'9' ? last - u'0' : 0;
                // "1-5" gives 5, and "1-0" or "1-x" is raised to 1. An argument that does not
                // start with 1 never gets here and leaves the default of 3.
                options.HighestLevel =
                    static_cast<uint8_t>(std::max(1, std::min(kHighestTocLevel, n)));
            }
        } else if (IsSwitch(token, u'p')) {
            // The argument is stepped over unused, so that its text cannot be read as a switch.
            TakeArgument(tokens, i, argument);
        } else if (IsSwitch(token, u't')) {
            if (TakeArgument(tokens, i, argument))
                options.StyleList = argument;
        } else if (IsSwitch(token, u'u')) {
            options.UseOutlineLevels = 1;
        } else if (IsDigitSwitch(token, u'r', digit)) {
            options.DigitSwitchSet = 1;
            // \r2 is stored as 1, \r0 and \r1 both as 0, and \r5 to \r9 as 3. BuildTocCode adds
            // the one back.
            options.DigitSwitchValue =
                static_cast<uint8_t>(std::min(std::max(0, digit - 1), kHighestTocDigit));
        }
    }
}

WideString BuildTocCode(const TTOC_Options &options)
{
    WideString code = u"TOC \\h";
    // A style list takes the place of the level range: \t and \o are not written together.
    if (!options.StyleList.empty()) {
        code += u" \\t " + QuoteFieldArg(options.StyleList);
    } else {
        // The level becomes a single character, '0' + 3 being '3', so HighestLevel must not exceed
        // 9; 10 would come out as a colon.
        code += u" \\o \"1-" + WideString(1, static_cast<char16_t>(u'0' + options.HighestLevel)) +
                u"\"";
        if (options.UseOutlineLevels)
            code += u" \\u";
    }
    // Only one of the three switches is written. Leaving out page numbers outranks the digit
    // switch, and \p with a blank is written when neither applies.
    if (!options.PageNumbers)
        code += u" \\n";
    else if (options.DigitSwitchSet)
        code += u" \\r" + WideString(1, static_cast<char16_t>(u'1' + options.DigitSwitchValue));
    else
        code += u" \\p \" \"";
    if (!options.Bookmark.empty())
        code += u" \\b " + QuoteFieldArg(options.Bookmark);
    if (options.SeparatorSet && !options.Separator.empty())
        code += u" \\e " + QuoteFieldArg(options.Separator);
    return code;
}

void ParseXECode(std::u16string_view code, TXEOptions &options)
{
    options = TXEOptions{};
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const WideString &token = tokens[i];
        WideString argument;
        // Each plain token replaces the one before, so the last is the entry text, unlike
        // ParseHyperlinkCode, where the first counts. Switches with arguments must therefore step
        // over them, \y too, whose argument is not kept. A \t, \r or \f at the very end has no
        // argument and changes nothing.
        if (!IsAnySwitch(token))
            options.EntryText = token;
        else if (IsSwitch(token, u't') && TakeArgument(tokens, i, argument))
            options.CrossReference = argument;
        else if (IsSwitch(token, u'r') && TakeArgument(tokens, i, argument))
            options.Bookmark = argument;
        else if (IsSwitch(token, u'f') && TakeArgument(tokens, i, argument))
            options.EntryType = argument;
        else if (IsSwitch(token, u'b'))
            options.BoldPageNumber = 1;
        else if (IsSwitch(token, u'i'))
            options.ItalicPageNumber = 1;
        else if (IsSwitch(token, u'y'))
            TakeArgument(tokens, i, argument);
    }
    // Blanks inside quotes survive the tokenizer, so " Apple " becomes Apple here. The
    // cross-reference and the entry type keep theirs.
    options.EntryText = Trimmed(options.EntryText);
    options.Bookmark = Trimmed(options.Bookmark);
}

void ParseIndexCode(std::u16string_view code, TIndexOptions &options, int32_t defaultLanguage)
{
    options = TIndexOptions{};
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Only the first two characters are looked at, so a switch with its digit attached, such
        // as \y2, also gets to the switch statement.
        if (tokens[i].size() < 2 || tokens[i][0] != kBackslash)
            continue;
        const char16_t letter = tokens[i][1];
        WideString argument;
        int32_t digit = 0;
        switch (letter) {
        case u'c':
            // "7" is cut to 4, and text that is no number gives 0.
            if (TakeArgument(tokens, i, argument))
                options.Columns = std::clamp(DecimalOrZero(argument), 0, kHighestIndexColumns);
            break;
        case u'r':
            options.RunIn = 1;
            break;
        case u'e':
            if (TakeArgument(tokens, i, argument))
                options.TabSeparator = argument.empty() || argument == u"\t";
            break;
        case u'y':
            // \y3 is stored as 2 and \y0 as 0; a bare \y leaves the default of 1.
            if (IsDigitSwitch(tokens[i], u'y', digit))
                options.DigitValue = static_cast<uint8_t>(std::max(0, digit - 1));
            break;
        case u'h':
            options.HeadingLetters = 1;
            TakeArgument(tokens, i, argument);
            break;
        case u'z':
            if (TakeArgument(tokens, i, argument))
                options.Language = DecimalOrZero(argument);
            break;
        case u'f':
            if (TakeArgument(tokens, i, argument))
                options.EntryType = argument;
            break;
        case u'b':
            if (TakeArgument(tokens, i, argument))
                options.Bookmark = argument;
            break;
        default:
            break;
        }
    }
    // Catches a missing \z as well as one whose argument is 0 or no number.
    if (options.Language == 0)
        options.Language = defaultLanguage;
}

uint8_t FindCaseSwitch(std::u16string_view code, uint8_t defaultStyle)
{
    // The position of a word is returned as the style, so this order must stay that of
    // TNumberStyle. Case matters: roman gives 3 and ROMAN gives 4. A code that holds both Arabic
    // and roman gives 0, wherever the words stand.
    static constexpr std::array<std::u16string_view, 5> kWords = {
        u"Arabic", u"alphabetic", u"ALPHABETIC", u"roman", u"ROMAN"};
    const int found = FirstWordFound(code, kWords);
    if (found >= 0)
        return static_cast<uint8_t>(found);
    return defaultStyle == kNoNumberStyle ? nsDecimal : defaultStyle;
}

WideString GetDatePictureSwitch(std::u16string_view code)
{
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    WideString picture;
    // The search goes on after a match, so a later \@ replaces an earlier picture. The loop stops
    // one short of the end because a \@ there has no token after it.
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (IsSwitch(tokens[i], u'@'))
            picture = tokens[i + 1];
    return picture;
}

int32_t ParseSymbolCode(std::u16string_view code, WideString &font, const SymbolFontQuery &isSymbol)
{
    font.clear();
    const size_t blank = code.find(kBlank);
    if (blank == std::u16string_view::npos)
        return kUnknownSymbol;
    // Takes the digits directly after the first blank, in decimal only. Without a digit there,
    // DecimalOrZero gets an empty text and the code is 0.
    size_t end = blank + 1;
    while (end < code.size() && code[end] >= u'0' && code[end] <= u'9')
        ++end;
    int32_t value = DecimalOrZero(code.substr(blank + 1, end - blank - 1));
    const size_t switchAt = code.find(u"\\f ");
    if (switchAt != std::u16string_view::npos) {
        // The 3 is the length of the \f switch with its blank. The name starts after any blanks
        // and straight quotes and runs to the next straight quote, or to the end of the text when
        // there is none.
        std::u16string_view rest = code.substr(switchAt + 3);
        size_t start = 0;
        while (start < rest.size() && (rest[start] == kBlank || rest[start] == kQuote))
            ++start;
        rest = rest.substr(start);
        font = Trimmed(rest.substr(0, rest.find(kQuote)));
    }
    // For a symbol font 61623 (0xF0B7) becomes 183 (0xB7). The code stays as it is without a font
    // name, without a query or for a font that is no symbol font.
    if (value > kHighestSymbolCode && !font.empty() && isSymbol && isSymbol(font))
        value -= kSymbolFontBase;
    // A code beyond one UTF-16 unit names no character the text can hold.
    return value > 0xFFFF ? kUnknownSymbol : value;
}

WideString BuildSymbolCode(int32_t code, std::u16string_view font)
{
    const std::string digits = std::to_string(code);
    WideString text =
        u"SYMBOL " + WideString(digits.begin(), digits.end()) + u" \\f " + QuoteFieldArg(font);
    if (code >= 128)
        text += u" \\u";
    return text;
}

bool IsRegisteredSymbolFont(std::u16string_view font)
{
    // Without a font manager no face counts as a symbol font. The signature fits SymbolFontQuery,
    // so this function can be handed to ParseSymbolCode.
    if (!FontManagerExists())
        return false;
    const ObjectHandle handle = FontManager().FindFont(font);
    const TRegFont *entry = handle != kNoHandle ? FontManager().Font(handle) : nullptr;
    return entry && entry->symbol;
}

bool ParseStyleRefCode(const TStyleList &styles, std::u16string_view code, int32_t &index,
                       bool &numberFlag, WideString &name)
{
    bool fromBottom = false;
    numberFlag = false;
    name.clear();
    bool named = false;
    const std::vector<WideString> tokens = TokenizeFieldCode(code);
    // The argument of \* is stepped over so that a format word is not taken for the style name.
    // The first token without a leading backslash is the name, and later ones are ignored.
    for (size_t i = 0; i < tokens.size(); ++i) {
        WideString argument;
        if (IsSwitch(tokens[i], u'l'))
            fromBottom = true;
        else if (IsSwitch(tokens[i], u'n'))
            numberFlag = true;
        else if (IsSwitch(tokens[i], u'*'))
            TakeArgument(tokens, i, argument);
        else if (!named && (tokens[i].empty() || tokens[i][0] != kBackslash)) {
            name = tokens[i];
            named = true;
        }
    }
    // Only the part before the first comma is looked up, so "Title,Big" becomes Title; without a
    // comma the name stays whole.
    name = name.substr(0, name.find(u','));
    index = styles.FindByName(name);
    // The name as written has priority; the French translation is tried only when the list has no
    // such style, so a style that really bears that name is found first.
    if (index < 0) {
        const WideString builtIn = FrenchStyleNameToBuiltIn(name);
        if (!builtIn.empty())
            index = styles.FindByName(builtIn);
    }
    // When both lookups fail, name keeps the text from the code, cut at the comma, and index stays
    // negative.
    if (index >= 0)
        name = styles[index].Name;
    return fromBottom;
}

namespace {

// \h sets the first flag, the second switch letter the second flag; the first other token
// is the bookmark.
void ParseReferenceCode(std::u16string_view code, char16_t second, bool *hyperlink, bool *other,
                        WideString &bookmark)
{
    // The results are cleared first, so a code without switches or bookmark leaves no old values
    // behind. Either flag pointer may be null when the caller has no use for it.
    bookmark.clear();
    if (hyperlink)
        *hyperlink = false;
    if (other)
        *other = false;
    bool named = false;
    // No switch takes an argument here, so in PAGEREF \h Mark the token Mark is the bookmark
    // although it follows a switch.
    for (const WideString &token : TokenizeFieldCode(code)) {
        if (IsSwitch(token, u'h')) {
            if (hyperlink)
                *hyperlink = true;
        } else if (IsSwitch(token, second)) {
            if (other)
                *other = true;
        } else if (!named && !IsAnySwitch(token)) {
            bookmark = token;
            named = true;
        }
    }
}

} // namespace

void ParsePageRefCode(std::u16string_view code, bool *hyperlink, bool *relative,
                      WideString &bookmark)
{
    ParseReferenceCode(code, u'p', hyperlink, relative, bookmark);
}

void ParseNoteRefCode(std::u16string_view code, bool *hyperlink, bool *markFormat,
                      WideString &bookmark)
{
    ParseReferenceCode(code, u'f', hyperlink, markFormat, bookmark);
}

WideString ApplyCaseSwitch(std::u16string_view text, uint8_t kind)
{
    switch (kind) {
    case ckUpper:
        return platform::UpperCaseText(text);
    case ckLower:
        return platform::LowerCaseText(text);
    case ckFirstCap: {
        // The whole text is lowered before its first character is raised, so "hELLO wORLD" becomes
        // "Hello world"; ckCaps makes it "Hello World".
        WideString out = platform::LowerCaseText(text);
        if (!out.empty())
            out.replace(0, 1, platform::UpperCaseText(out.substr(0, 1)));
        return out;
    }
    case ckCaps: {
        WideString out = platform::LowerCaseText(text);
        // True while inside a run of letters and digits; only the first unit of a run is raised. A
        // digit opens a run too, so "3RD PARTY" becomes "3rd Party".
        bool inRun = false;
        for (size_t i = 0; i < out.size(); ++i) {
            const bool word = platform::IsLetterOrDigitUnit(out[i]);
            if (word && !inRun)
                out.replace(i, 1, platform::UpperCaseText(out.substr(i, 1)));
            inRun = word;
        }
        return out;
    }
    default:
        return WideString(text);
    }
}

WideString NumberToText(int32_t number, uint8_t style)
{
    // The lower-case styles are the upper-case texts put through LowerCaseText. Any other style
    // value, kNoNumberStyle among them, comes out in decimal.
    switch (style) {
    case nsLowerLetters:
        return platform::LowerCaseText(Wide(NumberToLetters(number)));
    case nsUpperLetters:
        return Wide(NumberToLetters(number));
    case nsLowerRoman:
        return platform::LowerCaseText(Wide(IntToRoman(number)));
    case nsUpperRoman:
        return Wide(IntToRoman(number));
    default: {
        const std::string digits = std::to_string(number);
        return WideString(digits.begin(), digits.end());
    }
    }
}

WideString FormatNumberByNumberingType(int32_t number, TNumberFormat format)
{
    switch (format) {
    case nfDecimal:
        return NumberToText(number, nsDecimal);
    case nfUpperRoman:
        return NumberToText(number, nsUpperRoman);
    case nfLowerRoman:
        return NumberToText(number, nsLowerRoman);
    case nfUpperLetter:
        return NumberToText(number, nsUpperLetters);
    case nfNoteSymbols: {
        static constexpr char16_t kSymbols[] = {u'*', u'\u2020', u'\u2021', u'\u00A7'};
        // Numbers below 1 have no symbol, and the division and remainder below rely on number - 1
        // not being negative.
        if (number < 1)
            return {};
        // The four symbols are used in turn and grow by one repeat each round: 1 gives one
        // asterisk, 4 a section sign, 5 two asterisks and 6 two daggers. From 1025 on the repeat
        // would pass 256 and is held there.
        const int32_t repeat = std::min((number - 1) / 4 + 1, kMaxNoteSymbolRepeat);
        return WideString(static_cast<size_t>(repeat), kSymbols[(number - 1) % 4]);
    }
    // Formats not named above come out as lower-case letters, whereas NumberToText falls back to
    // decimal.
    default:
        return NumberToText(number, nsLowerLetters);
    }
}

WideString BuildLevelNumberList(std::u16string_view levelText)
{
    WideString digits;
    // A placeholder is the character whose code is the level itself, 0 to 8. A text of character
    // 0, a full stop and character 2 gives "13". The digits come in level order, once each. Since
    // level 0 is the null character, levelText has to carry its real length.
    for (int32_t level = 0; level < kLevelCount; ++level)
        if (levelText.find(static_cast<char16_t>(level)) != std::u16string_view::npos)
            digits += static_cast<char16_t>(u'1' + level);
    return digits;
}
