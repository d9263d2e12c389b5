#pragma once
// The program-wide list gallery: ready-made list formats kept as the lists of one document
// without a window. The gallery's order is kept here (a document's list table has none);
// every entry is also in the list of its kind, and each kind names one default entry by its
// index in that kind's list (the General settings DefBulList, DefNumList, DefOutlList).
// A gallery the user changed is stored whole, as one line of RTF, in General/ListGallery
// while the general flag kStoreListGallery is set; otherwise the next start uses the
// built-in gallery (the LSTGAL resource plus the picture bullets of the clip library).
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"
#include "sideboard/lists/ListKinds.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TAutoList;
class TDoc;
struct TGeneralOptions;

class TListGallery
{
public:
    // What a load reads besides the built-in resource; either may be left empty.
    struct Sources
    {
        std::function<AnsiString()> Setting;         // the stored gallery, one line of RTF
        std::function<WideString()> ClipLibraryRoot; // with a trailing separator
    };

    explicit TListGallery(TGeneralOptions &options);
    ~TListGallery();
    TListGallery(const TListGallery &) = delete;
    TListGallery &operator=(const TListGallery &) = delete;

    Sources Inputs;

    // Loads the gallery unless it is loaded: the stored one (unless skipped) when it reads,
    // else the built-in one. A gallery in which a kind has no list is replaced by the
    // built-in one, and defaults beyond their kind's count become 0.
    void Load(bool skipSetting);
    bool Loaded() const { return document_ != nullptr; }

    TDoc &Document() const { return *document_; }
    const TAutoList &List(ObjectHandle list) const;
    // Gallery order.
    const std::vector<ObjectHandle> &Lists() const { return order_; }
    const std::vector<ObjectHandle> &KindList(int32_t kind) const { return kinds_[kind]; }
    int32_t KindOf(ObjectHandle list) const;
    int32_t IndexInKind(ObjectHandle list) const;
    int32_t DefaultIndex(int32_t kind) const;
    ObjectHandle DefaultList(int32_t kind) const;
    bool IsDefault(ObjectHandle list) const;

    // The index in gallery order of the first list equal to list, or -1.
    int32_t FindIdenticalGalleryList(const TAutoList &list) const;
    // The index of the first and of the last list whose kind is not greater than kind,
    // scanning from the start and stopping at the first greater kind; 0 when none.
    int32_t FirstGalleryIndexOfKind(int32_t kind) const;
    int32_t LastGalleryIndexOfKind(int32_t kind) const;

    // The gallery edits; each but Restore marks the gallery changed.
    // Inserted after the last list of its kind and appended to its kind's list.
    ObjectHandle AddListToGallery(std::unique_ptr<TAutoList> list);
    // The message that refuses to delete the list (its kind's default); none when allowed.
    std::optional<WideString> DeleteRefusal(ObjectHandle list) const;
    // The default keeps naming the same list. Returns the entry to highlight next: the
    // following one of the same kind, else the previous one, else none.
    ObjectHandle Delete(ObjectHandle list);
    // Exchanges the list with its neighbour of the same kind (step -1 left, +1 right);
    // false when there is none. The default follows its list.
    bool Move(ObjectHandle list, int32_t step);
    void SetDefault(ObjectHandle list);
    // Back to the built-in gallery with all defaults 0; the stored gallery is dropped at
    // the next write of the settings.
    void Restore();
    void MarkGalleryChanged();
    // Frees the gallery at exit; a later use loads it again.
    void Close();
    bool Custom() const;

    // The gallery as one line of RTF, lists in gallery order.
    AnsiString StoredText() const;

private:
    bool LoadFromSetting();
    void LoadBuiltIn();
    void Distribute();
    int32_t &DefaultField(int32_t kind) const;
    // Keeps each kind's default naming list as the kind's list changes.
    void KeepDefault(int32_t kind, ObjectHandle list);

    TGeneralOptions &options_;
    std::unique_ptr<TDoc> document_;
    std::vector<ObjectHandle> order_;
    std::vector<ObjectHandle> kinds_[kListKindCount];
};

// The program's gallery; its sources are installed at start-up.
TListGallery &ProgramListGallery();
// ProgramListGallery().Load(skipSetting).
void LoadListGallery(bool skipSetting = false);
// The file of the built-in gallery, also where the dialog's level templates come from.
std::unique_ptr<TDoc> LoadBuiltInGalleryDocument();
