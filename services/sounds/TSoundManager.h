#pragma once
// The program-wide sound manager: turns program events into sounds from the user's WAV
// files or the sound scheme, and plays them as streams (at most six ordinary sounds at
// once). It keeps the sound settings; the scheme is loaded on the first sound request
// and again whenever the settings change.
#include "foundation/EventSounds.h"
#include "services/sounds/TAudioStream.h"
#include "services/sounds/TSoundScheme.h"
#include "services/sounds/TSoundSettings.h"

#include <functional>
#include <memory>
#include <vector>

constexpr int32_t kMaxOrdinarySounds = 6;

class TSoundManager : public EventSoundPlayer
{
public:
    TSoundManager();
    ~TSoundManager() override;

    TSoundSettings &Settings() { return settings_; }
    TSoundScheme &Scheme();

    // Reloads the scheme the settings name; one that cannot be read is dropped from the
    // settings, and its failure is handed to onSchemeFailure when set.
    void LoadScheme();
    void UnloadScheme();
    std::function<void(const UserMessage &)> onSchemeFailure;

    bool PlayEvent(int32_t eventId) override;
    // With engineOnly, whether a scheme could be loaded.
    bool CanPlayEvent(int32_t eventId, bool engineOnly);
    bool CanPlayEvent(int32_t eventId) override { return CanPlayEvent(eventId, false); }
    bool TypingSoundsEnabled() override;
    void SetRestartGuard(int32_t eventId) override { restartGuard_ = eventId; }
    int32_t RestartGuard() const { return restartGuard_; }
    int32_t LastTypedKey() const override { return lastKey_; }
    void SetLastTypedKey(int32_t key) override { lastKey_ = key; }

    // The player: a WAV file (path) or a wave in memory; true when a sound started.
    bool PlaySound(const WideString *path, std::string_view memory, int32_t eventId);
    void StopAll();
    // Plays the event and returns once its sound is over, at most after maxMs: the exit
    // sound ends before the program does.
    void PlayEventToEnd(int32_t eventId, int32_t maxMs);
    int32_t ActiveStreams() const { return static_cast<int32_t>(streams_.size()); }

private:
    std::string_view TypewriterSample(int32_t eventId);
    void DropFinishedStreams();
    bool Playing(int32_t eventId) const;
    int32_t OrdinaryStreams() const;

    TSoundSettings settings_;
    std::unique_ptr<TSoundScheme> scheme_;
    bool schemeLoaded_ = false;
    int32_t lastKey_ = 0;
    int32_t restartGuard_ = 0;
    std::vector<std::unique_ptr<TAudioStream>> streams_;
};

// Sounds of the events that may always play, beside the six ordinary ones.
bool IsOrdinarySoundEvent(int32_t eventId);
