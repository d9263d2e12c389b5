/*
 * Gives documents a stand-alone environment: questions get fixed neutral answers (no folder, no
 * active document, no partner, zero counters) and notifications do nothing. Building the object
 * makes it the installed document host and destroying it leaves none, so its lifetime frames the
 * work on documents.
 */
#pragma once
// The program around a document when no program runs: documents without a window for
// the tool and the tests, with default options and nothing to update on screen.
#include "document/DocumentHost.h"
#include "document/DocumentWindow.h"
#include "document/TDoc.h"

class ToolDocumentHost : public DocumentHost
{
public:
    // Registers its own address, so the object has to outlive the documents that call the host.
    ToolDocumentHost() { SetDocumentHost(this); }
    // Clears the host instead of restoring an earlier one, so these objects must not be nested.
    ~ToolDocumentHost() override { SetDocumentHost(nullptr); }
    // A copy's destructor would clear the host while the original is still in use.
    ToolDocumentHost(const ToolDocumentHost &) = delete;
    ToolDocumentHost &operator=(const ToolDocumentHost &) = delete;

    const DocumentOptions &Options() const override { return options_; }
    void StorePreviewZoom(int32_t, uint8_t) override {}
    void StoreDefaultViewMode(bool, uint8_t) override {}
    WideString LastUsedFolder(int32_t) const override { return {}; }
    bool IsOpenDocumentPath(const WideString &) const override { return false; }
    bool IsActiveDocument(const TDoc &) const override { return false; }
    void DocumentDestroyed(TDoc &) override {}
    bool IsApplicationClosing() const override { return false; }
    bool IsInTemplatesFolder(const WideString &) const override { return false; }
    WideString RevoveZeduFilePath() const override { return {}; }
    // Null stands for a document that has no window.
    std::unique_ptr<DocumentWindow> CreateWindow(TDoc &) override { return nullptr; }
    SyncScrollPartner SyncScrollPartnerOf(const TDoc &) const override { return {}; }
    void RequestUIUpdate() override {}
    void UpdateUINow() override {}
    void SetPreviewChangePending(bool) override {}
    void RequestRepaint() override {}
    bool IsSymbolFont(ObjectHandle) const override { return false; }
    void NoteFontInUse(ObjectHandle, int32_t) override {}
    int32_t SpellStateCounter() const override { return 0; }
    int32_t LoadedCheckerCount() const override { return 0; }

private:
    // Options() returns a reference to this member, valid only while the host lives.
    DocumentOptions options_;
};
