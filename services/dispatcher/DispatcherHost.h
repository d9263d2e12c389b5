#pragma once
// What the document dispatcher asks of the main window and the program around it: the
// document area that holds the documents' windows, captions, the document bar, the
// recent lists and the status bar. The main window installs one when it makes the
// dispatcher; the dispatcher never reaches for a window itself.
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

enum TDocWindowState : uint8_t
{
    dwsNormal = 0,
    dwsMinimized = 1,
    dwsMaximized = 2,
};

class DispatcherHost
{
public:
    virtual ~DispatcherHost() = default;

    // The document's window joins the document area (with its icon; a minimised one is
    // restored), maximised on request.
    virtual void ShowDocumentWindow(TDoc &doc, bool maximize) = 0;
    // Takes the window of a document that stays loaded (the Revove Zedu) off the area.
    virtual void HideDocumentWindow(TDoc &) {}
    // The window's normal bounds in the document area, in pixels.
    virtual TRect DocumentWindowBounds(const TDoc &doc) const = 0;
    virtual void SetDocumentWindowBounds(TDoc &doc, const TRect &bounds) = 0;
    virtual TDocWindowState DocumentWindowState(const TDoc &doc) const = 0;
    virtual void SetDocumentWindowState(TDoc &doc, TDocWindowState state) = 0;
    // The document area's size less 4 pixels each way, as tiled windows share it.
    virtual TPoint DocumentAreaSize() const = 0;
    // Makes the document's window the active one.
    virtual void ActivateDocumentWindow(TDoc &doc) = 0;

    // The captions of the main window and of the documents' windows.
    virtual void UpdateCaptions() = 0;
    // The document bar must be rebuilt; removed names a document that left the list.
    virtual void DocumentBarChanged(const TDoc *removed) = 0;
    virtual void RequestUIUpdate() = 0;
    // Menus, toolbars, document bar and status bar at once.
    virtual void UpdateUINow() = 0;
    virtual void ResetStatusMessage() = 0;
    // The last document closed: the main window drops its document-dependent state.
    virtual void NoDocumentsLeft() = 0;
    virtual bool IsApplicationTerminating() const = 0;

    // The file name to the top of the recent documents, and its folder of the folders.
    virtual void AddToRecentLists(const WideString &fileName) = 0;
    // The stored editing time and typed-character count of a file, applied to doc.
    virtual void RestoreEditingTime(TDoc &doc) = 0;
    // The password of a new encrypted document; false when the user cancels.
    virtual bool AskNewDocumentPassword(TDoc &doc) = 0;
    // Forgets the answer the text conversion dialog remembered for the files being opened.
    virtual void ForgetTextConversionAnswer() = 0;
};
