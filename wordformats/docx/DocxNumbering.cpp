/*
 * Reads the numbering part in passes: the abstract definitions first, then the instances, each of
 * which starts as a copy of its definition, takes its level overrides and is added to the
 * document. DefinitionStyleLinks runs parallel to ListDefinitions, so one index serves both.
 * Definitions and overrides go through the same level reader, which sets only what a child element
 * names; an override therefore keeps the rest of the copied level.
 */
#include "wordformats/docx/DocxNumbering.h"

#include "platform/fonts/SymbolEncoding.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxPictures.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kLastLevel = kListLevelCount - 1;
// Lies outside the codes 0 to 23 that the other formats use.
constexpr int32_t kNoNumberFormat = 255;

// An unknown keyword leaves `format` as it was. The level reader ignores the result and relies on
// this: the level then keeps the format it had.
bool NumberFormat(TDocxValue value, TNumberFormat &format)
{
    static constexpr std::pair<TDocxValue, TNumberFormat> kFormats[] = {
        {dvBullet, 23},
        {dvCardinalText, 6},
        {dvDecimal, 0},
        {dvDecimalZero, 22},
        {dvLowerLetter, 4},
        {dvLowerRoman, 2},
        {dvNone, kNoNumberFormat},
        {dvOrdinal, 5},
        {dvOrdinalText, 7},
        {dvUpperLetter, 3},
        {dvUpperRoman, 1},
    };
    for (auto [keyword, code] : kFormats)
        if (keyword == value) {
            format = code;
            return true;
        }
    return false;
}

// The "w:numPicBullet" of that id, from the last, gives the level its picture.
void ReadPictureBullet(TListLevel &level, const AnsiString &id, TDocxReadState &state)
{
    const std::vector<TXML *> &children = state.CurrentPart->Children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->Name != "w:numPicBullet" || !TXML::AttributeEquals(*it, "w:numPicBulletId", id))
            continue;
        // The search ends at the first match from the back even when its picture cannot be read;
        // the level then keeps the picture it had.
        if (const ObjectHandle picture = DocxReadVmlPicture(TXML::FindChild(*it, "w:pict"), state);
            picture != kNoHandle)
            level.PictureBullet = picture;
        return;
    }
}

void ReadLevelChild(TListLevel &level, const TXML *child, TDocxReadState &state)
{
    const AnsiString value = DocxWordVal(child);
    switch (DocxElementIndex(child->Name)) {
    case deIsLgl:
        level.Options[loLegal] = DocxReadToggle(child, state) != 0;
        break;
    case deLvlJc:
        // Whatever is neither "center" nor "right", a missing value included, aligns left.
        level.Options[loAlignment] = value == "center"  ? laCentre
                                     : value == "right" ? laRight
                                                        : laLeft;
        break;
    case deLvlRestart:
        // Assigned both ways, so an override with another value clears the option that the
        // definition had set with "0".
        level.Options[loNoRestart] = value == "0";
        break;
    case deLvlText: {
        WideString text;
        TXML::GetWordAttributeWide(child, "val", text);
        // A missing "w:val" leaves `text` empty, and the level then loses its text rather than
        // keeping the copied one.
        level.LevelText = DocxLevelText(text);
        break;
    }
    case deNumFmt:
        NumberFormat(DocxValueIndex(value), level.NumberFormat);
        break;
    case dePPr:
        DocxReadParProps(level.ParFormat, child, false, state);
        break;
    case deRPr:
        DocxReadRunProps(level.LabelFormat, child, state);
        break;
    case deStart:
        level.StartNumber = XmlInt(value, 0);
        break;
    case deSuff:
        // Any other value means a tab; without a "w:suff" element the option is not touched.
        level.Options[loFollow] = value == "nothing" ? lfNothing
                                  : value == "space" ? lfSpace
                                                     : lfTab;
        break;
    case deLvlPicBulletId:
        ReadPictureBullet(level, value, state);
        break;
    default:
        break;
    }
}

AnsiString ChildVal(TXML *node, std::string_view name)
{
    return DocxWordVal(TXML::FindChild(node, name));
}

