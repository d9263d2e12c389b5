#pragma once
// What undo, the post-edit update and the dispatcher tell the main window: which parts of
// the interface to update, the document undo made current, rulers to reset, and that a
// document was edited. Optional: the null object is MainWindowUpdates itself, which
// ignores them.
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

class MainWindowUpdates
{
public:
    virtual ~MainWindowUpdates() = default;

    virtual void SetUIUpdateRequest(int32_t) {}
    virtual void SetMainDocument(TDoc *) {}
    virtual void ResetRulers(TDoc &) {}
    virtual void NoteDocumentEdited(TDoc &) {}
};

ServiceSlot<MainWindowUpdates> &MainWindowUpdatesSlot();
MainWindowUpdates &GetMainWindowUpdates();
