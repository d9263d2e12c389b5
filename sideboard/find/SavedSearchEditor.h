#pragma once
// The saved-search editor without its widgets ("Edit Saved Searches", also the chooser
// "Choose Saved Search"): it renames and deletes entries of the live list and puts the
// list back from its copy unless the edits are confirmed in edit mode.
#include "platform/StringTypes.h"
#include "sideboard/find/TSavedSearch.h"

#include <cstdint>
#include <vector>

enum TSavedSearchEditorMode : uint8_t
{
    seEdit = 0,
    seChoose = 1,
};

class SavedSearchEditor
{
public:
    explicit SavedSearchEditor(uint8_t mode);

    uint8_t Mode() const { return mode_; }
    std::vector<WideString> Names() const;
    int32_t Selected() const { return selected_; }
    void Select(int32_t index);
    bool CanChange() const { return !Entries().empty(); }
    WideString Description() const;

    // Asks for the new name ("Rename Search"); false on Cancel.
    bool RenameSelected();
    // The entry after it is selected, or the one before when the last went.
    void DeleteSelected();
    // OK in edit mode stores the list; anything else puts the copy back.
    void Close(bool ok);

private:
    const TSavedSearchList &Entries() const;
    bool NameTakenByOther(const WideString &name) const;

    uint8_t mode_;
    TSavedSearchList kept_;
    int32_t selected_ = 0;
};
