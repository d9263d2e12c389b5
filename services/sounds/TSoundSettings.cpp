/*
 * Loads, saves and answers questions about the user's sound choices. Disabled events and overrides
 * are stored as entries numbered from 0, and loading stops at the first number that is missing, so
 * saving numbers them without gaps. Lookups of overrides first map an event to the one whose file
 * it shares, while the disabled list goes by the exact id.
 */
#include "services/sounds/TSoundSettings.h"

#include "foundation/ProgramEventIds.h"
#include "foundation/settings/TSettingsStorage.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kGeneralSection[] = "Sounds\\General Settings";
constexpr char kDisabledSection[] = "Sounds\\Disabled Events";
constexpr char kOverridesSection[] = "Sounds\\Overrides";
constexpr int32_t kMissing = -1;
constexpr int32_t kLastTypingEvent = 12450;

std::string WavKey(size_t i)
{
    return "Wav" + std::to_string(i);
}

int32_t OverrideIdOf(int32_t eventId)
{
    if (eventId == evMouseDoubleClick)
        return evMouseClick;
    // Both ends of the range belong to it, so 12450 itself still maps to the keystroke.
    if (eventId >= evTypeDefaultKey && eventId <= kLastTypingEvent)
        return evTypeDefaultKey;
    return eventId;
}

} // namespace

void TSoundSettings::Load(TSettingsStorage &store)
{
    store.SelectSection(kGeneralSection);
    SchemeFile = store.ReadPath("SoundScheme");
    Volume = store.ReadInteger("Volume", kMinSoundVolume, kMaxSoundVolume, kDefaultSoundVolume);
    TypewriterSet = store.ReadIntDef("TW", 0);
    DisabledEvents.clear();
    store.SelectSection(kDisabledSection);
    for (size_t i = 0;; ++i) {
        const int32_t id = store.ReadIntDef(std::to_string(i), kMissing);
        // With entries 0, 1 and 3 stored, reading ends at 2 and entry 3 is not seen. An id of -1
        // would also end the list.
        if (id == kMissing)
            break;
        DisabledEvents.push_back(id);
    }
    Overrides.clear();
    store.SelectSection(kOverridesSection);
    for (size_t i = 0;; ++i) {
        const int32_t id = store.ReadIntDef(std::to_string(i), kMissing);
        if (id == kMissing)
            break;
        WideString path = store.ReadPath(WavKey(i));
        // An entry without a path is left out, but the entries after it are still read.
        if (!path.empty())
            Overrides.emplace_back(id, std::move(path));
    }
}

void TSoundSettings::Save(TSettingsStorage &store) const
{
    store.SelectSection(kGeneralSection);
    store.WritePath("SoundScheme", SchemeFile);
    store.WriteIntDef("Volume", Volume, kDefaultSoundVolume);
    // Sets 0 and 1 mean the same and are not written; a missing entry loads as 0.
    if (TypewriterSet > 1)
        store.WriteInteger("TW", TypewriterSet);
    store.SelectSection(kDisabledSection);
    for (size_t i = 0; i < DisabledEvents.size(); ++i)
        store.WriteInteger(std::to_string(i), DisabledEvents[i]);
    store.SelectSection(kOverridesSection);
    for (size_t i = 0; i < Overrides.size(); ++i) {
        store.WriteInteger(std::to_string(i), Overrides[i].first);
        store.WritePath(WavKey(i), Overrides[i].second);
    }
}

bool TSoundSettings::IsDisabled(int32_t eventId) const
{
    return std::find(DisabledEvents.begin(), DisabledEvents.end(), eventId) != DisabledEvents.end();
}

void TSoundSettings::SetDisabled(int32_t eventId, bool disabled)
{
    // Removing the id first keeps it from being listed twice when it is disabled again.
    std::erase(DisabledEvents, eventId);
    if (disabled)
        DisabledEvents.push_back(eventId);
}

WideString TSoundSettings::GetOverride(int32_t eventId) const
{
    const int32_t id = OverrideIdOf(eventId);
    for (const auto &[event, path] : Overrides)
        if (event == id)
            return path;
    return {};
}

void TSoundSettings::SetOverride(int32_t eventId, const WideString &path)
{
    // The id is stored as given, while GetOverride searches for the shared one. An override for
    // typing must therefore be set under evTypeDefaultKey, and one for mouse clicks under
    // evMouseClick. Erasing first leaves one entry per event.
    std::erase_if(Overrides, [eventId](const auto &entry) { return entry.first == eventId; });
    if (!path.empty())
        Overrides.emplace_back(eventId, path);
}
