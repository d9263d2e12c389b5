/*
 * Turns the list blocks of a DOC file into the document's lists and gives a paragraph the list
 * that its override number names. The definitions are read first, because the override table looks
 * them up by id and copies them into the document with its changes applied. Both tables keep
 * fixed-size records in front and the variable-size data of those records packed behind, so one
 * running offset must pass every item in order. The lists made are remembered in state.lists, and
 * DocApplyListOverride searches them, so DocReadLists has to run before paragraph properties that
 * name an override.
 */
#include "wordformats/doc/DocLists.h"

#include "document/TAutoList.h"
#include "foundation/TTabManager.h"
#include "platform/LittleEndianView.h"
#include "platform/fonts/SymbolEncoding.h"
#include "wordformats/doc/DocPropertyLists.h"
#include "wordformats/doc/DocTabSprms.h"

#include <algorithm>

namespace {

constexpr size_t kLstfSize = 28;
constexpr size_t kLfoSize = 16;
constexpr size_t kLvlFixedSize = 28;
constexpr size_t kLfoLvlSize = 8;
constexpr size_t kSimpleFlagOffset = 26;
constexpr size_t kLevelCountOffset = 12;
constexpr uint32_t kPadding = 0xFFFFFFFF;
constexpr uint8_t kLastOption = 2;
constexpr size_t kMaxLevelText = 255;

// An LVL as read, with flags telling whether it carried character or paragraph properties. An
// override needs them to tell formatting that was given from formatting that was merely absent.
struct TReadLevel
{
    TListLevel level;
    bool charProps = false;
    bool parProps = false;
};

// The LVL at at; false when it leaves the block. at moves behind it.
bool ReadLevel(DocReadState &state, std::string_view block, size_t &at, TReadLevel &read)
{
    const platform::LittleEndianView v(block);
    const size_t papx = v.U8(at + 25);
    const size_t chpx = v.U8(at + 24);
    // The parts lie as fixed portion, paragraph properties, character properties, text count,
    // text. With at = 100, papx = 10 and chpx = 6 the count is at 144, and for 3 characters at
    // ends up at 144 + 2 + 6 = 152.
    const size_t text = at + kLvlFixedSize + papx + chpx;
    if (!v.Has(at, kLvlFixedSize) || !v.Has(text, 2) || !v.Has(text + 2, 2 * size_t{v.U16(text)}))
        return false;
    TListLevel &level = read.level;
    level.StartNumber = v.S32(at);
    level.NumberFormat = static_cast<TNumberFormat>(v.U8(at + 4));
    // Two bits can hold 3, which is no option here, so it becomes 2.
    level.Options[loAlignment] = std::min<uint8_t>(v.U8(at + 5) & 3, kLastOption);
    level.Options[loLegal] = v.U8(at + 5) >> 2 & 1;
    level.Options[loNoRestart] = v.U8(at + 5) >> 3 & 1;
    level.Options[loFollow] = std::min<uint8_t>(v.U8(at + 15), kLastOption);

    TDocCharProps chars;
    DocApplyChpx(state, block.substr(at + kLvlFixedSize + papx, chpx), chars);
    level.LabelFormat = chars.attrs;
    level.HasPictureIndex = chars.pictureBulletFlag == 1;
    // An index that was not given becomes 0, and HasPictureIndex tells whether it counts.
    level.PictureIndex = chars.pictureBulletIndex == kWordUnset ? 0 : chars.pictureBulletIndex;
    read.charProps = chpx != 0;

    // The tab list is working storage shared through the state, so it is emptied before this
    // level's properties are applied; tabs left from earlier work must not enter the level.
    state.tabs.clear();
    TDocParProps par;
    DocClearParProps(par);
    DocApplyParSprms(state, block.substr(at + kLvlFixedSize, papx), 0, par, false);
    level.ParFormat = par.attrs;
    if (level.ParFormat.TabTable == 0)
        level.ParFormat.TabTable = kUnsetParWord;
    read.parProps = papx != 0;

    level.LevelText.clear();
    // Only the kept text is limited. A count of 300 stores 255 characters, yet at still moves past
    // all 600 bytes, or the next LVL would be read from the middle of this text.
    const size_t length = std::min<size_t>(v.U16(text), kMaxLevelText);
    for (size_t i = 0; i < length; ++i) {
        level.LevelText += platform::SymbolAreaToByteCode(v.U16(text + 2 + 2 * i));
    }
    at = text + 2 + 2 * size_t{v.U16(text)};
    return true;
}

// The formatting of an override's LVL over the level.
void OverrideLevel(const TReadLevel &read, TListLevel &level)
{
    level.StartNumber = read.level.StartNumber;
    level.NumberFormat = read.level.NumberFormat;
    // The no-restart option is not copied, so the level keeps the one from its definition.
    for (TListLevelOption option : {loAlignment, loLegal, loFollow})
        level.Options[option] = read.level.Options[option];
    // Without character properties the LVL's label format holds nothing from the file, and copying
    // it would wipe out what the definition gave. The paragraph format and the text below are
    // guarded for the same reason.
    if (read.charProps) {
        level.LabelFormat = read.level.LabelFormat;
        level.HasPictureIndex = read.level.HasPictureIndex;
        level.PictureIndex = read.level.PictureIndex;
    }
    if (read.parProps)
        level.ParFormat = read.level.ParFormat;
    if (!read.level.LevelText.empty())
        level.LevelText = read.level.LevelText;
}

// Reads the LSTF array and, for each entry, its LVLs, which follow the whole array in the same
// order. An LVL that does not fit ends the reading, since the start of the next one is then
// unknown; lists completed before it stay.
void ReadDefinitions(DocReadState &state, std::string_view block)
{
    const platform::LittleEndianView v(block);
    const size_t count = v.U16(0);
    // For 2 lists the first LVL is at 2 + 2 * 28 = 58.
    size_t at = 2 + count * kLstfSize;
    for (size_t i = 0; i < count && v.Has(2 + i * kLstfSize, kLstfSize); ++i) {
        const size_t lstf = 2 + i * kLstfSize;
        auto list = NewAutoList();
        list->ListId = v.S32(lstf);
        list->SingleLevel = v.U8(lstf + kSimpleFlagOffset) & 1;
        // The list itself reports how many LVLs to read, after its single-level flag has been set.
        for (int level = 0; level < list->UsedLevelCount(); ++level) {
            TReadLevel read;
            // Starting from the new list's own level keeps its values in the fields that ReadLevel
            // does not set.
            read.level = list->Levels[level];
            if (!ReadLevel(state, block, at, read))
                return;
            list->Levels[level] = read.level;
        }
        state.context.ListDefinitions.push_back(std::move(list));
    }
}

// Searches from the end, so of several definitions with one id the last read wins. The pointer is
// borrowed from the load's definitions; null means the id is unknown.
const TAutoList *Definition(const DocReadState &state, int32_t id)
{
    const auto &definitions = state.context.ListDefinitions;
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it)
        if ((*it)->ListId == id)
            return it->get();
    return nullptr;
}

