#pragma once
// Every text the user sees is an entry of one catalogue: a 16-bit id and a slot holding a
// NUL-terminated UTF-8 text. The slots start at the built-in English texts; a language
// pack rebinds them at start-up, before any window exists, so code reads the slot each
// time it needs a text and never keeps a copy.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TUITextId = uint16_t;

struct TUITextEntry
{
    TUITextId id;
    const char *text;
};

class TUITextCatalogue
{
public:
    // Every id of the source (in the catalogue text form) becomes an entry.
    explicit TUITextCatalogue(std::string_view source);
    TUITextCatalogue(const TUITextCatalogue &) = delete;
    TUITextCatalogue &operator=(const TUITextCatalogue &) = delete;

    // The text of an id; "" when the catalogue has no such id.
    const char *Text(int32_t id) const;
    // The built-in text of an id, whatever its slot is bound to now; "" when absent.
    const char *BuiltInText(int32_t id) const;
    bool Contains(int32_t id) const { return Find(id) != nullptr; }
    // Points the slot of an id at a text that lives as long as the catalogue; false when
    // the id is not in the catalogue.
    bool Bind(int32_t id, const char *text);
    // Points every slot back at its built-in text.
    void BindBuiltInTexts();
    std::span<const TUITextEntry> Entries() const { return entries_; }

private:
    const TUITextEntry *Find(int32_t id) const;

    std::string builtInBuffer_;
    std::vector<std::pair<TUITextId, uint32_t>> builtInOffsets_; // sorted by id
    std::vector<TUITextEntry> entries_;                          // sorted by id
};

// The program's catalogue, built from the compiled-in English texts on first use.
TUITextCatalogue &UITextCatalogue();

// The program's text of an id; "" for an id the catalogue does not hold.
inline const char *GetUIText(int32_t id)
{
    return UITextCatalogue().Text(id);
}
