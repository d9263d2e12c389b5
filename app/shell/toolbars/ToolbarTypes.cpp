/*
 * Parses an embedded number table once into an array of per-type records, which the lookups by
 * type and by stored id share. Default widths come from those records or from the constant tables
 * here, picked by button size and spacing, and are scaled to the screen last. The classic main
 * toolbar stands apart: its commands have their own embedded table and its width is summed from
 * the metrics.
 */
#include "app/shell/toolbars/ToolbarTypes.h"

#include "app/shell/toolbars/NumberTables.h"
#include "embedded/ClassicToolbar.h"
#include "embedded/ToolbarTypes.h"

#include <algorithm>

namespace {

// The numbers of a type's line before its commands: type, stored id, six widths, rows.
constexpr size_t kStoredIdField = 1;
constexpr size_t kFirstWidthField = 2;
constexpr size_t kWidthFields = 6;
constexpr size_t kRowsField = 8;
constexpr size_t kFirstCommandField = 9;

struct ComboWidths
{
    int32_t command;
    std::array<std::array<int32_t, 2>, 3> widths;
};

constexpr ComboWidths kComboWidths[] = {
    {206100, {{{60, 54}, {68, 62}, {76, 70}}}},       // zoom
    {209050, {{{128, 112}, {143, 128}, {161, 145}}}}, // style
    {209150, {{{80, 80}, {80, 80}, {80, 80}}}},       // outline level
    {212100, {{{88, 75}, {103, 93}, {116, 108}}}},    // font
    {212200, {{{44, 42}, {46, 42}, {51, 45}}}},       // font size
};

constexpr std::array<std::array<int32_t, 2>, 3> kVerticalBandWidths{
    {{146, 126}, {163, 143}, {181, 161}}};

// The classic main toolbar's width: 20 cells, 15 separators and 26 gaps.
constexpr int32_t kClassicCells = 20;
constexpr int32_t kClassicSeparators = 15;
constexpr int32_t kClassicGaps = 26;
constexpr int32_t kClassicBorder = 2;

const std::array<TToolbarTypeInfo, kToolbarTypeCount> &Types()
{
    static const std::array<TToolbarTypeInfo, kToolbarTypeCount> types = [] {
        std::array<TToolbarTypeInfo, kToolbarTypeCount> t;
        for (const std::vector<int32_t> &line : ParseNumberLines(embedded::ToolbarTypes())) {
            // Lines may stand in any order, as the first number picks the record. A repeated type
            // overwrites the earlier line, and a type outside 0 to 31 makes at() throw.
            TToolbarTypeInfo &info = t.at(static_cast<size_t>(line.at(0)));
            info.StoredId = line.at(kStoredIdField);
            // The widths run in pairs, normal then compact, for each button size: i = 3 reads
            // field 5 into Widths[1][1].
            for (size_t i = 0; i < kWidthFields; ++i)
                info.Widths[i / 2][i % 2] = line.at(kFirstWidthField + i);
            info.VerticalRows = line.at(kRowsField);
            // Reading field 8 above throws for a shorter line, so this start is at most the end; a
            // line of nine numbers gives no commands.
            info.Commands.assign(line.begin() + kFirstCommandField, line.end());
        }
        return t;
    }();
    return types;
}

} // namespace

const TToolbarTypeInfo &ToolbarTypeInfo(int type)
{
    return Types().at(static_cast<size_t>(type));
}

std::optional<int> ToolbarTypeOfStoredId(int32_t storedId)
{
    for (int type = kToolbarTypeCount - 1; type >= 0; --type)
        if (Types()[type].StoredId == storedId)
            return type;
    return std::nullopt;
}

const std::vector<int32_t> &ClassicMainToolbarCommands()
{
    static const std::vector<int32_t> commands = ParseTableNumbers(embedded::ClassicToolbar());
    return commands;
}

int32_t DefaultToolbarWidth(TToolbarStyle style, int type, TToolbarButtonSize size, bool compact,
                            int32_t dpi, const TToolbarMetrics &metrics)
{
    // The metrics are used unscaled, and size, compact and dpi play no part. Cells of 24,
    // separators of 8 and gaps of 1 give 480 + 120 + 26 + 2 = 628.
    if (style == tsClassic && type == kCustomToolbar1)
        return kClassicCells * metrics.CellSize + kClassicSeparators * metrics.SplitWidth +
               kClassicGaps * metrics.Gap + kClassicBorder;
    return ScaleToDpi(ToolbarTypeInfo(type).Widths[size][compact ? 1 : 0], dpi);
}

int32_t DefaultVerticalBandWidth(TToolbarButtonSize size, bool compact, int32_t dpi)
{
    return ScaleToDpi(kVerticalBandWidths[size][compact ? 1 : 0], dpi);
}

int32_t DefaultComboWidth(int32_t command, TToolbarButtonSize size, bool compact, int32_t dpi)
{
    const auto *combo =
        std::find_if(std::begin(kComboWidths), std::end(kComboWidths),
                     [command](const ComboWidths &c) { return c.command == command; });
    if (combo == std::end(kComboWidths))
        return 0;
    // The index is unchecked, so size must be 0 to 2. Command 212100 at size 1, compact, takes 93
    // before scaling.
    return ScaleToDpi(combo->widths[size][compact ? 1 : 0], dpi);
}
