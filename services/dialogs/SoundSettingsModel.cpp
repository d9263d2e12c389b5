/*
 * Edits the sound manager's live settings for a list of program events, so previews use what has
 * just been chosen. Changes to the scheme, the custom sounds and the disabled events are written
 * first and followed by a reload of the scheme. A volume change also notes its time, and repeated
 * calls of Tick play a preview once the value has rested. Cancel writes back the settings copied
 * at construction.
 */
#include "services/dialogs/SoundSettingsModel.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/text/TextArgs.h"
#include "platform/Clock.h"
#include "platform/Unicode.h"
#include "services/sounds/ProgramEventTable.h"
#include "services/sounds/TSoundManager.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kUnableToPlay[] = "Unable to play sound.";
constexpr int32_t kKeyA = 65; // the typewriter sample then depends on the set only
constexpr int32_t kPercentPerStep = 10;

} // namespace

SoundSettingsModel::SoundSettingsModel(TSoundManager &manager)
    : manager_(manager), saved_(manager.Settings()), events_(EventDisplayTexts())
{
    // Brings evTypeDefaultKey to row 0 and keeps the order of the others: A, B, Key, C becomes
    // Key, A, B, C. ChooseTypewriter relies on this row.
    const auto keystroke = std::find_if(events_.begin(), events_.end(), [](const EventRow &row) {
        return row.second == evTypeDefaultKey;
    });
    if (keystroke != events_.end())
        std::rotate(events_.begin(), keystroke, keystroke + 1);
    manager_.LoadScheme();
}

void SoundSettingsModel::Select(int32_t row)
{
    // With 20 rows, -1 becomes 0 and 25 becomes 19, which keeps SelectedEvent inside the list.
    selected_ = std::clamp(row, 0, static_cast<int32_t>(events_.size()) - 1);
}

bool SoundSettingsModel::HasSound(int32_t eventId)
{
    return !manager_.Settings().GetOverride(eventId).empty() || manager_.Scheme().HasEvent(eventId);
}

// A custom sound outranks the scheme, so an event that has both shows an override glyph.
TSoundGlyph SoundSettingsModel::RowGlyph(int32_t row)
{
    const int32_t event = events_[row].second;
    const bool enabled = !manager_.Settings().IsDisabled(event);
    if (!manager_.Settings().GetOverride(event).empty())
        return enabled ? sgOverride : sgOverrideDisabled;
    if (manager_.Scheme().HasEvent(event))
        return enabled ? sgScheme : sgSchemeDisabled;
    return enabled ? sgNone : sgDisabledWithoutSound;
}

WideString SoundSettingsModel::SchemeText() const
{
    const WideString &scheme = manager_.Settings().SchemeFile;
    return scheme.empty() ? u"(None)" : ExtractFileName(scheme);
}

bool SoundSettingsModel::RemoveEnabled() const
{
    return !manager_.Settings().SchemeFile.empty();
}

int32_t SoundSettingsModel::TypewriterCount()
{
    // A scheme without sets counts as one, which keeps the range in TypewriterIndex from turning
    // upside down.
    return std::max(manager_.Scheme().TypewriterSets(), 1);
}

int32_t SoundSettingsModel::TypewriterIndex()
{
    // The setting counts from 1, the index from 0: with three sets, a stored 5 is clamped to 3 and
    // gives index 2.
    return std::clamp(manager_.Settings().TypewriterSet, 1, TypewriterCount()) - 1;
}

bool SoundSettingsModel::TypewriterEnabled()
{
    return manager_.Scheme().TypewriterSets() > 1;
}

WideString SoundSettingsModel::CustomSound() const
{
    return manager_.Settings().GetOverride(SelectedEvent());
}

bool SoundSettingsModel::PlayEnabled()
{
    return HasSound(SelectedEvent());
}

bool SoundSettingsModel::EventEnabled() const
{
    return !manager_.Settings().IsDisabled(SelectedEvent());
}

AnsiString SoundSettingsModel::VolumeText() const
{
    char text[48];
    // A volume of 7 reads "Sound volume: 70%".
    std::snprintf(text, sizeof text, "Sound volume: %d%%", Volume() * kPercentPerStep);
    return text;
}

int32_t SoundSettingsModel::Volume() const
{
    return manager_.Settings().Volume;
}

