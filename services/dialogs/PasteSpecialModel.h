#pragma once
// The "Paste Special" dialog's rules: the representations the clipboard offers, in a
// fixed order, the one selected (the format chosen last, else the first) and whether
// anything can be pasted at all. The format chosen last is kept for the program run.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class ClipboardSource;

struct PasteSpecialEntry
{
    const char *Text;
    int32_t Format; // the clipboard format the paste takes
};

class PasteSpecialModel
{
public:
    // Reads the opened clipboard's offer anew.
    void Fill(const ClipboardSource &clipboard);

    const std::vector<PasteSpecialEntry> &Entries() const { return entries_; }
    // The row selected on filling; -1 when the list is empty.
    int32_t InitialRow() const;
    bool OkEnabled() const { return canPaste_; }

    // OK on a row: remembers and returns its format.
    int32_t Choose(int32_t row) const;

private:
    std::vector<PasteSpecialEntry> entries_;
    bool canPaste_ = false;
};
