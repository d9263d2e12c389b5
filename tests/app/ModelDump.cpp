/*
 * Turns the text dump of a document model into values that tests can compare. The readers go
 * through the dump line by line and tell line kinds apart by their opening characters: unindented
 * lines name stories and paragraphs, and indented ones hold text with codes in braces or details
 * of a list, row or cell. MainStory hands its text lines to ReadRuns, which applies the codes to a
 * running format and records each character with the format in force. The remaining helpers build
 * expected text or print it in the same {format} notation.
 */
#include "tests/app/ModelDump.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

// Attributes come out in name order, because the map is sorted, with a space before all but the
// first: bold=1 and size=24 give "{bold=1 size=24}". An empty format gives "{}".
std::string FormatBlock(const Format &format)
{
    std::string block = "{";
    for (const auto &[name, value] : format)
        block += (block.size() > 1 ? " " : "") + name + "=" + value;
    return block + "}";
}

namespace {

// The format carries over from paragraph to paragraph, as the codes do.
void ReadRuns(const std::string &codes, Format &format, DumpedParagraph &paragraph)
{
    std::string &runs = paragraph.runs;
    // Empty until the first character, and so unequal to any format: the first character gets a
    // block even when its format is empty.
    std::optional<Format> shown;
    const auto append = [&](const std::string &character) {
        if (!shown)
            paragraph.first = format;
        if (shown != format)
            runs += FormatBlock(format);
        shown = format;
        runs += character;
        paragraph.characters.push_back({character, format});
    };
    for (size_t at = 0; at < codes.size();) {
        if (codes[at] != '{') {
            append(std::string(1, codes[at++]));
            continue;
        }
        // A brace that is never closed is taken to end at the last character, so the loop still
        // moves forward and stops.
        const size_t end = std::min(codes.find('}', at), codes.size() - 1);
        const std::string code = codes.substr(at + 1, end - at - 1);
        at = end + 1;
        const size_t equals = code.find('=');
        if (equals == std::string::npos) {
            append("{" + code + "}"); // a special character: {par}, {page}, {tab}
            continue;
        }
        const std::string name = code.substr(0, equals);
        const std::string value = code.substr(equals + 1);
        if (name == "lang")
            continue;
        // Zero means switched off, and the entry is erased rather than stored: text after bold=1
        // and then bold=0 equals text that was never bold.
        if (value == "0")
            format.erase(name);
        else
            format[name] = value;
    }
}

} // namespace

std::vector<DumpedParagraph> MainStory(const std::string &dump)
{
    std::vector<DumpedParagraph> paragraphs;
    std::istringstream lines(dump);
    std::string line;
    bool inMain = false;
    // Declared outside the loop so that a format set in one paragraph still holds in the next.
    Format format;
    while (std::getline(lines, line)) {
        if (line.rfind("story ", 0) == 0)
            inMain = line.rfind("story main", 0) == 0;
        else if (inMain && line.rfind("par ", 0) == 0)
            paragraphs.push_back({line.substr(line.find(" style=") + 1), {}, {}});
        else if (inMain && !paragraphs.empty() && line.rfind("  ", 0) == 0)
            ReadRuns(line.substr(2), format, paragraphs.back());
    }
    return paragraphs;
}

// Special characters stay in the text as their codes, for example "{par}".
std::string TextOf(const FormattedText &text)
{
    std::string plain;
    for (const FormattedChar &c : text)
        plain += c.character;
    return plain;
}

// Makes one entry per byte of the text, so "{par}" would become five characters, not one special
// character.
FormattedText InFormat(const std::string &text, const Format &format)
{
    FormattedText formatted;
    for (char c : text)
        formatted.push_back({std::string(1, c), format});
    return formatted;
}

Format Bold(Format format)
{
    format["bold"] = "1";
    return format;
}

// Writes a block before the first character and at each change, the same layout ReadRuns gives to
// runs.
std::string Shown(const FormattedText &text)
{
    std::string shown;
    const Format *last = nullptr;
    for (const FormattedChar &c : text) {
        if (!last || *last != c.format)
            shown += FormatBlock(c.format);
        shown += c.character;
        last = &c.format;
    }
    return shown;
}

std::vector<DumpedItem> ListItems(const std::string &dump)
{
    std::vector<DumpedItem> items;
    std::istringstream lines(dump);
    std::string line;
    // The latest text line, codes included; a list line describes the text line that came before
    // it.
    std::string text;
    while (std::getline(lines, line)) {
        if (line.rfind("  list=", 0) == 0) {
            DumpedItem item{text};
            const size_t level = line.find(" level=");
            item.level = std::atoi(line.c_str() + level + 7);
            const size_t label = line.find(" label=\"");
            // The label starts after the 8 characters of the search text, and 9 are taken off to
            // drop the closing quote too. In a 27-character line with the match at 16 and label
            // "1.", that leaves 27 - 16 - 9 = 2 characters.
            item.label = line.substr(label + 8, line.size() - label - 9);
            items.push_back(item);
        } else if (line.rfind("  ", 0) == 0) {
            text = line.substr(2);
        }
    }
    return items;
}

std::vector<std::string> TableRows(const std::string &dump)
{
    std::vector<std::string> rows;
    std::string row;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        // Only text lines count: unindented lines and the indented descriptions of rows and cells
        // are passed over.
        if (line.rfind("  ", 0) != 0 || line.rfind("  row ", 0) == 0 ||
            line.rfind("  cell ", 0) == 0)
            continue;
        if (line.rfind("  {row ", 0) == 0) {
            // A row is stored only when its mark arrives, so text after the last mark is not
            // returned.
            rows.push_back(row);
            row.clear();
            continue;
        }
        // Starts after the two-space indent. "  {bold=1}a{cell}b{cell}" adds "a|b|" to the row.
        for (size_t i = 2; i < line.size(); ++i) {
            if (line[i] != '{') {
                row += line[i];
                continue;
            }
            const size_t end = line.find('}', i);
            if (line.compare(i, end - i + 1, "{cell}") == 0)
                row += '|';
            i = end;
        }
    }
    return rows;
}

// Matches at the start of the line only, indent included; an empty prefix returns every line.
std::vector<std::string> DumpedLines(const std::string &dump, const std::string &prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}
