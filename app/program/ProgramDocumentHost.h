#pragma once
// The program's answers to what a document asks of the program around it: the open
// documents come from the document dispatcher (once there is one), windows are document
// windows, and interface updates go to the main window's update requests.
#include "document/DocumentHost.h"
#include "foundation/MeasureUnits.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/ServiceSlot.h"

#include <functional>

class TDocDispatcher;

// The kind of LoadSave/Paths where new documents are named and documents are saved.
constexpr int32_t kDocumentsFolderKind = 2;

// The folder last used for a kind of LoadSave/Paths: the kind's default folder, made
// when missing so that a file dialog can start in it.
WideString ProgramLastUsedFolder(int32_t kind);

// Also the source of the unit lengths are shown in, the one the options chose.
class ProgramDocumentHost : public DocumentHost, public MeasureUnitSource
{
public:
    // forget: what else must drop a destroyed document (caret shapes and the like).
    explicit ProgramDocumentHost(std::function<void(const TDoc &)> forget = {});

    // The dispatcher the open-document questions go to; nullptr while there is none.
    void SetDispatcher(TDocDispatcher *dispatcher) { dispatcher_ = dispatcher; }

    const DocumentOptions &Options() const override { return options_; }
    // The values taken from the options holder.
    void SetOptions(DocumentOptions options) { options_ = std::move(options); }
    TMeasureUnit DisplayUnit() const override { return unit_; }
    void SetDisplayUnit(TMeasureUnit unit) { unit_ = unit; }
    void StorePreviewZoom(int32_t zoom, uint8_t zoomMode) override;
    void StoreDefaultViewMode(bool plainText, uint8_t viewMode) override;
    WideString LastUsedFolder(int32_t kind) const override { return ProgramLastUsedFolder(kind); }

    bool IsOpenDocumentPath(const WideString &path) const override;
    bool IsActiveDocument(const TDoc &doc) const override;
    void DocumentDestroyed(TDoc &doc) override;
    bool IsApplicationClosing() const override;
    bool IsInTemplatesFolder(const WideString &path) const override;
    WideString RevoveZeduFilePath() const override;
    std::unique_ptr<DocumentWindow> CreateWindow(TDoc &doc) override;
    // The partner of the side-by-side view while it scrolls synchronously.
    SyncScrollPartner SyncScrollPartnerOf(const TDoc &doc) const override;

    void RequestUIUpdate() override;
    void UpdateUINow() override;
    void SetPreviewChangePending(bool) override {}
    void RequestRepaint() override;

    bool IsSymbolFont(ObjectHandle font) const override { return IsProgramSymbolFont(font); }
    void NoteFontInUse(ObjectHandle, int32_t) override {}
    int32_t SpellStateCounter() const override;
    int32_t LoadedCheckerCount() const override;

private:
    DocumentOptions options_;
    TMeasureUnit unit_ = TMeasureUnit::Inch;
    std::function<void(const TDoc &)> forget_;
    TDocDispatcher *dispatcher_ = nullptr;
};

// The program's host while the document unit runs, for the options handed to the documents.
ServiceSlot<ProgramDocumentHost> &ProgramDocumentHostSlot();
