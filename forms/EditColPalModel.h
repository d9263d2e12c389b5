#pragma once
// The rules of the Customize Colors dialog over a copy of the palette list: new, change,
// delete, move up and down, restore the default colours, the selection each leaves and
// which buttons are enabled. The list is handed back only on OK.
#include <cstdint>
#include <vector>

class TEditColPalModel
{
public:
    static constexpr int32_t kNone = -1;

    // paletteList with its automatic entry 0, which is kept and never listed.
    explicit TEditColPalModel(const std::vector<uint32_t> &paletteList);

    const std::vector<uint32_t> &Colors() const { return colors_; }
    int32_t Selection() const { return selection_; }
    void Select(int32_t index);

    // "New...": a colour already listed is selected, another one appended and selected.
    void Add(uint32_t color);
    // "Change...": the selected item takes the colour.
    void Change(uint32_t color);
    // The selection stays at its place, or moves to the new last item.
    void Delete();
    void MoveUp();
    void MoveDown();
    void RestoreDefault();

    bool CanChange() const { return !colors_.empty() && selection_ != kNone; }
    bool CanDelete() const { return CanChange(); }
    bool CanMoveUp() const { return CanChange() && selection_ > 0; }
    bool CanMoveDown() const { return CanChange() && selection_ < Count() - 1; }

    // The palette list the dialog's OK stores: entry 0, then the items in order.
    std::vector<uint32_t> PaletteList() const;

private:
    int32_t Count() const { return static_cast<int32_t>(colors_.size()); }
    void Swap(int32_t other);

    uint32_t entry0_;
    std::vector<uint32_t> colors_;
    int32_t selection_ = kNone;
};
