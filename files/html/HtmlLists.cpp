// Lists of the HTML reader: ol and ul become TAutoList levels, nested lists of the same
// kind go one level deeper, and list-style sets the level's numbering.
#include "files/html/HtmlConvert.h"

#include "files/html/HtmlCss.h"
#include "files/html/HtmlVocabulary.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/Unicode.h"

namespace {

// Marks levels of a new list that no list element has set yet; EndHtmlList looks for it to fill
// them in.
constexpr TNumberFormat kUnsetNumberFormat = INT32_MIN;
constexpr int32_t kLastListLevel = kListLevelCount - 1;
constexpr int32_t kListIndentBase = 720;
constexpr int32_t kListIndentStep = 360;
constexpr int32_t kListFirstIndent = -360;

// HTML may nest deeper than a list has levels; everything beyond shares the last one. ListLevel
// itself is not capped, so that begins and ends still balance.
int32_t Capped(int32_t level)
{
    return std::min(level, kLastListLevel);
}

void SetNumbered(TListLevel &level, int32_t index, TNumberFormat format)
{
    level.NumberFormat = format;
    // The first character is the level's index as a raw code, not a digit: level 0 stores U+0000
    // followed by a point. The text therefore can't be handled as null-terminated.
    level.LevelText = {static_cast<char16_t>(index), u'.'};
}

void SetBullet(TListLevel &level, char16_t bullet, std::u16string_view font)
{
    level.NumberFormat = nfFirstBullet;
    level.LevelText = {bullet};
    // Without a font manager the bullet character is still set, but the label keeps the font it
    // had.
    if (FontManagerExists())
        level.LabelFormat[caFont] = static_cast<int32_t>(FontManager().GetFont(font, 0));
}

void SetBulletOfNesting(TListLevel &level, int32_t nesting)
{
    const TBulletPreset bullet = BulletForLevel(nesting);
    SetBullet(level, bullet.Character, bullet.Font);
}

void NewList(THtmlReadState &state)
{
    std::unique_ptr<TAutoList> list = NewAutoList();
    for (int32_t v = 0; v < kListLevelCount; ++v) {
        TListLevel &level = list->Levels[v];
        level.NumberFormat = kUnsetNumberFormat;
        level.ParFormat.LeftIndent = static_cast<int16_t>(kListIndentBase + kListIndentStep * v);
        level.ParFormat.FirstIndent = static_cast<int16_t>(kListFirstIndent);
    }
    // The plain pointer is taken before the list is moved into the document, because the
    // unique_ptr is given up in that call.
    state.List = list.get();
    state.ListHandle = state.Doc.AddList(std::move(list));
}

// Unknown tokens change nothing, so the other parts of a list-style shorthand, such as "inside",
// can be passed in too. When several tokens match, the last one stands.
void ApplyListToken(std::string_view token, TListLevel &level, int32_t index)
{
    static constexpr std::pair<std::string_view, TNumberFormat> numbered[] = {
        {"decimal", nfDecimal},         {"decimal-leading-zero", nfDecimalLeadingZero},
        {"lower-alpha", nfLowerLetter}, {"lower-latin", nfLowerLetter},
        {"upper-alpha", nfUpperLetter}, {"upper-latin", nfUpperLetter},
        {"lower-roman", nfLowerRoman},  {"upper-roman", nfUpperRoman}};
    for (const auto &[name, format] : numbered)
        if (token == name) {
            SetNumbered(level, index, format);
            return;
        }
    if (token == "disc")
        SetBullet(level, u'\u00B7', u"Symbol");
    else if (token == "circle")
        SetBullet(level, u'\u00B0', u"Symbol");
    else if (token == "square")
        SetBullet(level, u'\u00A7', u"Wingdings");
    else if (token == "none") {
        level.NumberFormat = nfNone;
        level.LevelText.clear();
    }
}

} // namespace

void BeginHtmlList(const THtmlElementState &element, THtmlReadState &state)
{
    const bool bullets = element.Tag() == HtmlTag("ul");
    // A list of the same kind as the current level goes one level deeper in the same TAutoList. A
    // change of kind starts a new TAutoList but keeps counting: an ol inside a top-level ul uses
    // level 1 of its new list, whose level 0 stays unset for now.
    if (state.List && state.List->IsBulletLevel(Capped(state.ListLevel)) == bullets)
        ++state.ListLevel;
    else {
        state.ListLevel = state.List ? state.ListLevel + 1 : 0;
        NewList(state);
    }
    const int32_t index = Capped(state.ListLevel);
    TListLevel &level = state.List->Levels[index];
    if (bullets)
        SetBulletOfNesting(level, index);
    else
        SetNumbered(level, index, nfDecimal);
}

void EndHtmlList(const THtmlElementState &element, THtmlReadState &state)
{
    if (state.List == nullptr)
        return;
    const bool bullets = element.Tag() == HtmlTag("ul");
    // Levels that no element reached take the kind of the list being closed, so the unset marker
    // doesn't stay in the document's list. Levels already numbered are left alone.
    for (int32_t v = kLastListLevel; v >= 0; --v) {
        TListLevel &level = state.List->Levels[v];
        if (level.NumberFormat != kUnsetNumberFormat)
            continue;
        if (bullets)
            SetBulletOfNesting(level, state.ListLevel);
        else
            SetNumbered(level, v, nfDecimal);
    }
    if (state.ListLevel > 0)
        --state.ListLevel;
    else {
        // The outermost list has ended. Only the reader's reference is dropped, and the next list
        // element starts a fresh TAutoList.
        state.List = nullptr;
        state.ListHandle = kNoHandle;
    }
}

// Has to run after BeginHtmlList for the same element, which picks the level and gives it the
// default numbering that is replaced here.
void ApplyHtmlListStyle(const THtmlElementState &element, THtmlReadState &state)
{
    if (state.List == nullptr)
        return;
    const int32_t index = Capped(state.ListLevel);
    TListLevel &level = state.List->Levels[index];
    // The node's two user words are the first and last index of its entries in state.Properties,
    // both inclusive; a last below the first means no entries. Later entries override earlier
    // ones.
    const auto [first, last] = std::pair(element.Node->UserWord1, element.Node->UserWord2);
    for (int32_t i = first; i <= last; ++i) {
        const auto &[property, value] = state.Properties[static_cast<size_t>(i)];
        if (property != CssProperty("list-style") && property != CssProperty("list-style-type"))
            continue;
        for (const std::string &token : SplitCssTokens(LowerAscii(platform::WideToUtf8(value))))
            ApplyListToken(token, level, index);
    }
}
