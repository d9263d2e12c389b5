#pragma once
// The folders and files a document's name and saving depend on. Callers: naming new
// documents, the template test and the file commands. Required; the program installs it
// with the document host.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class DocumentPlaces
{
public:
    virtual ~DocumentPlaces() = default;

    // Entry kind of LoadSave/Paths.
    virtual WideString LastUsedFolder(int32_t kind) const = 0;
    virtual bool IsInTemplatesFolder(const WideString &path) const = 0;
    virtual WideString RevoveZeduFilePath() const = 0;
};

ServiceSlot<DocumentPlaces> &DocumentPlacesSlot();
DocumentPlaces &GetDocumentPlaces();
