#pragma once
// The rules of the Bullets and Numbering dialog, without its window: the three working
// lists (one per kind, so a user who tries another kind and comes back finds his changes),
// the level templates an outline level switches between, the edits of the shown level, the
// apply choice, the gallery box and its commands, and the list handed back on OK. The
// dialog never changes a document: its caller applies what it returns.
#include "embedded/CommandIds.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"
#include "sideboard/lists/ListKinds.h"

#include "document/TAutoList.h"

#include <functional>
#include <memory>
#include <vector>

class TDoc;
class TListGallery;

// Flags of the dialog.
enum : uint32_t
{
    lfShowGallery = 1,
    lfNoListEntry = 2, // the gallery box starts with a no-list entry
    lfLockKind = 4,    // the other kind tabs are removed
    lfShowApply = 8,
};

// The kind of "no list" (or several lists).
constexpr int32_t kNoListKind = 255;

struct TListFormInput
{
    const TAutoList *List = nullptr; // the list to edit; nullptr with Mixed false: no list
    bool Mixed = false;              // several lists, or listed and unlisted text
    int32_t Level = 0;
    uint32_t Flags = 0;
    bool HasSelection = false;        // the document has a selection (apply choice)
    bool StyleUsesList = false;       // a style of the document refers to the list
    bool SelectionCoversList = false; // the selection holds every paragraph of the list
    bool EditingStyle = false;        // a style's list format is edited
    bool OtherStylesHaveLists = false;
    // A style is edited: the lists of the document that its other styles refer to, the
    // one the edited style shares with them, and its name.
    std::vector<ObjectHandle> StyleLists;
    ObjectHandle AssociatedList = kNoHandle;
    WideString StyleName;
};

// What OK hands back.
struct TListFormResult
{
    bool Unchanged = false;          // the same no list or several lists as given
    std::unique_ptr<TAutoList> List; // nullptr: no list
    int32_t Level = 0;               // for an outline list, else 0
    int32_t ApplyChoice = 0;         // 0 the selected or current paragraphs, 1 the whole list
    // The style list the edited style is associated with: List holds the values it is to
    // take.
    ObjectHandle AssociatedList = kNoHandle;
};

// The questions and dialogs the gallery commands need from the window.
struct TListFormAsk
{
    std::function<bool(const WideString &)> Confirm; // true for Yes
    std::function<void(const WideString &)> Inform;
    // A nested dialog on list with the caption; true on OK with list edited.
    std::function<bool(TAutoList &, const WideString &, uint32_t flags)> EditList;
    // A notice the user may choose not to see again; its entry among such notices.
    std::function<void(const WideString &, int32_t onceEntry)> InformOnce;
};

// The tabs of the gallery box.
enum : int32_t
{
    kGalleryTab = 0,
    kStyleListsTab = 1,
};

class TListFormModel
{
public:
    TListFormModel(TListGallery &gallery, TDoc &listDoc, const TListFormInput &input);
    ~TListFormModel();

    TDoc &ListDoc() const { return listDoc_; }
    TListGallery &Gallery() const { return gallery_; }
    uint32_t Flags() const { return flags_; }
    // 0-2, or kNoListKind.
    int32_t Kind() const { return kind_; }
    bool Mixed() const { return mixed_; }
    TAutoList *CurrentList() const;
    int32_t CurrentLevel() const { return currentLevel_; }
    // The level the controls show: level 0 of a single-level list.
    TListLevel &Level() const;
    int32_t LevelIndex() const;
    bool LevelIsBulleted() const;
    // The explanation shown without a list.
    WideString NoListText() const;
    // An outline list edited for a style: the style must be tied to one of its levels.
    bool ShowsStyleLevelNote() const { return editingStyle_ && kind_ == lkOutline; }

