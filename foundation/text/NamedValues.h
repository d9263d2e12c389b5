#pragma once

#include <optional>
#include <ranges>
#include <string_view>
#include <utility>

// Tables that give a file format's keywords their values, as rows of {name, value}.
template <typename Value> using TNamedValue = std::pair<std::string_view, Value>;

// The value of the first row named `name`.
template <std::ranges::input_range Table>
auto ValueNamed(const Table &table, std::string_view name)
    -> std::optional<typename std::ranges::range_value_t<Table>::second_type>
{
    for (const auto &[known, value] : table)
        if (known == name)
            return value;
    return std::nullopt;
}

// The name of the first row holding `value`; empty when no row does.
template <std::ranges::input_range Table, typename Value>
std::string_view NameOfValue(const Table &table, const Value &value)
{
    for (const auto &[name, known] : table)
        if (known == value)
            return name;
    return {};
}
