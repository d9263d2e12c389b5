#pragma once
// A document's text with its table structure, for table tests: each paragraph's
// characters, then "|" for a cell end, "/" for a row end and "~" for any other paragraph.
#include "document/TDoc.h"
#include "document/tables/TableQueries.h"

#include <string>

inline std::string TableGrid(const TDoc &doc)
{
    std::string grid;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        for (int32_t at = 0; at + 1 < par.Length(); ++at)
            grid += static_cast<char>(par.CharAt(at));
        grid += IsRowEndPar(doc, i) ? "/" : EndsCell(doc, i) ? "|" : "~";
    }
    return grid;
}
