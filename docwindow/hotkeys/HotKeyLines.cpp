/*
 * Splits, checks and joins the text lines that hold hot key and symbol settings. Each line
 * validator cuts its line at the TABs and applies one rule per field, with numbers going through
 * ParseInt32. SplitBars and JoinBars convert between a list of lines and its single stored value.
 */
#include "docwindow/hotkeys/HotKeyLines.h"

#include "foundation/text/DecimalText.h"

namespace {

bool IsNumber(std::string_view text, int32_t min, int32_t max)
{
    int32_t value = 0;
    return ParseInt32(text, value) && value >= min && value <= max;
}

bool IsName(std::string_view text)
{
    return !text.empty();
}

bool IsInt32(std::string_view text)
{
    int32_t value = 0;
    return ParseInt32(text, value);
}

bool IsCharCode(std::string_view text)
{
    return IsNumber(text, 32, 65535);
}

// Exactly as many fields as rules, each field passing its rule.
template <typename... Rules> bool IsValidLine(std::string_view line, Rules... rules)
{
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() != sizeof...(Rules))
        return false;
    size_t i = 0;
    // The fold runs left to right and stops at the first failure, so i pairs each field with its
    // own rule. The count check above keeps the index in range.
    return (rules(fields[i++]) && ...);
}

} // namespace

// The fields are views into line, so its text must outlive them. An empty line gives one empty
// field, never none.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        // For the last field tab is npos and the count is larger than what is left; substr cuts it
        // to the end of the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseInt32(std::string_view text, int32_t &value)
{
    const std::optional<int32_t> read = ReadSignedDecimal(text);
    if (read)
        value = *read;
    return read.has_value();
}

bool IsValidComplexHotKeyLine(int32_t list, std::string_view line)
{
    return list == 0 ? IsValidLine(line, IsName, IsInt32) : IsValidLine(line, IsInt32, IsInt32);
}

bool IsValidSymbolHotKeyLine(std::string_view line)
{
    return IsValidLine(line, IsName, IsCharCode, IsInt32);
}

bool IsValidFavSymbolLine(std::string_view line)
{
    return IsValidLine(line, IsName, IsCharCode);
}

std::vector<AnsiString> SplitBars(std::string_view value)
{
    std::vector<AnsiString> lines;
    // "a||||b" gives "a", an empty line and "b". An empty value gives no lines, and a closing "||"
    // adds no empty line after it.
    while (!value.empty()) {
        const size_t bars = value.find("||");
        lines.emplace_back(value.substr(0, bars));
        value.remove_prefix(bars == std::string_view::npos ? value.size() : bars + 2);
    }
    return lines;
}

AnsiString JoinBars(const std::vector<AnsiString> &lines)
{
    AnsiString value;
    for (size_t i = 0; i < lines.size(); ++i)
        value += (i == 0 ? "" : "||") + lines[i];
    return value;
}
