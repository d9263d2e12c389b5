#pragma once
// What the writers that pack their parts as ZIP (DOCX, ePub) hand to the packing: the
// content of a first "mimetype" entry, whether pictures are stored uncompressed, files
// whose bytes stand in for others, and one file whose bytes come from memory.
#include "platform/StringTypes.h"

#include <map>
#include <memory>

struct ZipHandOffs
{
    AnsiString MimetypeContent; // none when empty
    bool StorePictures = false; // ".jpg", ".jpeg" and ".png" stored
    // From a file path in the packed folder to the file whose bytes go under its entry.
    std::map<WideString, WideString> SourceSubstitutes;
    // When TZipFile::AddFile is asked for exactly this path, it takes these bytes instead
    // and clears the hand-off.
    WideString InMemoryFilePath;
    std::unique_ptr<AnsiString> InMemoryFile;
};

// The program's one set of hand-offs; user-interface thread only.
ZipHandOffs &GetZipHandOffs();
