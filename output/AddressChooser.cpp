/*
 * Tracks which address book is chosen, its loaded entries and the selected rows. The constructor
 * and ReplaceBooks both filter the list through TakeBooks and pass an index to ChooseBook, which
 * reloads the entries and resets the selection. Confirm turns the rows into entries and writes the
 * book and a single title to the envelope options, where the next chooser finds its starting
 * point. Those options are held by reference and must outlive the object.
 */
#include "output/AddressChooser.h"

#include "foundation/settings/OptionRecords.h"

#include <algorithm>

AddressChooser::AddressChooser(TEnvelopeOptions &options, std::vector<WideString> books,
                               const WideString &excluded, bool multiple)
    : options_(options), excluded_(excluded), multiple_(multiple)
{
    TakeBooks(std::move(books));
    const auto last = std::find(books_.begin(), books_.end(), options_.LastAddrBook);
    ChooseBook(books_.empty() ? -1 : last == books_.end() ? 0 : int32_t(last - books_.begin()));
}

void AddressChooser::TakeBooks(std::vector<WideString> books)
{
    books_.clear();
    for (WideString &book : books)
        if (book != excluded_)
            books_.push_back(std::move(book));
}

void AddressChooser::ReplaceBooks(std::vector<WideString> books)
{
    // Copied before TakeBooks clears the list, since book_ is just a position: with A, B, C and B
    // chosen, removing A moves B from 1 to 0.
    const WideString chosen = book_ >= 0 ? books_[size_t(book_)] : WideString();
    TakeBooks(std::move(books));
    const auto kept = std::find(books_.begin(), books_.end(), chosen);
    ChooseBook(books_.empty() ? -1 : kept == books_.end() ? 0 : int32_t(kept - books_.begin()));
}

void AddressChooser::ChooseBook(int32_t index)
{
    entries_.clear();
    Selected.clear();
    book_ = index >= 0 && index < int32_t(books_.size()) ? index : -1;
    if (book_ < 0)
        return;
    entries_ = LoadAddressBook(books_[size_t(book_)]);
    // Titles are compared exactly, case included; without a match the first row is selected.
    const auto last = std::find_if(entries_.begin(), entries_.end(), [this](const TEnvAddress &e) {
        return e.title == options_.LastAddr;
    });
    if (last != entries_.end())
        Selected.push_back(int32_t(last - entries_.begin()));
    else if (!entries_.empty())
        Selected.push_back(0);
}

void AddressChooser::SelectAll()
{
    if (!multiple_)
        return;
    Selected.clear();
    for (int32_t i = 0; i < int32_t(entries_.size()); ++i)
        Selected.push_back(i);
}

WideString AddressChooser::ShownAddress() const
{
    if (Selected.size() != 1 || Selected.front() >= int32_t(entries_.size()))
        return {};
    return entries_[size_t(Selected.front())].address;
}

std::vector<TEnvAddress> AddressChooser::Confirm()
{
    // Selected is public and may be unordered or hold duplicates: 3, 1, 3 becomes rows 1, 3.
    std::vector<int32_t> rows = Selected;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!multiple_ && rows.size() > 1)
        rows.resize(1);
    std::vector<TEnvAddress> chosen;
    for (int32_t row : rows)
        if (row >= 0 && row < int32_t(entries_.size()))
            chosen.push_back(entries_[size_t(row)]);
    // Leaves the options untouched; past this point an entry exists, so book_ is a valid index.
    if (chosen.empty())
        return chosen;
    options_.LastAddrBook = books_[size_t(book_)];
    if (chosen.size() == 1)
        options_.LastAddr = chosen.front().title;
    return chosen;
}

WideString InsertedAddressesText(const std::vector<TEnvAddress> &addresses)
{
    WideString text;
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += addresses[i].address + u"\r\n";
    }
    return text;
}
