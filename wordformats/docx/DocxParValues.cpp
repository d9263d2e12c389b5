#include "wordformats/docx/DocxParValues.h"

#include "foundation/TTabManager.h"
#include "platform/LengthUnits.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>

namespace {

constexpr int32_t kDefaultBorderEighths = 4;

int32_t TabType(TDocxValue value)
{
    switch (value) {
    case dvBar:
        return ttBar;
    case dvCenter:
        return ttCentre;
    case dvClear:
        return kDocxClearTab;
    case dvDecimal:
        return ttDecimal;
    case dvLeft:
        return ttLeft;
    case dvRight:
        return ttRight;
    default:
        return -1;
    }
}

int32_t TabLeader(TDocxValue value)
{
    switch (value) {
    case dvDot:
    case dvMiddleDot:
        return tlDots;
    case dvUnderscore:
    case dvHeavy:
        return tlUnderline;
    case dvHyphen:
        return tlHyphens;
    default:
        return tlNone;
    }
}

int16_t Intern(TTabTable &tabs)
{
    SortTabList(tabs);
    return TabManager().AddTable(tabs);
}

} // namespace

void DocxReadShading(const TXML *element, int32_t &color)
{
    const char *source = DocxWordVal(element) == "solid" ? "color" : "fill";
    AnsiString value;
    if (TXML::GetWordAttribute(element, source, value))
        color = DocxColorValue(value);
}

void DocxReadBorder(const TXML *element, TBorderLine &line)
{
    DocxBorderKind(DocxWordVal(element), line.Type);
    line.Width =
        DocxWordInt(element, "sz", kDefaultBorderEighths) * kTwipsPerPoint / kEighthsPerPoint;
    AnsiString value;
    if (TXML::GetWordAttribute(element, "color", value))
        line.Color = DocxColorValue(value);
    if (TXML::GetWordAttribute(element, "space", value))
        line.Spacing = std::max(0, XmlInt(value, 0)) * kTwipsPerPoint;
}

void DocxReadTabs(const TXML *element, TParAttrs &attrs)
{
    TTabTable tabs;
    for (const TXML *tab : element->Children) {
        AnsiString position;
        if (tab->Name != "w:tab" || !TXML::GetWordAttribute(tab, "pos", position))
            continue;
        const int32_t type = TabType(DocxValueIndex(DocxWordVal(tab)));
        if (type < 0)
            continue;
        AnsiString leader;
        TXML::GetWordAttribute(tab, "leader", leader);
        AddTab(tabs, XmlInt(position, 0), type, TabLeader(DocxValueIndex(leader)));
    }
    attrs.TabTable = tabs.empty() ? kUnsetParWord : Intern(tabs);
}

void MergeParAttrs(TParAttrs &target, const TParAttrs &source)
{
    int16_t tabTable = target.TabTable;
    if (tabTable == kUnsetParWord)
        tabTable = source.TabTable;
    else if (source.TabTable > 0 && source.TabTable != tabTable) {
        TTabTable joined = TabManager().Table(tabTable);
        const TTabTable &inherited = TabManager().Table(source.TabTable);
        for (auto it = inherited.rbegin(); it != inherited.rend(); ++it)
            if (!TabListHasPosition(joined, TabWordPosition(*it)))
                AddTabWord(joined, *it);
        tabTable = Intern(joined);
    }
    FillUnsetParFields(target, source);
    target.TabTable = tabTable;
}

void RemoveClearTabs(TParAttrs &attrs)
{
    if (attrs.TabTable <= 0)
        return;
    TTabTable tabs = TabManager().Table(attrs.TabTable);
    const auto cleared = std::remove_if(
        tabs.begin(), tabs.end(), [](TTabWord word) { return TabWordType(word) == kDocxClearTab; });
    if (cleared == tabs.end())
        return;
    tabs.erase(cleared, tabs.end());
    attrs.TabTable = TabManager().AddTable(tabs);
}
