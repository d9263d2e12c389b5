/*
 * Tallies the parts of a loaded document by walking its paragraphs for tables, its field handles
 * for notes and its shape handles for pictures. The three passes each add to their own members of
 * one structure and read the document without changing it. The page count is a separate step,
 * because it first has to lay the document out.
 */
#include "files/DocumentStructure.h"

#include "document/TTextPos.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "layout/Pagination.h"

#include <algorithm>
#include <string>

namespace {

void CountRow(const TDoc &doc, int32_t rowEnd, DocumentStructure &structure)
{
    ++structure.Rows;
    // A row end without row data still counts as a row, but adds no cells.
    if (const TTableRow *row = GetTableRow(doc, rowEnd)) {
        for (int32_t k = 0; k < std::clamp(row->CellCount, 0, kMaxTableCells); ++k)
            structure.Cells += IsMergedAway(row->Cells[k]) ? 0 : 1;
    }
}

void CountTables(const TDoc &doc, DocumentStructure &structure)
{
    // Jumps from table to table: for a table in paragraphs 4 to 9, i stops at 4, the inner loop
    // looks for row ends in 4..9, and the scan resumes at 10.
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        if (!IsParInTable(doc, i))
            continue;
        ++structure.Tables;
        TTextRange table;
        GetTableRange(doc, i, table);
        // Never before i, so the scan moves forward even if the range found ends earlier.
        const int32_t last = std::max(i, table.End.Par);
        for (int32_t par = i; par <= last; ++par) {
            if (IsRowEndPar(doc, par))
                CountRow(doc, par, structure);
        }
        i = last;
    }
}

void CountNotes(const TDoc &doc, DocumentStructure &structure)
{
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        if (!field || field->Kind != fkNoteReference)
            continue;
        const TField *note = doc.Field(field->Note);
        // A reference whose note field is gone is counted as a footnote.
        ++(note && note->Type == kEndnoteClass ? structure.Endnotes : structure.Footnotes);
    }
}

// Horizontal rules are drawn lines, and shapes without a readable picture show nothing.
void CountPictures(const TDoc &doc, DocumentStructure &structure)
{
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
        const TShape *shape = doc.Shape(h);
        if (shape && !shape->IsHorizontalRule() && shape->Picture().ImageKind != gkNone)
            ++structure.Pictures;
    }
}

} // namespace

DocumentStructure CountDocumentStructure(const TDoc &doc)
{
    DocumentStructure structure;
    CountTables(doc, structure);
    CountNotes(doc, structure);
    CountPictures(doc, structure);
    return structure;
}

DocumentStructure CountDocumentStructureWithPages(TDoc &doc)
{
    DocumentStructure structure = CountDocumentStructure(doc);
    PaginateAll(doc);
    structure.Pages = PageCount(doc);
    return structure;
}

AnsiString DocumentStructureLine(const DocumentStructure &structure)
{
    AnsiString line;
    // Two tables with five rows and twelve cells, and nothing else, give 2, 5, 12, 0, 0, 0, 0
    // between tabs.
    for (int32_t count : {structure.Tables, structure.Rows, structure.Cells, structure.Footnotes,
                          structure.Endnotes, structure.Pictures, structure.Pages})
        line += (line.empty() ? "" : "\t") + std::to_string(count);
    return line;
}
