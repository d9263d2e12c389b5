#pragma once
// The text cursor options: the caret record kept in section "Edit" of the options, and the
// rules of the dialog that edits it (widths "Auto" or 1-20 pixels, colours where white
// means the default, an optional indicator whose size and colour wait while it is off).
#include "layout/caret/CaretBitmap.h"

struct TEditOptions;

constexpr int32_t kMaxCaretWidth = 20;
constexpr int32_t kMinIndicatorSize = 1;
constexpr int32_t kMaxIndicatorSize = 9;

TCaretSettings CaretSettingsFrom(const TEditOptions &options);
// The caret settings of the program's options, as every document window draws them.
TCaretSettings ProgramCaretSettings();
void StoreCaretSettings(const TCaretSettings &settings, TEditOptions &options);

class TCaretOptModel
{
public:
    explicit TCaretOptModel(const TCaretSettings &settings) : settings_(settings) {}

    const TCaretSettings &Settings() const { return settings_; }
    // List positions: 0 "Auto", then 1 to 20 pixels.
    int32_t InsertWidthIndex() const { return settings_.InsertWidth; }
    int32_t OverwriteWidthIndex() const { return settings_.OverwriteWidth; }
    bool IndicatorOn() const { return (settings_.Flags & kCaretIndicatorOn) != 0; }
    // The indicator's size and colour controls.
    bool IndicatorControlsEnabled() const { return IndicatorOn(); }

    void SetInsertWidthIndex(int32_t index);
    void SetOverwriteWidthIndex(int32_t index);
    // White is the default colour: stored as 0.
    void SetInsertColor(uint32_t color);
    void SetOverwriteColor(uint32_t color);
    void SetIndicatorOn(bool on);
    void SetIndicatorSize(int32_t size);
    void SetIndicatorColor(uint32_t color);

private:
    TCaretSettings settings_;
};
