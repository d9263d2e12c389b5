#pragma once
// The small CSS subset of the HTML reader: rules from style elements, declarations from
// style attributes, presentational attributes and element presets, all on one property
// stack; values converted to the element's character format, the paragraph being read
// and the table cell being built. No specificity: the last push of a property wins.
#include "files/html/THtmlReadState.h"

#include <string>
#include <string_view>
#include <vector>

// A parsed number with its unit.
struct TCSS_NumAttrVal
{
    uint8_t Valid = 0;
    uint8_t UnitKind = 255;
    double Number = 0;
    AnsiString UnitText;
    int32_t Twips = kUnsetHtmlLength;
};

void ParseCssStyleSheet(std::u16string_view text, THtmlReadState &state);
void MatchCssRules(const TXML *element, THtmlReadState &state);
void ParseCssDeclarations(std::u16string_view text, THtmlReadState &state);
void PushCssProperty(int32_t property, const WideString &value, THtmlReadState &state);
// The number of a CSS property name (ignoring case); -1 when unknown.
int32_t CssPropertyNumber(std::string_view name);

std::vector<std::string> SplitCssTokens(std::string_view text);
bool ParseCssNumber(std::string_view text, double &number);
// Em lengths count in fontSize, rem lengths in the base font size (half-points).
TCSS_NumAttrVal ParseCssLength(std::string_view text, int32_t fontSize, int32_t baseFontSize);
// Changes colour only when text (lower case) is a colour.
void ParseCssColor(std::string_view text, int32_t &colour);

// The element's format, and for a paragraph-level element the attributes of the
// paragraph being read and the settings of the cell being built.
void ApplyCssProperties(THtmlElementState &element, THtmlReadState &state);
// The set attributes of the element's format as inline codes of the paragraph being read.
void EmitCharFormat(const THtmlElementState &element, THtmlReadState &state);

// The attribute's value on the node; nullptr when it has none.
const WideString *HtmlAttributeValue(const TXML *node, std::string_view name);