// The newest document list with the id, which matters because several overrides may each have made
// a copy under the same id.
TAutoList *DocumentList(const DocReadState &state, int32_t id)
{
    for (auto it = state.lists.rbegin(); it != state.lists.rend(); ++it)
        if (TAutoList *list = state.doc.List(*it); list && list->ListId == id)
            return list;
    return nullptr;
}

// One level's override. A new start number and a complete LVL are flagged separately; start is
// filled in either case but used only when startAt is set and formatted is not.
struct TLevelOverride
{
    int32_t level;
    bool startAt;
    int32_t start;
    bool formatted;
    TReadLevel read;
};

// The level overrides of one LFO from at on; false when they leave the block.
bool ReadOverrides(DocReadState &state, std::string_view block, size_t &at, size_t count,
                   std::vector<TLevelOverride> &overrides)
{
    const platform::LittleEndianView v(block);
    for (size_t k = 0; k < count; ++k) {
        // Filler words of all ones may stand before a record and are stepped over.
        while (v.Has(at, 4) && v.U32(at) == kPadding)
            at += 4;
        if (!v.Has(at, kLfoLvlSize))
            return false;
        // The byte after the start number packs level and flags: 0x32 means level 2 with both a
        // start number and an LVL. Levels beyond the last are moved to the last, so the value can
        // index Levels directly.
        TLevelOverride item{std::min<int32_t>(v.U8(at + 4) & 0xF, kListLevelCount - 1),
                            (v.U8(at + 4) >> 4 & 1) != 0,
                            v.S32(at),
                            (v.U8(at + 4) >> 5 & 1) != 0,
                            {}};
        at += kLfoLvlSize;
        if (item.formatted && !ReadLevel(state, block, at, item.read))
            return false;
        overrides.push_back(std::move(item));
    }
    return true;
}

