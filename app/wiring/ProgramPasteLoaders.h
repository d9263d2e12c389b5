#pragma once
// The paste readers of the program: those of the file formats, and the files inserted
// noted in the recent lists of the Insert Picture and Insert File drop-downs.
#include "files/FilePasteLoaders.h"

class ProgramPasteLoaders : public FilePasteLoaders
{
public:
    void FileInserted(const WideString &fileName, bool picture) override;
};
