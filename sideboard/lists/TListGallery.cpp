/*
 * Keeps the list gallery in a document of its own, loaded from a stored RTF setting or else from
 * built-in data. order_ holds the handles in gallery order and kinds_ holds the same handles split
 * by kind, so adding, deleting and moving must change both. The default of a kind lives in the
 * general options as an index into kinds_, not as a handle, so it has to follow its list when
 * positions shift. Load must come before the calls that read lists, because List dereferences
 * document_.
 */
#include "sideboard/lists/TListGallery.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "files/RtfTextDocument.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "foundation/TMemory.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "sideboard/RtfOneLine.h"
#include "sideboard/lists/GalleryPictureBullets.h"

#include "embedded/LSTGAL.h"

#include <algorithm>

namespace {

constexpr char16_t kDefaultRefusal[] =
    u"The selected list cannot be deleted because it is the default %s list in the List "
    u"Gallery.";

std::vector<ObjectHandle> ListsOf(const TDoc &doc)
{
    std::vector<ObjectHandle> lists;
    // Handles count from 1, and a handle without a list gives null and is skipped, so the result
    // is in ascending handle order without gaps.
    for (ObjectHandle list = 1; list <= doc.ListHandleCount(); ++list)
        if (doc.List(list))
            lists.push_back(list);
    return lists;
}

// The text must contain %s: without it find gives npos and replace throws. The first %s is the one
// replaced.
WideString Filled(std::u16string_view text, const WideString &value)
{
    WideString out(text);
    out.replace(out.find(u"%s"), 2, value);
    return out;
}

} // namespace

TListGallery::TListGallery(TGeneralOptions &options) : options_(options) {}

TListGallery::~TListGallery() = default;

void TListGallery::Load(bool skipSetting)
{
    if (Loaded())
        return;
    // Set ahead of loading because LoadBuiltIn clears it again: afterwards the flag is on for a
    // gallery read from the setting and off for the built-in one.
    options_.Flags |= kStoreListGallery;
    if (skipSetting || !LoadFromSetting())
        LoadBuiltIn();
    Distribute();
    // A stored index may not fit the lists just loaded: index 7 with five lists becomes 0.
    for (int32_t kind = 0; kind < kListKindCount; ++kind)
        if (DefaultField(kind) >= static_cast<int32_t>(kinds_[kind].size()))
            DefaultField(kind) = 0;
    // A stored gallery that lacks a whole kind is dropped for the built-in one. The document is
    // released first so that the nested Load does not return at once.
    if (std::any_of(std::begin(kinds_), std::end(kinds_), [](auto &k) { return k.empty(); })) {
        document_.reset();
        for (int32_t kind = 0; kind < kListKindCount; ++kind)
            DefaultField(kind) = 0;
        Load(true);
    }
}

bool TListGallery::LoadFromSetting()
{
    const AnsiString setting = Inputs.Setting ? Inputs.Setting() : AnsiString();
    if (setting.empty())
        return false;
    document_ = LoadRtfTextDocument(setting);
    if (!document_)
        return false;
    order_ = ListsOf(*document_);
    return true;
}

void TListGallery::LoadBuiltIn()
{
    document_ = LoadBuiltInGalleryDocument();
    if (!document_)
        document_ = NewDocumentWithoutWindow();
    order_ = ListsOf(*document_);
    const WideString root = Inputs.ClipLibraryRoot ? Inputs.ClipLibraryRoot() : WideString();
    AddGalleryPictureBullets(*document_, order_, root);
    options_.Flags &= ~kStoreListGallery;
}

void TListGallery::Distribute()
{
    for (auto &kind : kinds_)
        kind.clear();
    for (ObjectHandle list : order_)
        kinds_[KindOf(list)].push_back(list);
}

const TAutoList &TListGallery::List(ObjectHandle list) const
{
    return *document_->List(list);
}

int32_t TListGallery::KindOf(ObjectHandle list) const
{
    return List(list).Kind();
}

int32_t TListGallery::IndexInKind(ObjectHandle list) const
{
    const std::vector<ObjectHandle> &kind = kinds_[KindOf(list)];
    const auto at = std::find(kind.begin(), kind.end(), list);
    return at == kind.end() ? -1 : static_cast<int32_t>(at - kind.begin());
}

// Returns a reference into the options record, so assigning to the result changes the stored
// setting, even from a const method.
int32_t &TListGallery::DefaultField(int32_t kind) const
{
    switch (kind) {
    case lkSimpleBulleted:
        return options_.DefBulList;
    case lkSimpleNumbered:
        return options_.DefNumList;
    default:
        return options_.DefOutlList;
    }
}

int32_t TListGallery::DefaultIndex(int32_t kind) const
{
    return DefaultField(kind);
}

ObjectHandle TListGallery::DefaultList(int32_t kind) const
{
    const std::vector<ObjectHandle> &lists = kinds_[kind];
    const int32_t index = DefaultField(kind);
    return index >= 0 && index < static_cast<int32_t>(lists.size()) ? lists[index] : kNoHandle;
}

bool TListGallery::IsDefault(ObjectHandle list) const
{
    return DefaultList(KindOf(list)) == list;
}

