#pragma once
// The Sounds dialog's model: the scheme, which events sound, a WAV file per event, the
// typewriter set and the volume, edited in the sound manager's settings so that sounds
// play with them while the dialog is open; Cancel puts back the settings it opened with.
#include "platform/StringTypes.h"
#include "services/sounds/TSoundSettings.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TSoundManager;

// The state glyphs of the event list, as indexes into the shared glyph strip.
enum TSoundGlyph : int32_t
{
    sgNone = -1,
    sgOverride = 5,
    sgOverrideDisabled = 6,
    sgScheme = 7,
    sgSchemeDisabled = 8,
    sgDisabledWithoutSound = 9,
};

constexpr int32_t kSoundsHelpContext = 23000;
constexpr int64_t kVolumePreviewDelayMs = 200;
constexpr int32_t kSoundsDialogTimerMs = 50;

class SoundSettingsModel
{
public:
    using EventRow = std::pair<AnsiString, int32_t>;

    explicit SoundSettingsModel(TSoundManager &manager);

    const std::vector<EventRow> &Events() const { return events_; }
    int32_t Selected() const { return selected_; }
    int32_t SelectedEvent() const { return events_[selected_].second; }
    void Select(int32_t row);
    TSoundGlyph RowGlyph(int32_t row);

    WideString SchemeText() const;
    bool RemoveEnabled() const;
    int32_t TypewriterCount();
    int32_t TypewriterIndex();
    bool TypewriterEnabled();
    WideString CustomSound() const;
    bool PlayEnabled();
    bool EventEnabled() const;
    AnsiString VolumeText() const;
    int32_t Volume() const;

    void SetScheme(const WideString &path);
    void RemoveScheme();
    // Selects the Keystroke row, stores the set and plays the Keystroke sound.
    void ChooseTypewriter(int32_t index);
    void SetCustomSound(const WideString &path);
    void ClearCustomSound();
    void ToggleEnabled();
    void EnableAll();
    void DisableAll();
    // Plays the selected event's sound as the Play button does; the message to show when
    // it fails.
    std::optional<AnsiString> Play();
    void SetVolume(int32_t volume);
    // The dialog's timer step: a volume change 200 ms ago is heard.
    void Tick();
    void Cancel();

private:
    bool HasSound(int32_t eventId);
    bool PlayEvent(int32_t eventId);
    bool PlaySoundOf(int32_t eventId);
    void Reload();

    TSoundManager &manager_;
    TSoundSettings saved_;
    std::vector<EventRow> events_;
    int32_t selected_ = 0;
    std::optional<int64_t> volumeChangedAt_;
};
