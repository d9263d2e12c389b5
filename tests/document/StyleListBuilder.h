#pragma once
// Small style lists for the style tests, written as (name, base, next) rows.
#include "document/styles/TStyleList.h"
#include "platform/Unicode.h"

#include <initializer_list>
#include <memory>

struct StyleRow
{
    const char *name;
    int32_t base = -1;
    int32_t next = -1; // -1: the style itself
};

inline WideString W(const char *text)
{
    return platform::Utf8ToWide(text);
}

inline TStyle &AddStyleRow(TStyleList &list, const StyleRow &row)
{
    auto style = std::make_unique<TStyle>(&list);
    style->Name = W(row.name);
    style->DisplayName = style->Name;
    style->Base = row.base;
    if (row.next >= 0)
        style->Next = row.next;
    return list[list.AddStyle(std::move(style))];
}

inline void FillStyleList(TStyleList &list, std::initializer_list<StyleRow> rows)
{
    for (const StyleRow &row : rows)
        AddStyleRow(list, row);
}
