#pragma once
// The view states the editing layer owns and the document ends or toggles: the split
// view, the flash effect, and header/footer editing. Callers: the document's view changes,
// undo and the post-edit update. Required; the editing layer installs it.
#include "platform/ServiceSlot.h"

class TDoc;

class EditingViewStates
{
public:
    virtual ~EditingViewStates() = default;

    virtual void ToggleSplitView(TDoc &doc) = 0;
    virtual void EndFlashEffect(TDoc &doc) = 0;
    virtual void LeaveHeaderFooterEditing(TDoc &doc) = 0;
};

ServiceSlot<EditingViewStates> &EditingViewStatesSlot();
EditingViewStates &GetEditingViewStates();
