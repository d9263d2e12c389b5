/*
 * Reads a sound scheme into samples that can be found by event or by name. The constructor opens
 * the pack, makes a sample from each SOUND element and then counts the typewriter sets by looking
 * up their key names. Waves stay compressed until GetData first asks for them, and the views it
 * returns point into the sample, so they last no longer than the scheme.
 */
#include "services/sounds/TSoundScheme.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/archives/ZlibBlocks.h"
#include "services/sounds/ProgramEventTable.h"
#include "services/sounds/TAudioStream.h"

#include <cstdio>

namespace {

} // namespace

AnsiString TypewriterKeyName(int32_t set, int32_t key)
{
    char name[32];
    // Set 1, key 3 gives "TW_1_KEY_03".
    std::snprintf(name, sizeof name, "TW_%d_KEY_%.2d", set, key);
    return name;
}

bool TSoundSample::Read(const TDPElement &sound)
{
    const std::unique_ptr<TDPElementList> elements = sound.ReadElements();
    if (!elements)
        return false;
    Name = elements->ReadString("EVENT", "");
    if (const TDPElement *wave = elements->Find("WAVE"))
        wave_ = *wave;
    EventId = wave_ ? FindEventByName(Name) : -1;
    return true;
}

std::string_view TSoundSample::GetData()
{
    if (data_)
        return *data_;
    // The empty result is stored first, so a wave that fails to load is not tried again.
    data_.emplace();
    if (!wave_ || wave_->GetSize() > kMaxWaveFileBytes)
        return *data_;
    std::string compressed(static_cast<size_t>(wave_->GetSize()), '\0');
    if (wave_->ReadData(compressed.data()) != wave_->GetSize())
        return *data_;
    if (std::optional<AnsiString> inflated = InflateBlock(compressed, kMaxWaveFileBytes))
        data_ = std::move(*inflated);
    return *data_;
}

TSoundScheme::TSoundScheme(const WideString &file)
{
    if (file.empty())
        return;
    // Stays false until the whole pack has been read, so either early return leaves a failed
    // scheme.
    loaded_ = false;
    const Status opened = pack_.Open(ResolveDataFilePath(file), kSoundSchemeFormatId);
    if (!opened) {
        failure_ = opened.message();
        return;
    }
    for (const TDPElement &element : pack_.Elements()->Items()) {
        if (element.name != "SOUND")
            continue;
        auto sample = std::make_unique<TSoundSample>();
        if (!sample->Read(element)) {
            failure_ = {kTextFileIsNotAValidData, {pack_.Path()}};
            return;
        }
        // The plain pointer stays valid while samples_ grows, because the vector moves the owning
        // pointers and not the samples.
        byName_.emplace(sample->Name, sample.get()); // the first of equal names stays
        samples_.push_back(std::move(sample));
    }
    CountTypewriterSets();
    loaded_ = true;
}

void TSoundScheme::CountTypewriterSets()
{
    // Numbering must have no gaps: a set ends at its first missing key, and the count ends at the
    // first set without key 1. Sets 1 and 3 alone count as one set.
    for (int32_t set = 1; set <= kMaxTypewriterSets; ++set) {
        int32_t keys = 0;
        while (FindSample(TypewriterKeyName(set, keys + 1)))
            ++keys;
        if (keys == 0)
            return;
        keysPerSet_.push_back(keys);
    }
}

TSoundSample *TSoundScheme::FindEvent(int32_t eventId)
{
    // Searched from the back so that the last sample of an event wins.
    for (auto it = samples_.rbegin(); it != samples_.rend(); ++it)
        if ((*it)->EventId == eventId)
            return it->get();
    return nullptr;
}

TSoundSample *TSoundScheme::FindSample(std::string_view name)
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
