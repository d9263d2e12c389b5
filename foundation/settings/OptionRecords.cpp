/*
 * Deep-copies option snapshots and supplies the records behind a copy that owns them.
 */
#include "foundation/settings/OptionRecords.h"

struct TGlobalDynamicOptions::OwnRecords
{
    TGeneralOptions General;
    TViewOptions View;
    TEditOptions Edit;
    TLoadSaveOptions LoadSave;
};

// Defined here because unique_ptr needs the complete OwnRecords to destroy it, and the header just
// declares that type.
TGlobalDynamicOptions::TGlobalDynamicOptions() = default;
TGlobalDynamicOptions::~TGlobalDynamicOptions() = default;

void CopyOptionsSnapshot(const TGlobalDynamicOptions &source, TGlobalDynamicOptions &target)
{
    // Pointers already set are kept and their records overwritten in place, so copying into the
    // live snapshot changes the program-wide records.
    if (target.General == nullptr) {
        target.own_ = std::make_unique<TGlobalDynamicOptions::OwnRecords>();
        target.General = &target.own_->General;
        target.View = &target.own_->View;
        target.Edit = &target.own_->Edit;
        target.LoadSave = &target.own_->LoadSave;
    }
    *target.General = *source.General;
    target.Maximize = source.Maximize;
    target.NewDoc_Index = source.NewDoc_Index;
    target.ViewMode = source.ViewMode;
    target.ViewModeTXT = source.ViewModeTXT;
    *target.View = *source.View;
    *target.Edit = *source.Edit;
    *target.LoadSave = *source.LoadSave;
}
