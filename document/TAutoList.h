#pragma once
// A list definition: nine levels of numbering or bullets, referred to by the list field of
// paragraph attributes. A single-level list uses level 0 for every paragraph.
#include "document/TCharAttrs.h"
#include "document/TNumberFormat.h"
#include "document/TParAttrs.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;

constexpr int kListLevelCount = 9;

// The second option byte of a level: what follows the label.
enum TListFollowChar : uint8_t
{
    lfTab = 0,
    lfSpace = 1,
    lfNothing = 2,
};

// Where the label stands against the indent.
enum TListLabelAlignment : uint8_t
{
    laLeft = 0,
    laCentre = 1,
    laRight = 2,
};

// The four option bytes of a level.
enum TListLevelOption : int
{
    loAlignment = 0, // TListLabelAlignment
    loFollow = 1,    // TListFollowChar
    loNoRestart = 2, // the level goes on counting after a higher level
    loLegal = 3,     // every level's number shown in decimal
};

struct TListLevel
{
    int32_t StartNumber = 1;
    TNumberFormat NumberFormat = nfDecimal;
    ObjectHandle PictureBullet = kNoHandle; // a picture of the list's document
    TCharAttrs LabelFormat{};               // a patch
    TParAttrs ParFormat{};                  // a patch
    uint8_t Options[4] = {};                // indexed by TListLevelOption
    // The label template: characters 0 to 8 stand for the numbers of those levels.
    WideString LevelText;
    // Old-style numbering keeps its label as the texts around the number and whether
    // the numbers of the levels above come first; they become the level text once the
    // whole document is read.
    WideString TextBefore;
    WideString TextAfter;
    uint8_t IncludesPreviousLevels = 0;
    // A picture bullet named by its index among the file's pictures before they are read.
    uint8_t HasPictureIndex = 0;
    int32_t PictureIndex = 0;

    uint8_t Option(TListLevelOption option) const { return Options[option]; }
};

// The highest level-text character that stands for a level's number.
constexpr char16_t kLastLevelPlaceholder = 8;

// Flags of AutoListsEqual.
enum : uint32_t
{
    leIgnoreStartNumbers = 1,
    leNumberFormatsOnly = 2,
};

class TAutoList
{
public:
    // Start numbers 1, label and paragraph formats all unset.
    TAutoList();

    // Copies the single-level flag and the levels.
    void Assign(const TAutoList &other);
    // Assign, then every used level's picture bullet is replaced by a copy owned by
    // document.
    void AssignForDocument(const TAutoList &other, TDoc &document);

    // 0 a single-level bullet list, 1 a single-level numbered list, 2 a multi-level list.
    int32_t Kind() const;
    // Of level 0 in a single-level list; levels outside 0..8 read as the nearest level.
    bool IsBulletLevel(int32_t level) const;
    bool IsNumberedLevel(int32_t level) const { return !IsBulletLevel(level); }
    bool IsAllBullets() const;
    int32_t UsedLevelCount() const { return SingleLevel ? 1 : kListLevelCount; }
    // The level that applies for a paragraph's list level.
    int32_t UsedLevel(int32_t level) const;

    TDoc *Owner = nullptr; // the document whose list table holds the list
    uint8_t SingleLevel = 0;
    TListLevel Levels[kListLevelCount];
    // The number by which the file's list overrides name the list, and the override
    // numbers by which its paragraphs and styles refer to it.
    int32_t ListId = 0;
    std::vector<int32_t> OverrideNumbers;
};

std::unique_ptr<TAutoList> NewAutoList();
std::unique_ptr<TAutoList> CopyAutoList(const TAutoList &list);
// Whether two lists are alike over their used levels (see the flags).
bool AutoListsEqual(const TAutoList &a, const TAutoList &b, uint32_t flags);
