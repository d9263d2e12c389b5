#pragma once
// The small mark-up language of the hyper box: code units below 32 (and the no-break
// space) switch colours, bold, indents and alignment, draw boxes, rules, glyphs and
// swatches, and open numbered links; every other code unit is text.
#include <QString>

#include <cstdint>

namespace hyper {

constexpr char16_t kLink = 1;
constexpr char16_t kNumbers = 2;
constexpr char16_t kNumbersEnd = 3;
constexpr char16_t kHidden = 4;
constexpr char16_t kPassive = 5;
constexpr char16_t kMinusBox = 6;
constexpr char16_t kPlusBox = 7;
constexpr char16_t kUnchecked = 8;
constexpr char16_t kChecked = 9;
constexpr char16_t kEmptyCell = 11;
constexpr char16_t kBold = 12;
constexpr char16_t kLineBreak = 13;
constexpr char16_t kTextColor = 14;
constexpr char16_t kGreyText = 15;
constexpr char16_t kBackColor = 16;
constexpr char16_t kRule = 17;
constexpr char16_t kGlyph = 18;
constexpr char16_t kSwatch = 19;
constexpr char16_t kIndent1 = 20;
constexpr char16_t kIndent2 = 21;
constexpr char16_t kCentre = 22;
constexpr char16_t kRightAlign = 23;
constexpr char16_t kSpace = 32;
constexpr char16_t kNoBreakSpace = 160;
constexpr char16_t kNumberSeparator = u':';

// A group that carries a number between two equal codes (colours, glyphs, swatches).
constexpr bool IsNumberGroup(char16_t c)
{
    return c == kTextColor || c == kBackColor || c == kGlyph || c == kSwatch;
}

} // namespace hyper

// A link of the program's own text: the text is taken as it is.
QString MakeHyperLinkMarkup(int32_t number, const QString &text);
// The same link appended to out, for owners that write many rows; text taken from a
// document is made safe as MarkupSafeText makes it.
enum class TLinkText
{
    Program,
    Document
};
void AppendHyperLink(QString &out, int32_t number, QStringView text,
                     TLinkText kind = TLinkText::Program);
// A number in decimal appended to out, without a temporary string.
void AppendDecimal(QString &out, int64_t number);
// A number group (a colour, a glyph) appended: the code, the number, the code.
void AppendNumberGroup(QString &out, char16_t code, int64_t number);
QString MakeHyperLinkMarkupEx(int32_t number, int32_t second, const QString &text);
// Text taken from a document, made safe to put into mark-up: its code units below 32
// become spaces, so that a name never opens a link or switches a colour.
QString MarkupSafeText(QString text);
