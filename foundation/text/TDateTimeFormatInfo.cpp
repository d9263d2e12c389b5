/*
 * Holds the date and time format choices of each language and moves them to and from the settings.
 * Date and time formats share one numbering, dates first, so an index below the group's dateCount
 * is a date and the others are times. The constructor brings stored or missing indices into range,
 * and the other methods rely on that. Read and ForLanguage both build entries through it, while
 * Write stores just the customized ones.
 */
#include "foundation/text/TDateTimeFormatInfo.h"

#include "foundation/settings/OptionKeys.h"
#include "foundation/text/DateFormatLists.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kUserDateFormats = 2; // formats 0 and 1: the user's own settings
// Lies outside every index range, so the constructor replaces it by a default.
constexpr int32_t kNoIndex = -1;
constexpr uint32_t kFlagsMax = 0x0104;
constexpr int32_t kMaxLanguages = 1000;

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value < high;
}

// The number is the entry's position among the stored ones, not its language id.
std::string LanguageSection(size_t i)
{
    return "DateTime\\" + std::to_string(i);
}

} // namespace

TLangDateTimeFormatInfo::TLangDateTimeFormatInfo(int32_t language,
                                                 std::vector<WideString> overrides, int32_t third,
                                                 int32_t timeIndex, int32_t dateIndex,
                                                 int32_t userLanguage)
    : language_(language), userLanguage_(language == userLanguage), overrides_(std::move(overrides))
{
    const DateFormatGroupShape shape = DateFormatShape(DateFormatIndexForLanguage(language));
    // Gives one slot per built-in format, which lets GetFormats index without a check: a longer
    // stored list is cut, a shorter one is filled up with empty texts.
    overrides_.resize(shape.totalCount);
    dateIndex_ = InRange(dateIndex, 0, shape.dateCount) ? dateIndex : shape.defaultDate;
    timeIndex_ =
        InRange(timeIndex, shape.dateCount, shape.totalCount) ? timeIndex : shape.defaultTime;
    // Falls back to the date index just settled, so it has to come after it.
    thirdIndex_ = InRange(third, 0, shape.totalCount) ? third : dateIndex_;
    // Comes after the range checks because a group default taken there may itself be 0 or 1.
    if (!userLanguage_) {
        if (dateIndex_ < kUserDateFormats)
            dateIndex_ = kUserDateFormats;
        if (thirdIndex_ < kUserDateFormats)
            thirdIndex_ = kUserDateFormats;
    }
}

std::vector<std::pair<WideString, int32_t>>
TLangDateTimeFormatInfo::GetFormats(int32_t kinds, const FormatRenderer &render) const
{
    const int group = DateFormatIndexForLanguage(language_);
    const DateFormatGroupShape shape = DateFormatShape(group);
    std::vector<std::pair<WideString, int32_t>> formats;
    const int32_t first = userLanguage_ ? 0 : kUserDateFormats;
    for (int32_t i = first; i < shape.totalCount; ++i) {
        const bool isDate = i < shape.dateCount;
        if ((isDate && (kinds & kDateFormats) == 0) || (!isDate && (kinds & kTimeFormats) == 0))
            continue;
        // The index stays the one in the group's full list even when formats are skipped, so it
        // can be handed back as a date or time index.
        formats.emplace_back(
            overrides_[i].empty() ? platform::Utf8ToWide(DateFormats(group)[i]) : overrides_[i], i);
    }
    // Calling an empty std::function would throw, so the plain list is returned here.
    if (!render)
        return formats;
    std::vector<std::pair<WideString, int32_t>> distinct;
    std::vector<WideString> shown;
    // Compares the rendered texts, not the formats: two different formats that look alike today
    // count as one, and the first, with the lower index, stays.
    for (auto &format : formats) {
        WideString text = render(format.first);
        if (std::find(shown.begin(), shown.end(), text) != shown.end())
            continue;
        shown.push_back(std::move(text));
        distinct.push_back(std::move(format));
    }
    return distinct;
}

bool TLangDateTimeFormatInfo::HasOverrides() const
{
    return std::any_of(overrides_.begin(), overrides_.end(),
                       [](const WideString &text) { return !text.empty(); });
}

// For another language the reference date is 2, the value to which the constructor raises 0 and 1.
// The third index is not looked at, and Write does not store it either.
bool TLangDateTimeFormatInfo::IsCustomized() const
{
    const DateFormatGroupShape shape = DateFormatShape(DateFormatIndexForLanguage(language_));
    const int32_t defaultDate = userLanguage_ ? shape.defaultDate : kUserDateFormats;
    return HasOverrides() || dateIndex_ != defaultDate || timeIndex_ != shape.defaultTime;
}

// The reference points into a vector, so a later call that adds a language, or a Read, can
// invalidate it. An entry that exists keeps the user language it was made with.
TLangDateTimeFormatInfo &TDateTimeFormatInfo::ForLanguage(int32_t language, int32_t userLanguage)
{
    for (TLangDateTimeFormatInfo &entry : entries_)
        if (entry.Language() == language)
            return entry;
    return entries_.emplace_back(language, std::vector<WideString>{}, kNoIndex, kNoIndex, kNoIndex,
                                 userLanguage);
}

void TDateTimeFormatInfo::Read(TSettingsStorage &store, int32_t userLanguage)
{
    store.SelectSection("DateTime");
    const PackedBytes flags = ReadPackedKey(store, "Flags", 2, 0, kFlagsMax, 0);
    Flags = {flags[0], flags[1]};
    // Flags and Count have to be read before the loop, which switches to other sections.
    const int32_t count = store.ReadInteger("Count", 0, kMaxLanguages, 0);
    entries_.clear();
    for (int32_t i = 0; i < count; ++i) {
        store.SelectSection(LanguageSection(i));
        const int32_t language = store.ReadInt("Lang");
        const int32_t date = store.ReadIntDef("DefDateFmt", kNoIndex);
        const int32_t time = store.ReadIntDef("DefTimeFmt", kNoIndex);
        // The constructor takes the time index before the date index. The third index is not
        // stored, so it starts out equal to the date index.
        entries_.emplace_back(language, ReadWideList(store, "Overrides"), kNoIndex, time, date,
                              userLanguage);
    }
}

void TDateTimeFormatInfo::Write(TSettingsStorage &store) const
{
    store.SelectSection("DateTime");
    WritePackedKey(store, "Flags", {Flags[0], Flags[1], 0, 0}, 2, 0);
    // Collected first because Count is written ahead of the entries and the sections are numbered
    // without gaps: if the first and third of three entries are customized, they become sections 0
    // and 1.
    std::vector<const TLangDateTimeFormatInfo *> customized;
    for (const TLangDateTimeFormatInfo &entry : entries_)
        if (entry.IsCustomized())
            customized.push_back(&entry);
    store.WriteIntNonZero("Count", static_cast<int32_t>(customized.size()));
    for (size_t i = 0; i < customized.size(); ++i) {
        const TLangDateTimeFormatInfo &entry = *customized[i];
        store.SelectSection(LanguageSection(i));
        store.WriteInteger("Lang", entry.Language());
        store.WriteInteger("DefDateFmt", entry.DateIndex());
        store.WriteInteger("DefTimeFmt", entry.TimeIndex());
        if (entry.HasOverrides())
            WriteWideList(store, "Overrides", entry.Overrides());
    }
}