void SoundSettingsModel::Reload()
{
    manager_.LoadScheme();
}

void SoundSettingsModel::SetScheme(const WideString &path)
{
    manager_.Settings().SchemeFile = path;
    Reload();
}

void SoundSettingsModel::RemoveScheme()
{
    SetScheme({});
}

void SoundSettingsModel::ChooseTypewriter(int32_t index)
{
    Select(0);
    manager_.Settings().TypewriterSet = index + 1;
    PlayEvent(evTypeDefaultKey);
}

void SoundSettingsModel::SetCustomSound(const WideString &path)
{
    manager_.Settings().SetOverride(SelectedEvent(), path);
    Reload();
}

void SoundSettingsModel::ClearCustomSound()
{
    SetCustomSound({});
}

void SoundSettingsModel::ToggleEnabled()
{
    // The old enabled state is the new disabled state: an enabled event passes true and becomes
    // disabled.
    manager_.Settings().SetDisabled(SelectedEvent(), EventEnabled());
    Reload();
}

void SoundSettingsModel::EnableAll()
{
    manager_.Settings().DisabledEvents.clear();
    Reload();
}

void SoundSettingsModel::DisableAll()
{
    std::vector<int32_t> &disabled = manager_.Settings().DisabledEvents;
    // Starting from an empty list keeps events that were already disabled from being entered
    // twice.
    disabled.clear();
    for (const EventRow &row : events_)
        disabled.push_back(row.second);
    Reload();
}

// Plays as if the event were enabled and "A" the last key typed.
bool SoundSettingsModel::PlayEvent(int32_t eventId)
{
    manager_.StopAll();
    std::vector<int32_t> disabled;
    // The user's disabled list waits in the local variable while an empty one is in force. Both it
    // and the last key must be put back on every path, so a return added before the second swap
    // would lose the list.
    std::swap(disabled, manager_.Settings().DisabledEvents);
    const int32_t lastKey = manager_.LastTypedKey();
    manager_.SetLastTypedKey(kKeyA);
    const bool played = manager_.PlayEvent(eventId);
    manager_.SetLastTypedKey(lastKey);
    std::swap(disabled, manager_.Settings().DisabledEvents);
    return played;
}

bool SoundSettingsModel::PlaySoundOf(int32_t eventId)
{
    const WideString custom = manager_.Settings().GetOverride(eventId);
    if (custom.empty())
        return PlayEvent(eventId);
    manager_.StopAll();
    return manager_.PlaySound(&custom, {}, eventId);
}

std::optional<AnsiString> SoundSettingsModel::Play()
{
    const WideString custom = CustomSound();
    // A missing custom file is reported with its path, before any attempt to play it.
    if (!custom.empty() && !FileExists(custom))
        return FormatUIText(kTextCannotOpenFile, {platform::WideToUtf8(custom)});
    if (!PlaySoundOf(SelectedEvent()))
        return AnsiString(kUnableToPlay);
    return std::nullopt;
}

void SoundSettingsModel::SetVolume(int32_t volume)
{
    manager_.Settings().Volume = std::clamp(volume, kMinSoundVolume, kMaxSoundVolume);
    // Every change restarts the wait, so a dragged slider is not heard at each step.
    volumeChangedAt_ = platform::ProgramClock().NowMs();
}

void SoundSettingsModel::Tick()
{
    // A change at 1000 ms is heard on the first tick at 1200 ms or later.
    if (!volumeChangedAt_ ||
        platform::ProgramClock().NowMs() - *volumeChangedAt_ < kVolumePreviewDelayMs)
        return;
    // Cleared before the search, so one change leads to one preview at most, even when no sound is
    // found.
    volumeChangedAt_.reset();
    int32_t event = SelectedEvent();
    if (!HasSound(event)) {
        // A selected event without a sound borrows the first listed one that the scheme covers, so
        // the volume can still be heard.
        const auto withSound =
            std::find_if(events_.begin(), events_.end(), [this](const EventRow &row) {
                return manager_.Scheme().HasEvent(row.second);
            });
        if (withSound == events_.end())
            return;
        event = withSound->second;
    }
    PlaySoundOf(event);
}

void SoundSettingsModel::Cancel()
{
    // The loaded scheme still belongs to the edited settings, hence the reload after putting the
    // old ones back.
    manager_.Settings() = saved_;
    Reload();
}
