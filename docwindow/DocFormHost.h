#pragma once
// What a document window asks of the program around it: the view options, full screen
// and toolbar customising, the close conversation, the print run's snapshot and the
// active document. The main window installs one instance at start-up.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class QImage;
class TDoc;

// The answers of a Yes / No / Cancel message box.
enum class TSaveAnswer : uint8_t
{
    Yes,
    No,
    Cancel,
};

class DocFormHost
{
public:
    virtual ~DocFormHost() = default;

    // The "Ctrls" word of the view options that belong to the document: byte 0 the
    // horizontal ruler, byte 1 the vertical ruler, byte 2 the scroll bars (1 horizontal,
    // 2 vertical, 3 both).
    virtual uint32_t ViewControls(const TDoc &doc) const = 0;
    virtual bool IsFullScreen() const = 0;
    // The full-screen option word "FS_GUI": bit 2 allows the rulers, bit 3 the scroll bars.
    virtual uint32_t FullScreenGui() const = 0;
    virtual bool IsCustomizingToolbars() const = 0;
    // The spotlight option word "Spotlight".
    virtual uint32_t SpotlightOptions() const = 0;
    // Document windows are being torn down program-wide.
    virtual bool IsTearingDownWindows() const = 0;

    // A shape is selected or a typing flash is drawing frames: the caret stays away.
    virtual bool CaretBlockedByDocument(const TDoc &doc) const = 0;

    // The program closes because its own drive is being removed.
    virtual bool IsClosingForDriveRemoval() const = 0;
    // Brings the document's window to the front.
    virtual void ActivateDocumentWindow(TDoc &doc) = 0;
    // A confirmation message box with Yes, No and Cancel.
    virtual TSaveAnswer AskYesNoCancel(const WideString &text) = 0;
    // Saves the document; false when it was not saved (the reason has been shown).
    virtual bool SaveDocument(TDoc &doc) = 0;
    // The window closed: the dispatcher closes the document keeping the window (which
    // detaches and frees itself once its close event is over) and the program's close
    // event fires.
    virtual void DocumentWindowClosed(TDoc &doc) = 0;

    // A plain message in the status bar.
    virtual void ShowStatusMessage(const WideString &text) = 0;

    // The program's active document, nullptr for none.
    virtual void SetActiveDocument(TDoc *doc) = 0;

    // While a print run lays documents out for the printer, windows show the main
    // window's snapshot taken before it; nullptr otherwise.
    virtual const QImage *PrintRunSnapshot() const = 0;
};

// Required.
ServiceSlot<DocFormHost> &DocFormHostSlot();
DocFormHost &GetDocFormHost();
