#pragma once
// The edited copy of a document's style list that a style-list operation installs: the
// styles whose paragraphs must be styled again, a style to redefine from the selection,
// and optionally the list definitions as they were before a dialog edited them in place.
#include "document/TAutoList.h"
#include "document/styles/TStyleList.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TDoc;

// Flags of TFormatStyleListInfo.
enum : uint8_t
{
    slRedefineFromSelection = 1, // redefine StyleToRedefine from the selection afterwards
    slStyleNumbersOnly = 2,      // listed styles' paragraphs only take their new number
    slCompleteFormats = 4,       // listed styles' paragraphs get their new style's formats
};

class TFormatStyleListInfo
{
public:
    // A copy of the document's style list, nothing listed, no style to redefine.
    explicit TFormatStyleListInfo(const TDoc &doc);

    // Lists the style and every style based on it at any depth.
    void RecordStyleRemoval(int32_t index);
    bool IsListed(const WideString &name) const;
    // The name a style of the document has in the edited list: renamed styles keep their
    // paragraphs, which are matched by name.
    WideString NameAfterRenames(const WideString &name) const;

    TStyleList Styles;
    std::vector<WideString> ListedStyles;
    std::vector<std::pair<WideString, WideString>> RenamedStyles; // old name, new name
    int32_t StyleToRedefine = -1;
    uint8_t Flags = 0;
    // One definition per list of the document, in list order; empty for none.
    std::vector<std::unique_ptr<TAutoList>> ListSnapshot;
};
