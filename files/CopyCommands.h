#pragma once
// Copies of a document under another name and format: Save Copy As (command 203), and
// the writing step that Save As Template shares with it. The document keeps its own
// name, format, text encoding, line ends and password on every path, failures included.
#include "document/TDoc.h"
#include "platform/StringTypes.h"

#include <cstdint>

// What a copy may borrow from the document (format, text encoding, line ends, password,
// properties), given back when this ends.
class KeptSaveSettings
{
public:
    explicit KeptSaveSettings(TDoc &doc);
    ~KeptSaveSettings();
    KeptSaveSettings(const KeptSaveSettings &) = delete;
    KeptSaveSettings &operator=(const KeptSaveSettings &) = delete;

private:
    TDoc &doc_;
    int32_t format_;
    int32_t encoding_;
    uint8_t lineEnds_;
    bool hasPassword_;
    AnsiString password_;
    TDocProps properties_;
};

// kFileSaved when written, kFileNotSaved otherwise.
uint8_t FileSaveCopyAs(TDoc &doc);

// After the name was chosen: the password of the encrypted format, the encoding of plain
// text, then the copy; with addRecent its name goes to the top of the recent files.
uint8_t WriteCopyAs(TDoc &doc, const WideString &name, int32_t format, bool addRecent);

// True, after the warning, when the name is that of another open document.
bool RefuseOtherOpenDocumentName(const TDoc &doc, const WideString &name);