// The result is a position in order_, across the kinds, not an index within one kind.
int32_t TListGallery::FindIdenticalGalleryList(const TAutoList &list) const
{
    for (size_t i = 0; i < order_.size(); ++i)
        if (AutoListsEqual(List(order_[i]), list, 0))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TListGallery::FirstGalleryIndexOfKind(int32_t kind) const
{
    for (size_t i = 0; i < order_.size(); ++i)
        if (KindOf(order_[i]) >= kind)
            return static_cast<int32_t>(i);
    return 0;
}

// Relies on order_ being grouped by ascending kind, as the scan stops at the first higher kind.
// With kinds 0, 0, 1, 1, 2, kind 1 gives 3, and AddListToGallery inserts at 4.
int32_t TListGallery::LastGalleryIndexOfKind(int32_t kind) const
{
    int32_t last = 0;
    for (size_t i = 0; i < order_.size() && KindOf(order_[i]) <= kind; ++i)
        last = static_cast<int32_t>(i);
    return last;
}

ObjectHandle TListGallery::AddListToGallery(std::unique_ptr<TAutoList> list)
{
    // Read before the move below, which leaves list null.
    const int32_t kind = list->Kind();
    const int32_t at = order_.empty() ? 0 : LastGalleryIndexOfKind(kind) + 1;
    const ObjectHandle handle = document_->AddList(std::move(list));
    order_.insert(order_.begin() + at, handle);
    kinds_[kind].push_back(handle);
    MarkGalleryChanged();
    return handle;
}

std::optional<WideString> TListGallery::DeleteRefusal(ObjectHandle list) const
{
    if (!IsDefault(list))
        return std::nullopt;
    return Filled(kDefaultRefusal, ListKindName(KindOf(list)));
}

// Finds the default list again by handle after positions have shifted. With lists 5, 7, 9 and
// default 9 at index 2, deleting 5 makes the index 1. A list no longer present leaves the index as
// it was.
void TListGallery::KeepDefault(int32_t kind, ObjectHandle list)
{
    const std::vector<ObjectHandle> &lists = kinds_[kind];
    const auto at = std::find(lists.begin(), lists.end(), list);
    if (at != lists.end())
        DefaultField(kind) = static_cast<int32_t>(at - lists.begin());
}

// Returns the entry to highlight next: the following one of the kind, else the previous, else
// kNoHandle. The list must be in the gallery, and DeleteRefusal is not consulted here.
ObjectHandle TListGallery::Delete(ObjectHandle list)
{
    const int32_t kind = KindOf(list);
    // Kind, default and neighbour are taken while the list still exists, since the erasures and
    // DeleteList make them unreachable.
    const ObjectHandle defaultList = DefaultList(kind);
    std::vector<ObjectHandle> &lists = kinds_[kind];
    const auto at = std::find(lists.begin(), lists.end(), list);
    ObjectHandle next = kNoHandle;
    if (at + 1 != lists.end())
        next = *(at + 1);
    else if (at != lists.begin())
        next = *(at - 1);
    lists.erase(at);
    order_.erase(std::find(order_.begin(), order_.end(), list));
    document_->DeleteList(list);
    KeepDefault(kind, defaultList);
    MarkGalleryChanged();
    return next;
}

bool TListGallery::Move(ObjectHandle list, int32_t step)
{
    const int32_t kind = KindOf(list);
    std::vector<ObjectHandle> &lists = kinds_[kind];
    const int32_t index = IndexInKind(list);
    const int32_t other = index + step;
    if (index < 0 || other < 0 || other >= static_cast<int32_t>(lists.size()))
        return false;
    const ObjectHandle defaultList = DefaultList(kind);
    const ObjectHandle neighbour = lists[other];
    std::swap(lists[index], lists[other]);
    // Swapping the two places in order_ leaves the other entries where they are, so both orders
    // still agree.
    std::iter_swap(std::find(order_.begin(), order_.end(), list),
                   std::find(order_.begin(), order_.end(), neighbour));
    KeepDefault(kind, defaultList);
    MarkGalleryChanged();
    return true;
}

void TListGallery::SetDefault(ObjectHandle list)
{
    DefaultField(KindOf(list)) = IndexInKind(list);
    MarkGalleryChanged();
}

void TListGallery::Restore()
{
    // Without closing first, Load would find a gallery loaded and return.
    Close();
    for (int32_t kind = 0; kind < kListKindCount; ++kind)
        DefaultField(kind) = 0;
    Load(true);
}

void TListGallery::Close()
{
    document_.reset();
    order_.clear();
    for (auto &kind : kinds_)
        kind.clear();
}

void TListGallery::MarkGalleryChanged()
{
    options_.Flags |= kStoreListGallery;
}

bool TListGallery::Custom() const
{
    return (options_.Flags & kStoreListGallery) != 0;
}

AnsiString TListGallery::StoredText() const
{
    std::unique_ptr<TDoc> copy = NewDocumentWithoutWindow();
    // Copying in order_ order carries moved entries over, since loading reads lists back by
    // ascending handle.
    for (ObjectHandle list : order_) {
        auto entry = NewAutoList();
        entry->AssignForDocument(List(list), *copy);
        copy->AddList(std::move(entry));
    }
    copy->SetStateFlag(sfKeepEveryList, true);
    return DocumentAsRtfLine(*copy);
}

TListGallery &ProgramListGallery()
{
    static TListGallery gallery(GetOptionsHolder().General);
    return gallery;
}

void LoadListGallery(bool skipSetting)
{
    ProgramListGallery().Load(skipSetting);
}

std::unique_ptr<TDoc> LoadBuiltInGalleryDocument()
{
    return LoadRtfTextDocument(embedded::LSTGAL());
}
