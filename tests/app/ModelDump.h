#pragma once
// Reading qmrtool's dump of a document model in the end-to-end tests: the main story's
// paragraphs with each character's format, list items, table rows and the lines of one
// kind.
#include <map>
#include <string>
#include <vector>

// A character format without the language and the attributes switched off, so that equal
// formatting reads the same however the codes happen to be spelled.
using Format = std::map<std::string, std::string>;

// One character (or special character such as {par}) with its format.
struct FormattedChar
{
    std::string character;
    Format format;
    friend bool operator==(const FormattedChar &, const FormattedChar &) = default;
};
using FormattedText = std::vector<FormattedChar>;

// One paragraph of the main story: its attributes (without its number and length) and its
// text with a {format} block wherever the character format changes.
struct DumpedParagraph
{
    std::string attributes;
    std::string runs;
    Format first; // the format of the first character
    FormattedText characters;
};

std::string FormatBlock(const Format &format);
std::vector<DumpedParagraph> MainStory(const std::string &dump);
std::string TextOf(const FormattedText &text);
FormattedText InFormat(const std::string &text, const Format &format);
Format Bold(Format format);
// A failure shows the text with a {format} block wherever the format changes.
std::string Shown(const FormattedText &text);

// The list paragraphs of a dump in order: text, level and label.
struct DumpedItem
{
    std::string text;
    int level = -1;
    std::string label;
};
std::vector<DumpedItem> ListItems(const std::string &dump);

// The rows of a dump in order, each its cells' texts ended by "|": the text lines between
// one row mark and the next, codes left out and cell marks read as "|".
std::vector<std::string> TableRows(const std::string &dump);

// The lines of a dump that start with the prefix.
std::vector<std::string> DumpedLines(const std::string &dump, const std::string &prefix);
