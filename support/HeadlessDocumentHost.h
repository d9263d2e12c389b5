#pragma once
// The program around a document when no program runs: documents without a window for
// tools, benchmarks and tests, with default options and nothing to update on screen.
// It installs itself as the document host for its lifetime.
#include "document/DocumentHost.h"
#include "document/TDoc.h"
#include "document/view/DocumentWindow.h"
#include "foundation/fonts/TFontManager.h"

class HeadlessDocumentHost : public DocumentHost
{
public:
    HeadlessDocumentHost() = default;
    HeadlessDocumentHost(const HeadlessDocumentHost &) = delete;
    HeadlessDocumentHost &operator=(const HeadlessDocumentHost &) = delete;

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
    std::unique_ptr<DocumentWindow> CreateWindow(TDoc &) override { return nullptr; }
    SyncScrollPartner SyncScrollPartnerOf(const TDoc &) const override { return {}; }
    void RequestUIUpdate() override {}
    void UpdateUINow() override {}
    void SetPreviewChangePending(bool) override {}
    void RequestRepaint() override {}
    bool IsSymbolFont(ObjectHandle font) const override { return IsProgramSymbolFont(font); }
    void NoteFontInUse(ObjectHandle, int32_t) override {}
    int32_t SpellStateCounter() const override { return 0; }
    int32_t LoadedCheckerCount() const override { return 0; }

private:
    DocumentOptions options_;
    ScopedDocumentHost installed_{*this};
};
