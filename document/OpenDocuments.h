#pragma once
// The program's list of open documents and their windows, as a document sees it: which
// one is active, whether a path is open, the window a shown document gets, the partner it
// scrolls with, and its end. Callers: the document object, its views and names, the
// style-list undo and the file commands. Required; the program installs it with the
// document host.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class DocumentWindow;
class TDoc;

// What a document needs to scroll along with another one shown beside it.
struct SyncScrollPartner
{
    TDoc *Partner = nullptr; // nullptr when synchronous scrolling does not pair the document
    int32_t Offset = 0;      // the partner's y less this document's
    bool Leading = false;    // the document is the one the user scrolls
};

class OpenDocuments
{
public:
    virtual ~OpenDocuments() = default;

    virtual bool IsOpenDocumentPath(const WideString &path) const = 0;
    virtual bool IsActiveDocument(const TDoc &doc) const = 0;
    // Drops every program-wide reference to the document.
    virtual void DocumentDestroyed(TDoc &doc) = 0;
    virtual bool IsApplicationClosing() const = 0;
    virtual std::unique_ptr<DocumentWindow> CreateWindow(TDoc &doc) = 0;
    virtual SyncScrollPartner SyncScrollPartnerOf(const TDoc &doc) const = 0;
};

ServiceSlot<OpenDocuments> &OpenDocumentsSlot();
OpenDocuments &GetOpenDocuments();
