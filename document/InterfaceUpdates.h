#pragma once
// The main window's update requests: edits, undo, saving and the document window ask for
// the menus, toolbars and status bar to follow, now or at the next idle moment. Required;
// the program installs it with the document host.
#include "platform/ServiceSlot.h"

class InterfaceUpdates
{
public:
    virtual ~InterfaceUpdates() = default;

    virtual void RequestUIUpdate() = 0;
    virtual void UpdateUINow() = 0;
    virtual void SetPreviewChangePending(bool pending) = 0;
    virtual void RequestRepaint() = 0;
};

ServiceSlot<InterfaceUpdates> &InterfaceUpdatesSlot();
InterfaceUpdates &GetInterfaceUpdates();
