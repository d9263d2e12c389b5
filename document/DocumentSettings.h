#pragma once
// The options a document reads (view, preview zoom, plain-text saving, the user's name)
// and the view choices it stores back. Callers: the document object, layout and painting,
// the document window and saving. Required; the program installs it with the document
// host.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

// The bit of View/Flags that shows the gridlines of tables.
constexpr uint32_t kViewFlagGridlines = 0x4;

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

class DocumentSettings
{
public:
    virtual ~DocumentSettings() = default;

    virtual const DocumentOptions &Options() const = 0;
    virtual void StorePreviewZoom(int32_t zoom, uint8_t zoomMode) = 0;
    virtual void StoreDefaultViewMode(bool plainText, uint8_t viewMode) = 0;
};

ServiceSlot<DocumentSettings> &DocumentSettingsSlot();
DocumentSettings &GetDocumentSettings();
