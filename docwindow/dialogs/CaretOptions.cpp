/*
 * Converts the caret record between its stored form, four flag bytes and three colours, and
 * TCaretSettings, and applies the dialog's rules to each edited value. The setters bring widths,
 * indicator size and caret colours into the form the record holds, so StoreCaretSettings can copy
 * fields without checking them. ProgramCaretSettings runs the same conversion on the program's own
 * options.
 */
#include "docwindow/dialogs/CaretOptions.h"

#include "foundation/colors/BasicColors.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/TOptionsHolder.h"

#include <algorithm>

namespace {

constexpr uint32_t kDefaultCaretColor = 0;

// Bytes of the stored "CaretFlags".
enum : size_t
{
    kFlagsByte = 0,
    kInsertWidthByte = 1,
    kOverwriteWidthByte = 2,
    kIndicatorSizeByte = 3,
};

// Applied to the insert and overwrite colours only; the indicator keeps white as white.
uint32_t StoredCaretColor(uint32_t color)
{
    return color == kWhite ? kDefaultCaretColor : color;
}

// List position and width in pixels are the same number. A list without a selection reports -1,
// which becomes 0, the "Auto" width; 25 would become 20.
int32_t WidthOfIndex(int32_t index)
{
    return std::clamp(index, 0, kMaxCaretWidth);
}

} // namespace

TCaretSettings CaretSettingsFrom(const TEditOptions &options)
{
    TCaretSettings settings;
    settings.Flags = options.CaretFlags[kFlagsByte];
    settings.InsertWidth = options.CaretFlags[kInsertWidthByte];
    settings.InsertColor = static_cast<uint32_t>(options.CaretCol);
    settings.OverwriteWidth = options.CaretFlags[kOverwriteWidthByte];
    settings.OverwriteColor = static_cast<uint32_t>(options.CaretOvrCol);
    settings.IndicatorSize = options.CaretFlags[kIndicatorSizeByte];
    settings.IndicatorColor = static_cast<uint32_t>(options.CaretIndCol);
    return settings;
}

// Each number is cut to one byte here. Widths up to 20 and sizes up to 9, the limits set by the
// model, fit unchanged.
void StoreCaretSettings(const TCaretSettings &settings, TEditOptions &options)
{
    options.CaretFlags[kFlagsByte] = static_cast<uint8_t>(settings.Flags);
    options.CaretFlags[kInsertWidthByte] = static_cast<uint8_t>(settings.InsertWidth);
    options.CaretFlags[kOverwriteWidthByte] = static_cast<uint8_t>(settings.OverwriteWidth);
    options.CaretFlags[kIndicatorSizeByte] = static_cast<uint8_t>(settings.IndicatorSize);
    options.CaretCol = static_cast<int32_t>(settings.InsertColor);
    options.CaretOvrCol = static_cast<int32_t>(settings.OverwriteColor);
    options.CaretIndCol = static_cast<int32_t>(settings.IndicatorColor);
}

void TCaretOptModel::SetInsertWidthIndex(int32_t index)
{
    settings_.InsertWidth = WidthOfIndex(index);
}

void TCaretOptModel::SetOverwriteWidthIndex(int32_t index)
{
    settings_.OverwriteWidth = WidthOfIndex(index);
}

void TCaretOptModel::SetInsertColor(uint32_t color)
{
    settings_.InsertColor = StoredCaretColor(color);
}

void TCaretOptModel::SetOverwriteColor(uint32_t color)
{
    settings_.OverwriteColor = StoredCaretColor(color);
}

void TCaretOptModel::SetIndicatorOn(bool on)
{
    // Only the indicator's bit changes; the other flags, the size and the colour stay for when it
    // is switched on again.
    settings_.Flags =
        on ? settings_.Flags | kCaretIndicatorOn : settings_.Flags & ~kCaretIndicatorOn;
}

void TCaretOptModel::SetIndicatorSize(int32_t size)
{
    settings_.IndicatorSize = std::clamp(size, kMinIndicatorSize, kMaxIndicatorSize);
}

void TCaretOptModel::SetIndicatorColor(uint32_t color)
{
    settings_.IndicatorColor = color;
}

TCaretSettings ProgramCaretSettings()
{
    return CaretSettingsFrom(GetOptionsHolder().Edit);
}
