#pragma once
// What the document object asks of the program around it: options, the open documents,
// user-interface updates, the font registry, the spell checker and the document window.
// The program installs one instance at start-up.
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class DocumentWindow;
class TDoc;

// The option values the document object reads.
struct DocumentOptions
{
    int32_t TextEncoding = 1; // LoadSave/TxtEncoding
    uint8_t LineEnd = 0;      // LoadSave/TxtLineEnd
    WideString UserName;      // General/UsrName
    uint32_t ViewFlags = 0;   // View/Flags
    int32_t PreviewZoom = 100;
    uint8_t PreviewZoomMode = 0;
    // Keep a document's last view mode as the default of new documents of its kind.
    bool RememberViewMode = false;     // formatted documents
    bool RememberTextViewMode = false; // plain text
    bool UpdateFieldsInPreview = false;
    bool DimInactiveLayer = true;
    bool SpotlightFollowsCaret = false;
    uint32_t FlagsDOn = 0x7FFFFFFF;  // General/FlagsDOn
    uint32_t FlagsDOff = 0;          // General/FlagsDOff
    int32_t CollapsibleHeadings = 0; // Edit/ColH: 0 saved in files, 1 not saved, 2 off
};

// View/Flags bit: print preview and header/footer editing switch to print layout.
constexpr uint32_t kViewFlagPrintLayoutForPreview = 0x8;

// What a document needs to scroll along with another one shown beside it.
struct SyncScrollPartner
{
    TDoc *Partner = nullptr; // nullptr when synchronous scrolling does not pair the document
    int32_t Offset = 0;      // the partner's y less this document's
    bool Leading = false;    // the document is the one the user scrolls
};

class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    virtual const DocumentOptions &Options() const = 0;
    virtual void StorePreviewZoom(int32_t zoom, uint8_t zoomMode) = 0;
    virtual void StoreDefaultViewMode(bool plainText, uint8_t viewMode) = 0;
    // Entry kind of LoadSave/Paths.
    virtual WideString LastUsedFolder(int32_t kind) const = 0;

    // Open documents.
    virtual bool IsOpenDocumentPath(const WideString &path) const = 0;
    virtual bool IsActiveDocument(const TDoc &doc) const = 0;
    // Drops every program-wide reference to the document.
    virtual void DocumentDestroyed(TDoc &doc) = 0;
    virtual bool IsApplicationClosing() const = 0;
    virtual bool IsInTemplatesFolder(const WideString &path) const = 0;
    virtual WideString RevoveZeduFilePath() const = 0;
    virtual std::unique_ptr<DocumentWindow> CreateWindow(TDoc &doc) = 0;
    virtual SyncScrollPartner SyncScrollPartnerOf(const TDoc &doc) const = 0;

    // User interface.
    virtual void RequestUIUpdate() = 0;
    virtual void UpdateUINow() = 0;
    virtual void SetPreviewChangePending(bool pending) = 0;
    virtual void RequestRepaint() = 0;

    // Fonts and spelling.
    virtual bool IsSymbolFont(ObjectHandle font) const = 0;
    // The font stands before text of the document with that serial number.
    virtual void NoteFontInUse(ObjectHandle font, int32_t docSerial) = 0;
    virtual int32_t SpellStateCounter() const = 0;
    virtual int32_t LoadedCheckerCount() const = 0;
};

// Required.
ServiceSlot<DocumentHost> &DocumentHostSlot();
DocumentHost &GetDocumentHost();
