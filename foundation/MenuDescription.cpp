/*
 * Turns menu descriptions into item trees, and menu text into descriptions. A named menu is looked
 * for in the language pack first, whose text is compiled to the byte form, then among the
 * registered resources; both ways end in the same parser. Afterwards the tree is walked and two
 * commands get whole menus loaded by name as their submenus, which runs through the same loader
 * again. Built-in descriptions must be registered before a menu that relies on them is loaded.
 */
#include "foundation/MenuDescription.h"

#include "embedded/CommandIds.h"
#include "embedded/UITextIds.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/text/UITextCatalogue.h"

#include <charconv>
#include <map>

namespace {

constexpr int32_t kMaxMenuDepth = 16;
// The length shares its byte with the two markers, so 253 is the greatest length that cannot be
// taken for one of them.
constexpr size_t kMaxCaptionLength = kMenuSubmenu - 1;

class DescriptionReader
{
public:
    explicit DescriptionReader(std::string_view data) : data_(data) {}

    // Reads items up to the end of the level; false when the data is damaged.
    bool ReadLevel(std::vector<TMenuItemData> &items, int32_t depth)
    {
        while (pos_ < data_.size()) {
            const auto byte = uint8_t(data_[pos_++]);
            if (byte == kMenuLevelEnd)
                return true;
            if (byte == kMenuSubmenu) {
                // The submenu's items are added to the last item read, so there must be one. The
                // outermost level has depth 0, which makes 15 the deepest allowed. A failure
                // inside passes up through each level and stops the whole reading.
                if (items.empty() || depth + 1 >= kMaxMenuDepth ||
                    !ReadLevel(items.back().items, depth + 1))
                    return false;
                continue;
            }
            // The caption and the 4 id bytes must both be there before either is read.
            if (data_.size() - pos_ < size_t(byte) + 4)
                return false;
            TMenuItemData item;
            item.caption = AnsiString(data_.substr(pos_, byte));
            pos_ += byte;
            uint32_t id = 0;
            // Builds the id from its highest byte down: the bytes 2C 01 00 00 give 300. The cast
            // to uint8_t keeps bytes above 127 from being sign-extended.
            for (int i = 3; i >= 0; --i)
                id = id << 8 | uint8_t(data_[pos_ + size_t(i)]);
            pos_ += 4;
            item.commandId = int32_t(id);
            items.push_back(std::move(item));
        }
        // Data that ends without a closing marker counts as complete at this level.
        return true;
    }

private:
    std::string_view data_;
    size_t pos_ = 0;
};

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int32_t> ParseCommandId(std::string_view text)
{
    int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The number must fill the whole text, so "12a" is refused, as is an empty text after a tilde.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

// Appends one item in the stored form; false when the line does not make one.
bool AppendItem(std::string &out, std::string_view line)
{
    const size_t tilde = line.find('~');
    const std::string_view caption = Trim(line.substr(0, tilde));
    int32_t id = 0;
    if (tilde != std::string_view::npos) {
        const auto parsed = ParseCommandId(Trim(line.substr(tilde + 1)));
        if (!parsed)
            return false;
        id = *parsed;
    }
    if (caption.empty() || caption.size() > kMaxCaptionLength)
        return false;
    out += MenuItemBytes(caption, id);
    return true;
}

std::map<std::string, std::string> &MenuResources()
{
    static std::map<std::string, std::string> resources;
    return resources;
}

std::vector<TMenuItemData> LoadMenuItemsAt(const std::string &name, int32_t depth);

// Replaces the caption and submenu of the two fixed commands, whatever the description gave them,
// and searches the submenus of other items. The depth counts fixed menus loaded within one
// another, so it stays the same when entering an ordinary submenu.
void AddFixedSubmenus(std::vector<TMenuItemData> &items, int32_t depth)
{
    for (TMenuItemData &item : items) {
        if (item.commandId == kCmdPasteOptions) {
            item.caption = GetUIText(kTextPasteOptions);
            item.items = LoadMenuItemsAt("PASTEOPTIONS", depth + 1);
        } else if (item.commandId == kCmdCellAlignmentMenu) {
            item.caption = GetUIText(kTextCellAlignment);
            item.items = LoadMenuItemsAt("CELLALIGN", depth + 1);
        } else {
            AddFixedSubmenus(item.items, depth);
        }
    }
}

std::vector<TMenuItemData> ItemsAt(std::string_view description, int32_t depth)
{
    std::vector<TMenuItemData> items = ParseMenuDescription(description);
    // A fixed menu naming its own command again would never end.
    if (depth < kMaxMenuDepth)
        AddFixedSubmenus(items, depth);
    return items;
}

std::vector<TMenuItemData> LoadMenuItemsAt(const std::string &name, int32_t depth)
{
    // A pack text that does not compile is passed over as a whole in favour of the built-in
    // description; the two are never mixed.
    if (const auto text = ReadLanguagePackFile("Menus\\" + name + ".txt")) {
        if (const auto compiled = CompileMenuText(*text))
            return ItemsAt(*compiled, depth);
    }
    return ItemsAt(MenuResource(name), depth);
}

} // namespace

// Names the same commands as AddFixedSubmenus; a further fixed menu must be added in both places.
bool OpensFixedSubmenu(int32_t commandId)
{
    return commandId == kCmdPasteOptions || commandId == kCmdCellAlignmentMenu;
}

std::vector<TMenuItemData> ParseMenuDescription(std::string_view description)
{
    std::vector<TMenuItemData> items;
    DescriptionReader(description).ReadLevel(items, 0);
    return items;
}

std::string MenuItemBytes(std::string_view caption, int32_t commandId)
{
    caption = caption.substr(0, kMaxCaptionLength);
    std::string out(1, char(caption.size()));
    out += caption;
    for (int i = 0; i < 4; ++i)
        out += char(uint32_t(commandId) >> (8 * i) & 0xFF);
    return out;
}

std::optional<std::string> CompileMenuText(std::string_view text)
{
    // A UTF-8 byte order mark would otherwise become part of the first caption.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string out;
    std::vector<size_t> indents; // the blanks of each open level
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // The cut comes before the caption is read, so a caption cannot contain a semicolon.
        line = line.substr(0, line.find(';'));
        if (Trim(line).empty())
            continue;
        const size_t blanks = line.find_first_not_of(' ');
        // Closes the levels deeper than this line. The first item must have no blanks, so the
        // outermost entry is 0 and is never popped here.
        while (!indents.empty() && blanks < indents.back()) {
            indents.pop_back();
            out += char(kMenuLevelEnd);
        }
        // Any greater indent opens just one level, however many blanks it adds. "File~0", "
        // Open~5", "Help~7" on three lines give File, 254, Open, 255, Help and the final 255.
        if (indents.empty() ? blanks > 0 : blanks > indents.back()) {
            if (indents.empty())
                return std::nullopt;
            out += char(kMenuSubmenu);
        }
        if (indents.empty() || blanks > indents.back())
            indents.push_back(blanks);
        if (!AppendItem(out, Trim(line.substr(blanks))))
            return std::nullopt;
    }
    // Closes the levels still open. Text without items yields a lone end marker, so a pack file
    // holding only comments gives an empty menu and not the built-in one.
    out.append(std::max<size_t>(indents.size(), 1), char(kMenuLevelEnd));
    return out;
}

void SetMenuResource(const std::string &name, std::string description)
{
    MenuResources()[name] = std::move(description);
}

// The view points into the stored string and must not be kept across a SetMenuResource for the
// same name. An unknown name gives an empty view, which parses to no items.
std::string_view MenuResource(const std::string &name)
{
    const auto &resources = MenuResources();
    const auto found = resources.find(name);
    return found == resources.end() ? std::string_view() : std::string_view(found->second);
}

std::vector<TMenuItemData> LoadMenuItems(const std::string &name)
{
    return LoadMenuItemsAt(name, 0);
}

std::vector<TMenuItemData> MenuItemsFromData(std::string_view description)
{
    return ItemsAt(description, 0);
}
