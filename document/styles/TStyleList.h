#pragma once
// A document's paragraph styles by index, with their lookups, deletion, naming rules and
// import. Index 0 is Normal in every list the system builds. Lookups return -1 when
// nothing matches and search from the last style to the first.
#include "document/styles/TImportStylesInfo.h"
#include "document/styles/TStyle.h"
#include "platform/StringCompare.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

struct TStyleDisplayName
{
    WideString name;
    int32_t index;
};

// Told of every target index an import filled, last to first, so the caller's style-list
// operation can style those paragraphs again.
using TImportedStyleRecorder = std::function<void(int32_t index)>;

class TStyleList
{
public:
    TStyleList() = default;
    TStyleList(const TStyleList &) = delete;
    TStyleList &operator=(const TStyleList &) = delete;
    ~TStyleList();

    int32_t Count() const { return static_cast<int32_t>(styles_.size()); }
    TStyle &operator[](int32_t index) { return *styles_[index]; }
    const TStyle &operator[](int32_t index) const { return *styles_[index]; }

    // Appends the style and stores its index in its paragraph format; returns the index.
    int32_t AddStyle(std::unique_ptr<TStyle> style);
    // Replaces all styles by copies of list's.
    void Assign(const TStyleList &list);
    // Imports Normal of the default list with the styles it refers to.
    void AddDefaultNormal();
    // Removes the style; its derived styles take its base, and every base and next style
    // index is renumbered.
    void DeleteStyle(int32_t index);
    // Imports info's queued source styles; true when not cancelled and at least one style
    // was imported. In copy mode info's question is asked on name clashes and a cancelled
    // import leaves the list unchanged.
    bool ImportStyles(TImportStylesInfo &info, const TImportedStyleRecorder &recordImported,
                      bool intoCopy);
    // Empty and repeated names get generated ones; repeated hot keys are cleared.
    void Normalize();
    // The first "Style %d" that FindStyle does not find.
    WideString MakeUniqueName() const;
    // Reads the "style name, level" pairs of a TOC field's styles text into one level per
    // style (0 = not listed); true when any level was set.
    bool ParseTocStyleLevels(const WideString &text, std::vector<int32_t> &levels) const;

    int32_t FindByHotKey(THotKeyValue hotKey) const;
    int32_t FindBuiltIn(TBuiltInStyleId id) const;
    int32_t FindByName(const WideString &text) const;
    int32_t FindByDisplayName(const WideString &text) const;
    // By name, then by display name.
    int32_t FindStyle(const WideString &text) const;
    int32_t FindByListLevel(int32_t list, int32_t level) const;

    // Appends the base of index, its base and so on, nearest first.
    void GetBaseChain(int32_t index, std::vector<int32_t> &chain) const;
    // Appends the styles based on index, last to first; when recursive, each one's own
    // derived styles follow it.
    void GetDerivedStyles(int32_t index, std::vector<int32_t> &derived, bool recursive) const;
    std::vector<int32_t> GetDerivedStyles(int32_t index, bool recursive) const;
    // False for the style itself, its current base and any style derived from it.
    bool CanSetBase(int32_t index, int32_t newBase) const;
    // Each style's display name with its index, last style first.
    void FillDisplayNames(std::vector<TStyleDisplayName> &names) const;

private:
    // Hands out "Style %d" names that no style's name or display name takes.
    class UniqueNameMaker
    {
    public:
        explicit UniqueNameMaker(const TStyleList &list);
        WideString Next();

    private:
        std::set<WideString, platform::IgnoreCaseLess> taken_;
        int32_t number_ = 1;
    };

    template <typename Match> int32_t FindLast(Match match) const;
    bool IsIndex(int32_t index) const { return index >= 0 && index < Count(); }
    void RenumberAfterDeletion(int32_t index);
    void StoreOwnIndices();

    std::vector<std::unique_ptr<TStyle>> styles_;
};
