#pragma once
// A sound scheme: a data pack (".qsn") whose "SOUND" elements each hold an "EVENT" name
// and a zlib-compressed RIFF WAVE. A name is an event name of the event table or a
// typewriter sample ("TW_%d_KEY_%.2d", "TW_%d_RET", "TW_%d_BELL", "TW_%d_SPACE"). Waves
// are inflated on first use, at most kMaxWaveFileBytes each, and kept.
#include "foundation/archives/TDataPlugin.h"
#include "platform/Status.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

constexpr uint32_t kSoundSchemeFormatId = 0xAFE54C04;
constexpr int32_t kMaxTypewriterSets = 9;

class TSoundSample
{
public:
    AnsiString Name;
    int32_t EventId = -1; // -1 for typewriter samples, unknown names and sounds without WAVE

    // Reads the SOUND element's own elements; false when they do not fit it.
    bool Read(const TDPElement &sound);
    // The inflated WAVE; empty without WAVE or when it does not inflate.
    std::string_view GetData();

private:
    std::optional<TDPElement> wave_;
    std::optional<std::string> data_;
};

class TSoundScheme
{
public:
    // An empty scheme, loaded.
    TSoundScheme() = default;
    // Reads the scheme file (a bare name is looked up in the user data folder); Loaded()
    // is false when it cannot be opened or read, with the reason in Failure().
    explicit TSoundScheme(const WideString &file);

    bool Loaded() const { return loaded_; }
    const UserMessage &Failure() const { return failure_; }
    int32_t TypewriterSets() const { return static_cast<int32_t>(keysPerSet_.size()); }
    // Keys of set 1..TypewriterSets().
    int32_t TypewriterKeys(int32_t set) const { return keysPerSet_[set - 1]; }

    // The last sample of the event; null when none.
    TSoundSample *FindEvent(int32_t eventId);
    bool HasEvent(int32_t eventId) { return loaded_ && FindEvent(eventId) != nullptr; }
    // The first sample of that name; null when none.
    TSoundSample *FindSample(std::string_view name);

private:
    void CountTypewriterSets();

    TDataPlugin pack_;
    std::vector<std::unique_ptr<TSoundSample>> samples_;
    std::map<std::string, TSoundSample *, std::less<>> byName_;
    std::vector<int32_t> keysPerSet_;
    bool loaded_ = true;
    UserMessage failure_;
};

AnsiString TypewriterKeyName(int32_t set, int32_t key);
