#pragma once
// What the document object asks of the program around it, as one object for the program
// (and the hosts of documents without a program) that answer all of it. Callers use the
// single roles; stand-ins implement and install only the roles they answer.
#include "document/DocumentPlaces.h"
#include "document/DocumentSettings.h"
#include "document/FontSpellingState.h"
#include "document/InterfaceUpdates.h"
#include "document/OpenDocuments.h"

class DocumentHost : public DocumentSettings,
                     public DocumentPlaces,
                     public OpenDocuments,
                     public InterfaceUpdates,
                     public FontSpellingState
{
};

// Installs one host in the slot of every role for its own lifetime.
class ScopedDocumentHost
{
public:
    explicit ScopedDocumentHost(DocumentHost &host);

private:
    ScopedService<DocumentSettings> settings_;
    ScopedService<DocumentPlaces> places_;
    ScopedService<OpenDocuments> openDocuments_;
    ScopedService<InterfaceUpdates> interfaceUpdates_;
    ScopedService<FontSpellingState> fontSpelling_;
};
