#pragma once
// The automatic styles of a table and of its columns, rows and cells, read into the values
// of the table model.
#include "document/tables/TTableRow.h"
#include "wordformats/odt/TOdtReadState.h"

// Where a table stands and how wide it is, by its style.
struct TOdtTableLook
{
    int32_t Alignment = 0;     // 0 left, 1 centre, 2 right
    int32_t LeftEdge = 0;      // twips from the left margin
    int32_t Width = 0;         // twips; 0 when the style gives none
    int32_t RelativeWidth = 0; // fiftieths of a percent of the text width; 0 none
};

// A column's width by its style: twips and the relative share, 0 when not given.
struct TOdtColumnWidth
{
    int32_t Twips = 0;
    int32_t Share = 0;
};

// The style named by the element's "table:style-name": content.xml's automatic styles,
// then styles.xml's automatic and common ones; the empty node when there is none.
TXML *OdtTableElementStyle(const TXML *element, const TOdtReadState &state);
TOdtTableLook OdtReadTableLook(const TXML *table, const TOdtReadState &state);
TOdtColumnWidth OdtReadColumnWidth(const TXML *column, const TOdtReadState &state);
// Height and keeping together of the row.
void OdtApplyRowStyle(const TXML *row, TTableRow &record, const TOdtReadState &state);
// Borders, background, paddings and vertical alignment of the cell.
void OdtApplyCellStyle(const TXML *cell, TTableCell &record, const TOdtReadState &state);
