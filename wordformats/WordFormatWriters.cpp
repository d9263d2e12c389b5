/*
 * Enters the DOC and DOCX writers in the saving registry and overwrites them with null; both
 * functions must name the same formats.
 */
#include "wordformats/WordFormatWriters.h"

#include "files/WriterRegistry.h"
#include "wordformats/doc/DocWriter.h"
#include "wordformats/docx/DocxWriter.h"

void RegisterWordFormatWriters()
{
    RegisterWriter(weDoc, WriteDocFile);
    RegisterWriter(weDocx, WriteDocxFile);
}

void UnregisterWordFormatWriters()
{
    RegisterWriter(weDoc, nullptr);
    RegisterWriter(weDocx, nullptr);
}
