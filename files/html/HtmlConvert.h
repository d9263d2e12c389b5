#pragma once
// Stage two of the HTML reader: the tree converted element by element into paragraphs,
// lists, tables, hyperlink and bookmark fields, pictures and horizontal lines, all
// through the paragraph being read of the loader's context.
#include "files/html/THtmlReadState.h"

void ConvertHtmlElement(TXML *node, THtmlReadState &state);

// Ends the paragraph being read (a paragraph mark unless it ends a cell or row) and
// starts the next one.
void HtmlEndParagraph(THtmlReadState &state);
void HtmlWriteText(std::u16string_view text, const THtmlElementState &element,
                   THtmlReadState &state);

// Lists (HtmlLists.cpp).
void BeginHtmlList(const THtmlElementState &element, THtmlReadState &state);
void EndHtmlList(const THtmlElementState &element, THtmlReadState &state);
void ApplyHtmlListStyle(const THtmlElementState &element, THtmlReadState &state);

// Tables (HtmlTables.cpp).
bool HtmlTableIgnored(const THtmlElementState &element, THtmlReadState &state);
void BeginHtmlTable(THtmlElementState &element, THtmlReadState &state);
void EndHtmlTable(THtmlElementState &element, THtmlReadState &state);
void StartHtmlRow(THtmlReadState &state);
void BeginHtmlCell(THtmlReadState &state);
void ApplyHtmlCellSpan(const AnsiString &attribute, const WideString &value, THtmlReadState &state);
void SetHtmlPreferredWidth(THtmlElementState &element, THtmlReadState &state);
void EndHtmlCell(THtmlReadState &state);
void EndHtmlTableRow(THtmlReadState &state);
void HtmlEndRow(THtmlReadState &state);
bool HtmlAddCoveredCell(THtmlReadState &state);

// Pictures and horizontal lines (HtmlPictures.cpp).
void ConvertHtmlRule(const THtmlElementState &element, THtmlReadState &state);
void ConvertHtmlPicture(const THtmlElementState &element, THtmlReadState &state);

// The value of the element's own last entry of the property; nullptr when none.
const WideString *OwnCssValue(const THtmlElementState &element, int32_t property);
