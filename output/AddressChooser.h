#pragma once
// Choosing addresses from the address books: the books but an excluded one, the last book
// chosen from offered first, its entries listed by title with the last address chosen
// alone preselected; confirmed, the chosen entries in list order, and the book and the
// single title remembered in the envelope settings.
#include "output/AddressBooks.h"

#include <vector>

struct TEnvelopeOptions;

class AddressChooser
{
public:
    AddressChooser(TEnvelopeOptions &options, std::vector<WideString> books,
                   const WideString &excluded, bool multiple);

    const std::vector<WideString> &Books() const { return books_; }
    int32_t BookIndex() const { return book_; }
    // Loads the book's entries and preselects the last single address when it is there.
    void ChooseBook(int32_t index);
    // The books after they were managed: the book chosen stays when it is still there.
    void ReplaceBooks(std::vector<WideString> books);
    const std::vector<TEnvAddress> &Entries() const { return entries_; }
    bool Multiple() const { return multiple_; }
    // Rows of Entries(), ascending.
    std::vector<int32_t> Selected;
    void SelectAll();
    // The address shown under the list: the selected one, none while several are.
    WideString ShownAddress() const;
    bool OkEnabled() const { return !entries_.empty(); }
    // The chosen entries; the book (and a single entry's title) stored.
    std::vector<TEnvAddress> Confirm();

private:
    // The books but the excluded one.
    void TakeBooks(std::vector<WideString> books);

    TEnvelopeOptions &options_;
    WideString excluded_;
    std::vector<WideString> books_;
    bool multiple_;
    int32_t book_ = -1;
    std::vector<TEnvAddress> entries_;
};

// The text "Insert addresses" types: each address and a line end, one more line end
// before every address but the first.
WideString InsertedAddressesText(const std::vector<TEnvAddress> &addresses);
