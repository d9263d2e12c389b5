#pragma once
// How many tables, rows, cells, footnotes, endnotes and pictures a loaded document holds,
// and on how many pages it lies: figures to set beside another reader's for the same file.
#include "document/TDoc.h"
#include "platform/StringTypes.h"

#include <cstdint>

struct DocumentStructure
{
    int32_t Tables = 0;
    int32_t Rows = 0;
    int32_t Cells = 0;     // merged-away cells left out
    int32_t Footnotes = 0; // by their references
    int32_t Endnotes = 0;
    int32_t Pictures = 0;
    int32_t Pages = 0;

    bool operator==(const DocumentStructure &) const = default;
};

// Every story is counted, headers and footers too; Pages stays 0.
DocumentStructure CountDocumentStructure(const TDoc &doc);
// The counts with the pages of the whole document laid out.
DocumentStructure CountDocumentStructureWithPages(TDoc &doc);
// The counts tab-separated in the order of the members.
AnsiString DocumentStructureLine(const DocumentStructure &structure);
