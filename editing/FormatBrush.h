#pragma once
// The program-wide copy of formatting that the copy-format command makes and ocApplyFormatBrush
// applies: a paragraph style name, or a character and a paragraph format, and the row
// records of a table the copy was made in.
#include "document/TCharAttrs.h"
#include "document/TOperationCode.h"
#include "document/TParAttrs.h"
#include "document/tables/TTableRow.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

struct TFormatBrush
{
    WideString StyleName; // empty when no style was copied
    TCharAttrs CharAttrs{};
    // The character format was copied (Copy font format or the brush taking one), so
    // that Paste font format has something to give.
    bool CharFormatFilled = false;
    // Likewise the paragraph format, for Paste paragraph format.
    bool ParFormatFilled = false;
    TParAttrs ParAttrs{};
    std::vector<TTableRow> Rows; // with their cells; empty outside tables
    uint8_t TableMode = 0;       // 2 and 3: whole rows were copied
};

TFormatBrush &FormatBrush();

// A paragraph format as the brush keeps it: the table-cell flag and the collapsed state say
// where a paragraph stands, not how it looks, and are left out.
void KeepParagraphLook(TParAttrs &attrs);
// The brush's paragraph format for doc: a list or style of another document that doc does
// not have under that number is left out.
TParAttrs BrushParFormatFor(const TDoc &doc);

// A copied style is applied completely when the document knows its name, and nothing
// else happens; otherwise the character format goes to the selection, a paragraph
// format with a set field to the selection or the caret's paragraph, and copied rows'
// cell formats to the table cells the selection covers.
void ApplyFormatBrush(TDoc &doc);

struct TApplyFormatBrushRequest
{
    static constexpr TOperationCode kCode = ocApplyFormatBrush;
};
