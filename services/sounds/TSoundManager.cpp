/*
 * Chooses the sound for an event and keeps the streams that play it. PlayEvent tries the user's
 * WAV file, then a typewriter sample, then the scheme's own sample, and hands the result to
 * PlaySound, which applies the restart guard and the limit on ordinary sounds before it makes a
 * stream. The scheme is loaded on first demand through Scheme(). Streams may read from the
 * scheme's memory, so they have to be dropped before the scheme is replaced.
 */
#include "services/sounds/TSoundManager.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramEventIds.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kSpaceKey = 32;

// The message events that fall back to the desktop's alert when they have no sound.
bool IsMessageEvent(int32_t eventId)
{
    return eventId == evNotification ||
           (eventId >= evWarningMessage && eventId <= evConfirmationMessage);
}

AnsiString SetSampleName(const char *format, int32_t set)
{
    char name[32];
    std::snprintf(name, sizeof name, format, set);
    return name;
}

} // namespace

bool IsOrdinarySoundEvent(int32_t eventId)
{
    switch (eventId) {
    case evNotification:
    case evAutoSave:
    case evMisspelledWord:
    case evWordCompletion:
    case evAutoCorrect:
    case evMarginBell:
        return false;
    default:
        return true;
    }
}

TSoundManager::TSoundManager() : scheme_(std::make_unique<TSoundScheme>()) {}

TSoundManager::~TSoundManager()
{
    StopAll();
}

TSoundScheme &TSoundManager::Scheme()
{
    if (!schemeLoaded_)
        LoadScheme();
    return *scheme_;
}

void TSoundManager::LoadScheme()
{
    UnloadScheme();
    SoundSuppression quiet;
    scheme_ = std::make_unique<TSoundScheme>(settings_.SchemeFile);
    if (!scheme_->Loaded()) {
        // The message is copied because the scheme that holds it is replaced below. The empty
        // scheme counts as loaded, so the failure is not met again at the next sound.
        const UserMessage failure = scheme_->Failure();
        settings_.SchemeFile.clear();
        scheme_ = std::make_unique<TSoundScheme>();
        if (onSchemeFailure)
            onSchemeFailure(failure);
    }
    schemeLoaded_ = true;
}

void TSoundManager::UnloadScheme()
{
    // Streams of the old scheme play from its memory.
    StopAll();
    scheme_ = std::make_unique<TSoundScheme>();
    schemeLoaded_ = false;
}

void TSoundManager::StopAll()
{
    streams_.clear();
}

void TSoundManager::PlayEventToEnd(int32_t eventId, int32_t maxMs)
{
    if (!PlayEvent(eventId))
        return;
    platform::Clock &clock = platform::ProgramClock();
    const int64_t end = clock.NowMs() + maxMs;
    // The event loop has ended: the refill steps run here, and the device's own events are
    // let through so that its play position moves on.
    while (Playing(eventId) && clock.NowMs() < end) {
        clock.Sleep(kAudioRefillMs);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Refill measures progress by what the sink has played, so a timer step that also runs in
        // processEvents does not count the same sound twice.
        for (const auto &stream : streams_)
            stream->Refill();
    }
}

bool TSoundManager::TypingSoundsEnabled()
{
    return !settings_.IsDisabled(evTypeDefaultKey);
}

bool TSoundManager::CanPlayEvent(int32_t eventId, bool engineOnly)
{
    // Called before the engineOnly test so that the scheme gets loaded in either case.
    TSoundScheme &scheme = Scheme();
    if (engineOnly)
        return true;
    return !settings_.IsDisabled(eventId) &&
           (!settings_.GetOverride(eventId).empty() || scheme.HasEvent(eventId));
}

std::string_view TSoundManager::TypewriterSample(int32_t eventId)
{
    // Uses scheme_ directly, so the caller must have gone through Scheme() first, as PlayEvent
    // does.
    TSoundScheme &scheme = *scheme_;
    // The setting is fitted to the sets the scheme has: 0 becomes 1, and 5 with three sets becomes
    // 3. Without sets the result is 0 and no typewriter sample is used.
    const int32_t set = std::min(std::max(settings_.TypewriterSet, 1), scheme.TypewriterSets());
    if (set <= 0)
        return {};
    AnsiString name;
    if (eventId == evTypeDefaultKey) {
        if (lastKey_ == kSpaceKey && scheme.FindSample(SetSampleName("TW_%d_SPACE", set)))
            name = SetSampleName("TW_%d_SPACE", set);
        else
            name = TypewriterKeyName(set, lastKey_ % scheme.TypewriterKeys(set) + 1);
    } else if (eventId == evTypeBreak) {
        name = SetSampleName("TW_%d_RET", set);
    } else if (eventId == evMarginBell) {
        name = SetSampleName("TW_%d_BELL", set);
    }
    // Events without a typewriter sample leave the name empty, and PlayEvent goes on to the
    // scheme's sample for the event.
    TSoundSample *sample = name.empty() ? nullptr : scheme.FindSample(name);
    return sample ? sample->GetData() : std::string_view();
}

bool TSoundManager::PlayEvent(int32_t eventId)
{
    if (SoundsSuppressed() || settings_.IsDisabled(eventId))
        return false;
    TSoundScheme &scheme = Scheme();
    const WideString override = settings_.GetOverride(eventId);
    // An override is final: when its file is missing or cannot be played, the scheme is not tried.
    if (!override.empty())
        return PlaySound(&override, {}, eventId);
    std::string_view data = TypewriterSample(eventId);
    if (data.empty())
        if (TSoundSample *sample = scheme.FindEvent(eventId))
            data = sample->GetData();
    if (!data.empty())
        return PlaySound(nullptr, data, eventId);
    if (IsMessageEvent(eventId))
        AudioOutputSlot().Get().Beep();
    return false;
}

void TSoundManager::DropFinishedStreams()
{
    // Finished streams are deleted here and not when they stop, since a stream may stop inside its
    // own timer call.
    std::erase_if(streams_, [](const auto &stream) { return !stream->Playing(); });
}

bool TSoundManager::Playing(int32_t eventId) const
{
    return std::any_of(streams_.begin(), streams_.end(),
                       [eventId](const auto &s) { return s->EventId == eventId && s->Playing(); });
}

int32_t TSoundManager::OrdinaryStreams() const
{
    return static_cast<int32_t>(std::count_if(streams_.begin(), streams_.end(), [](const auto &s) {
        return IsOrdinarySoundEvent(s->EventId);
    }));
}

bool TSoundManager::PlaySound(const WideString *path, std::string_view memory, int32_t eventId)
{
    if (path && !FileExists(*path))
        return false;
    DropFinishedStreams();
    // The guarded event still sounds, so this counts as success. The guard stays set.
    if (restartGuard_ == eventId && Playing(eventId))
        return true;
    if (IsOrdinarySoundEvent(eventId) && OrdinaryStreams() >= kMaxOrdinarySounds)
        return false;
    auto stream = std::make_unique<TAudioStream>(settings_.Volume);
    const bool made = path ? stream->LoadFromFile(*path) : stream->LoadFromMemory(memory);
    // The guard serves one attempt; later events start anew unless it is set again.
    restartGuard_ = 0;
    if (!made)
        return false;
    // Playing and OrdinaryStreams go by this id, so it is set before the stream joins the list.
    stream->EventId = eventId;
    stream->Play();
    const bool playing = stream->Playing();
    streams_.push_back(std::move(stream));
    return playing;
}
