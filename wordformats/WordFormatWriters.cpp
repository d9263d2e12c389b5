#include "wordformats/WordFormatWriters.h"

#include "files/WriterRegistry.h"
#include "wordformats/docx/DocxWriter.h"

void RegisterWordFormatWriters()
{
    RegisterWriter(weDocx, WriteDocxFile);
}

void UnregisterWordFormatWriters()
{
    RegisterWriter(weDocx, nullptr);
}