// Works on a copy, so that other overrides still find the definition unchanged. The copy keeps the
// id, by which DocumentList finds it for later overrides.
void AddOverrideList(DocReadState &state, const TAutoList &definition, int32_t id, int32_t j,
                     const std::vector<TLevelOverride> &overrides)
{
    auto list = CopyAutoList(definition);
    list->ListId = id;
    list->OverrideNumbers = {j};
    for (const TLevelOverride &item : overrides) {
        TListLevel &level = list->Levels[item.level];
        // A complete LVL brings its own start number, so the separate one is not looked at then.
        if (item.formatted)
            OverrideLevel(item.read, level);
        else if (item.startAt)
            level.StartNumber = item.start;
    }
    state.lists.push_back(state.doc.AddList(std::move(list)));
}

void ReadOverrideTable(DocReadState &state, std::string_view block)
{
    const platform::LittleEndianView v(block);
    const size_t count = v.U32(0);
    if (!v.Has(4, count * kLfoSize))
        return;
    size_t at = 4 + count * kLfoSize;
    for (size_t j = 0; j < count; ++j) {
        const size_t lfo = 4 + j * kLfoSize;
        const int32_t id = v.S32(lfo);
        std::vector<TLevelOverride> overrides;
        // The level records are read even if the definition turns out to be missing, because at
        // must pass them to reach those of the next override.
        if (!ReadOverrides(state, block, at, v.U8(lfo + kLevelCountOffset), overrides))
            return;
        const TAutoList *definition = Definition(state, id);
        if (!definition)
            continue;
        const bool startAt = std::any_of(overrides.begin(), overrides.end(),
                                         [](const TLevelOverride &item) { return item.startAt; });
        // Overrides without a start number share a list and so count on together. If overrides 0
        // and 1 name id 7 without one, a single list gets the numbers {0, 1}; override 2 with a
        // start number gets its own list {2}, and a later plain override of id 7 joins that newest
        // list.
        if (TAutoList *existing = DocumentList(state, id); existing && !startAt)
            existing->OverrideNumbers.push_back(static_cast<int32_t>(j));
        else if (state.lists.size() < kMaxDocLists)
            AddOverrideList(state, *definition, id, static_cast<int32_t>(j), overrides);
    }
}

} // namespace

void DocReadLists(DocReadState &state, std::string_view lists, std::string_view overrides)
{
    if (lists.empty() || overrides.empty())
        return;
    ReadDefinitions(state, lists);
    ReadOverrideTable(state, overrides);
    state.context.ListTableRead = true;
}

// Expects attrs.ListLevel to be set already, as it selects the level whose format is applied. An
// ilfo that no list carries leaves attrs unchanged.
void DocApplyListOverride(DocReadState &state, uint16_t ilfo, TParAttrs &attrs)
{
    for (auto it = state.lists.rbegin(); it != state.lists.rend(); ++it) {
        const TAutoList *list = state.doc.List(*it);
        // Paragraphs count overrides from 1 and lists store them from 0, so ilfo 3 looks for 2.
        // Zero names no override.
        if (!list || ilfo == 0 ||
            std::find(list->OverrideNumbers.begin(), list->OverrideNumbers.end(), ilfo - 1) ==
                list->OverrideNumbers.end())
            continue;
        const TParAttrs &level =
            list->Levels[std::clamp<int>(attrs.ListLevel, 0, kListLevelCount - 1)].ParFormat;
        // Fields the level sets replace the paragraph's, unset ones leave them alone. The list
        // level and the field after it stay the paragraph's own, and tabs are merged below instead
        // of replaced.
        for (int field = 0; field < kParAttrsFieldCount; ++field)
            if (field != pfListLevel && field != pfListLevel + 1 && field != pfTabTable &&
                !IsParAttrUnset(level, field))
                CopyParAttr(attrs, field, level);
        if (level.TabTable > 0) {
            // The paragraph's tabs are loaded into the shared list, the level's are added, and the
            // sorted result is registered as a table of its own, so neither source table changes.
            DocLoadTabs(state, attrs.TabTable);
            for (TTabWord word : TabManager().Table(level.TabTable))
                AddTabWord(state.tabs, word);
            SortTabList(state.tabs);
            attrs.TabTable = TabManager().AddTable(state.tabs);
        }
        attrs.List = static_cast<int32_t>(*it);
        return;
    }
}
