#pragma once
// Address books: plain text files of entries (a title line, the address lines, an empty
// line between entries) in "Address Books" of the user data folder, used for envelopes
// and for inserting addresses; and the import of addresses from a CSV file whose columns
// are mapped to address lines by their header names.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

constexpr size_t kMaxAddressTitle = 128;
constexpr size_t kMaxAddressText = 512;

struct TEnvAddress
{
    WideString title;
    WideString address; // lines joined with CR LF, never an empty line

    bool operator==(const TEnvAddress &) const = default;
};

// UTF-8 with a byte-order mark, or valid UTF-8, else code page 1252.
WideString DecodeAddressBookText(std::string_view bytes);
std::vector<TEnvAddress> ParseAddressBook(std::u16string_view text);
// A file that cannot be read gives an empty book. The list comes back normalised.
std::vector<TEnvAddress> LoadAddressBook(const WideString &path);
// Equal titles (without case): the same address (without case) is dropped, another one
// gets " (2)", " (3)", ... after its title without such a number; sorted by title.
void NormalizeAddressList(std::vector<TEnvAddress> &list);
// CR LF line ends, UTF-8 with the byte-order mark only when a character is outside ASCII.
std::string AddressBookBytes(const std::vector<TEnvAddress> &list);
// Written whole or not at all: a failure keeps the old book and is reported.
Status SaveAddressBook(const WideString &path, const std::vector<TEnvAddress> &list);
// An address as typed: every empty line becomes a line of one space.
WideString StoredAddress(WideString address);

// The records of a CSV text: "," and ";" separate fields; a field in double quotes may
// hold separators, line breaks and doubled quotes. Empty lines are dropped.
std::vector<std::vector<WideString>> ParseCsvRecords(std::u16string_view text);

// The CSV import's choice of columns and their address lines.
class TCsvImport
{
public:
    // False (with the file refused) when the text has fewer than two records or its
    // header fewer than two fields.
    bool Load(std::u16string_view text, const std::vector<WideString> &storedNames = {},
              const AnsiString &storedDigits = {});

    const std::vector<WideString> &Columns() const { return columns_; }
    const std::vector<WideString> &Chosen() const { return chosen_; }
    const AnsiString &Digits() const { return digits_; }
    // Checking or unchecking a column rebuilds the choice in file order.
    void SetChecked(const WideString &column, bool checked);
    // Moves a chosen column to an address line and place (the order box's drop).
    void Move(size_t from, int32_t line, size_t place);

    WideString ComposeAddress(size_t record) const;
    bool NameOnly(size_t record) const;
    size_t RecordCount() const { return records_.size(); }
    // The entries OK imports.
    std::vector<TEnvAddress> Entries() const;

private:
    void RebuildDigits();
    std::optional<size_t> ColumnIndex(const WideString &name) const;

    std::vector<WideString> columns_;
    std::vector<std::vector<WideString>> records_;
    std::vector<WideString> chosen_;
    AnsiString digits_;
};

// Whether an entry of one of the books holds the address (compared without case).
bool AddressInBooks(const std::vector<WideString> &books, const WideString &address);

// The address-book folder: "Address Books" in the user data folder, with its separator.
WideString AddressBookFolder();
// Every "*.txt" in the folder and its sub-folders, sorted.
std::vector<WideString> ListAddressBooks(const WideString &folder);
// "My Address Book %d.txt" with the smallest number whose file does not exist.
WideString NewAddressBookName(const WideString &folder);
// The shown name of a book: its file name without folder and extension.
WideString AddressBookName(const WideString &path);