void ReadDefinition(TXML *abstractNum, TDocxReadState &state)
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    list->ListId = DocxWordInt(abstractNum, "abstractNumId", 0);
    list->SingleLevel = ChildVal(abstractNum, "w:multiLevelType") == "singleLevel";
    for (const TXML *child : abstractNum->Children)
        if (child->Name == "w:lvl")
            DocxReadListLevel(*list, child, state);
    // Pushed for every definition, even when the link is empty, or the indexes of the two vectors
    // would drift apart.
    state.DefinitionStyleLinks.push_back(ChildVal(abstractNum, "w:numStyleLink"));
    state.Context.ListDefinitions.push_back(std::move(list));
}

// The last definition of each abstract id, by its index among the load's definitions: a
// part may hold thousands of definitions, each with its instance.
using TDefinitionIndex = std::unordered_map<int32_t, size_t>;

TDefinitionIndex IndexDefinitions(const TDocxReadState &state)
{
    TDefinitionIndex index;
    const auto &definitions = state.Context.ListDefinitions;
    for (size_t i = 0; i < definitions.size(); ++i)
        index[definitions[i]->ListId] = i;
    return index;
}

// An instance whose abstract id is not found still becomes a list, made of NewAutoList's levels
// and its own overrides.
void ReadInstance(TXML *num, int32_t numId, const TDefinitionIndex &definitions,
                  TDocxReadState &state)
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    const int32_t abstractId = XmlInt(ChildVal(num, "w:abstractNumId"), 0);
    AnsiString styleLink;
    if (const auto found = definitions.find(abstractId); found != definitions.end()) {
        list->Assign(*state.Context.ListDefinitions[found->second]);
        styleLink = state.DefinitionStyleLinks[found->second];
    }
    // Set after Assign, so that the instance's number stands whatever id the copy brought along.
    list->ListId = numId;
    for (TXML *child : num->Children)
        if (child->Name == "w:lvlOverride")
            DocxReadListLevel(*list, TXML::FindChild(child, "w:lvl"), state);
    // The document owns the list from here on, so the style link is recorded with the handle and
    // not with the list.
    const ObjectHandle handle = state.Context.Doc.AddList(std::move(list));
    if (!styleLink.empty())
        state.ListStyleLinks.push_back({handle, styleLink});
}

} // namespace

void DocxReadNumbering(TDocxReadState &state)
{
    TXML *numbering = DocxLoadPartByType({}, "wordprocessingml.numbering+xml", false, state);
    // ReadPictureBullet searches the children of CurrentPart, so this must be set before any level
    // is read.
    state.CurrentPart = numbering;
    for (TXML *child : numbering->Children)
        if (child->Name == "w:abstractNum")
            ReadDefinition(child, state);
    // In the order of their ids, not of the part: the writer writes the last list first,
    // and a package read and written again must number its lists as before.
    std::vector<std::pair<int32_t, TXML *>> instances;
    for (TXML *child : numbering->Children)
        if (child->Name == "w:num")
            instances.emplace_back(DocxWordInt(child, "numId", 0), child);
    // Ids 3, 1, 2 are added as 1, 2, 3. The sort is stable, so instances that share an id stay in
    // the order of the part.
    std::stable_sort(instances.begin(), instances.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Built once all definitions are in, so an instance finds its definition even when it comes
    // before it in the part.
    const TDefinitionIndex definitions = IndexDefinitions(state);
    for (const auto &[id, num] : instances)
        ReadInstance(num, id, definitions, state);
    state.Context.ListTableRead = true;
}

void DocxReadListLevel(TAutoList &list, const TXML *lvl, TDocxReadState &state)
{
    if (lvl == TXML::EmptyNode())
        return;
    // A level out of range goes to the nearest end: -1 is read into level 0, and a number past the
    // last level into the last one. A missing "w:ilvl" means level 0.
    const int32_t index = std::clamp(DocxWordInt(lvl, "ilvl", 0), 0, kLastLevel);
    for (const TXML *child : lvl->Children)
        ReadLevelChild(list.Levels[index], child, state);
}

WideString DocxLevelText(std::u16string_view text)
{
    WideString out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "%1.%2)" becomes the code units 0, '.', 1, ')'. Only one digit is taken, so "%10" is
        // level 0 followed by '0'. A '%' at the end, or before anything but 1 to 9, stays as text.
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            out += static_cast<char16_t>(text[++i] - u'1');
            continue;
        }
        // A symbol font's bullet is kept as its byte code, as the DOC and RTF readers keep it.
        out += platform::SymbolAreaToByteCode(text[i]);
    }
    return out;
}
