/*
 * Turns the clipboard's offer into dialog rows and a chosen row back into a format. Fill rebuilds
 * the rows from a fixed table, InitialRow looks for the format that Choose last remembered, and
 * Choose maps a row to its format.
 */
#include "services/dialogs/PasteSpecialModel.h"

#include "editing/paste/PasteServices.h"
#include "files/DialogMemory.h"
#include "platform/ClipboardFormats.h"

#include <array>

using namespace platform;

namespace {

struct OfferedEntry
{
    PasteSpecialEntry entry;
    int32_t alsoOfferedAs; // another format that shows the entry, or cfNone
};

constexpr std::array<OfferedEntry, 6> kEntries = {{
    {{"Plain Text", cfUnicodeText}, cfNone},
    {{"Rich Text Format", cfRichText}, cfNone},
    {{"HTML", cfHtml}, cfNone},
    {{"Metafile", cfEnhMetafile}, cfNone},
    {{"Bitmap", cfBitmap}, cfDib},
    {{"Files", cfHDrop}, cfNone},
}};

} // namespace

void PasteSpecialModel::Fill(const ClipboardSource &clipboard)
{
    entries_.clear();
    // Table order decides row order. A clipboard offering only cfDib still gets the "Bitmap" row,
    // whose Format stays cfBitmap.
    for (const OfferedEntry &offered : kEntries)
        if (clipboard.HasFormat(offered.entry.Format) ||
            (offered.alsoOfferedAs != cfNone && clipboard.HasFormat(offered.alsoOfferedAs)))
            entries_.push_back(offered.entry);
    canPaste_ = clipboard.CanPaste();
}

int32_t PasteSpecialModel::InitialRow() const
{
    const int32_t last = RememberedDialogs().PasteSpecialFormat;
    for (size_t row = 0; row < entries_.size(); ++row)
        if (entries_[row].Format == last)
            return static_cast<int32_t>(row);
    return entries_.empty() ? -1 : 0;
}

int32_t PasteSpecialModel::Choose(int32_t row) const
{
    // at() throws for a row outside the list, such as the -1 of an empty one, before the
    // remembered format is touched.
    const int32_t format = entries_.at(row).Format;
    RememberedDialogs().PasteSpecialFormat = format;
    return format;
}
