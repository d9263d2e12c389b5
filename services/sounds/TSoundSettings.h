#pragma once
// The user's sound choices: the scheme file, the volume, the events switched off, a WAV
// file of their own for single events, and the typewriter set that typing uses. Stored in
// the settings sections "Sounds\General Settings", "Sounds\Disabled Events" and
// "Sounds\Overrides".
#include "platform/StringTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class TSettingsStorage;

constexpr int32_t kDefaultSoundVolume = 8;
constexpr int32_t kMinSoundVolume = 1;
constexpr int32_t kMaxSoundVolume = 10;

struct TSoundSettings
{
    // A path, or a bare file name looked up in the user data folder; empty: no scheme.
    WideString SchemeFile;
    int32_t Volume = kDefaultSoundVolume;
    std::vector<int32_t> DisabledEvents;
    std::vector<std::pair<int32_t, WideString>> Overrides; // event id, WAV file
    int32_t TypewriterSet = 0;                             // 0 and 1 both mean set 1

    void Load(TSettingsStorage &store);
    void Save(TSettingsStorage &store) const;

    bool IsDisabled(int32_t eventId) const;
    void SetDisabled(int32_t eventId, bool disabled);
    // The override of an event; a double click shares the mouse click's, every typing
    // event the keystroke's.
    WideString GetOverride(int32_t eventId) const;
    void SetOverride(int32_t eventId, const WideString &path); // empty removes it
};