    // Tab and control changes.
    void SelectKind(int32_t kind);
    void SelectLevel(int32_t level);
    void SetLevelBulleted(bool bulleted);
    void SetFollow(int32_t follow);
    void SetNumberStyle(TNumberFormat format);
    // The level text editor changed the text.
    void SetLevelText(const WideString &text);
    // The level-number box put placeholder k into the text (the editor did the insertion).
    void LevelNumberInserted(const WideString &text);
    void SetStart(int32_t start);
    void SetRestart(bool restart);
    void SetLegal(bool legal);
    void SetAlignment(int32_t alignment);
    // Twips. The text indent keeps the label where it is; the label position keeps the
    // text indent.
    int32_t TextIndent() const;
    int32_t LabelPosition() const;
    void SetTextIndent(int32_t twips);
    void SetLabelPosition(int32_t twips);
    // The start-at range: 1 upwards for formats 1-7, else 0 upwards; disabled for none.
    int32_t MinimumStart() const;
    bool StartEnabled() const;

    // The apply choice.
    std::vector<WideString> ApplyItems() const;
    int32_t ApplyIndex() const { return applyIndex_; }
    bool ApplyEnabled() const { return applyEnabled_; }
    void SetApplyIndex(int32_t index);

    // The style tab exists while other styles have lists.
    bool HasStyleTab() const { return !styleLists_.empty(); }
    int32_t GalleryTab() const { return tab_; }
    void SelectGalleryTab(int32_t tab);
    ObjectHandle AssociatedList() const { return associated_; }
    // The gallery box: entries in order, kNoHandle for the no-list entry; on the style tab
    // lists of the document.
    std::vector<ObjectHandle> GalleryItems() const;
    // What an item shows: the associated style list shows the list being edited.
    const TAutoList *ItemList(int32_t item) const;
    int32_t Highlighted() const { return highlighted_; }
    void Highlight(int32_t item);
    bool IsDefaultItem(int32_t item) const;
    bool CommandEnabled(TCommandId id) const;
    // The hint of a gallery command ("Set as default %s list format" names the kind).
    WideString CommandHint(TCommandId id) const;
    // Runs a gallery command; false when it is not enabled.
    bool RunGalleryCommand(TCommandId id, const TListFormAsk &ask);
    // After a gallery edit the cancel button reads "Close".
    bool CancelIsClose() const { return cancelIsClose_; }

    bool OkEnabled() const;
    TListFormResult Result();

private:
    void MakeWorkingLists(const TListFormInput &input);
    void LoadTemplates();
    void TakeTemplatesFrom(const TAutoList &list);
    void InsertPlaceholderForStyle();
    char16_t OwnPlaceholder() const;
    ObjectHandle HighlightedEntry() const;
    bool HighlightsRealEntry() const;
    void LoadEntry(ObjectHandle entry);
    void AddToGallery(const TListFormAsk &ask);
    void EditInNested(TCommandId id, const TListFormAsk &ask);
    void DeleteEntry(const TListFormAsk &ask);
    void HighlightEntry(ObjectHandle entry);
    void InitApply(const TListFormInput &input);
    bool StyleCommandEnabled(TCommandId id) const;
    void Associate(ObjectHandle list, const TListFormAsk &ask);

    TListGallery &gallery_;
    TDoc &listDoc_;
    uint32_t flags_ = 0;
    int32_t kind_ = kNoListKind;
    bool mixed_ = false;
    bool chosen_ = false; // a list was chosen or loaded
    std::unique_ptr<TAutoList> working_[kListKindCount];
    TListLevel bulletTemplates_[kListLevelCount];
    TListLevel numberTemplates_[kListLevelCount];
    int32_t currentLevel_ = 0;
    int32_t initialLevel_ = 0;
    bool editingStyle_ = false;
    bool otherStylesHaveLists_ = false;
    bool hasSelection_ = false;
    int32_t applyIndex_ = 0;
    bool applyEnabled_ = true;
    int32_t highlighted_ = -1;
    bool cancelIsClose_ = false;
    std::vector<ObjectHandle> styleLists_;
    ObjectHandle associated_ = kNoHandle;
    WideString styleName_;
    int32_t tab_ = kGalleryTab;
};
