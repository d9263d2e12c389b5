#pragma once
// What the status bar shows in place of its panels: a progress meter with a caption or a
// plain message. A nested operation may park a running meter and bring it back, and
// nested saves of the message keep only the outermost one.
#include "platform/StringTypes.h"

#include <cstdint>

enum TStatusMessageMode : uint8_t
{
    smPanels = 0,
    smProgress = 1,
    smMessage = 2,
};

constexpr int32_t kProgressCells = 20;

class TStatusMessages
{
public:
    TStatusMessageMode Mode() const { return mode_; }
    const WideString &Text() const { return text_; }
    int32_t Position() const { return position_; }
    int32_t Maximum() const { return maximum_; }
    // The meter's cells drawn filled.
    int32_t FilledCells() const;

    // True when mode or text changed (the bar repaints at once).
    bool SetMessage(TStatusMessageMode mode, const WideString &text);
    void BeginProgress(int32_t maximum, const WideString &caption);
    // Clamped to the range; true when the number of filled cells changed.
    bool SetProgressPosition(int32_t position);
    // With fill the meter first stands full: the caller draws that before ending.
    void FillProgress() { position_ = maximum_; }
    void EndProgress();

    // A running meter is parked for a nested one and brought back afterwards.
    void SuspendProgress();
    void ResumeProgress();
    bool ProgressParked() const { return parked_.active; }

    // The outermost save keeps mode and text; its matching restore puts them back. True
    // when the restore changed what shows.
    void SaveStatusMessage();
    bool RestoreStatusMessage();
    int32_t SavedDepth() const { return saveDepth_; }
    // After an error the nesting starts afresh.
    void ResetSavedDepth() { saveDepth_ = 0; }

private:
    struct Parked
    {
        bool active = false;
        int32_t maximum = 0;
        int32_t position = 0;
        WideString caption;
    };

    TStatusMessageMode mode_ = smPanels;
    WideString text_;
    int32_t maximum_ = 0;
    int32_t position_ = 0;
    Parked parked_;
    int32_t saveDepth_ = 0;
    TStatusMessageMode savedMode_ = smPanels;
    WideString savedText_;
};
