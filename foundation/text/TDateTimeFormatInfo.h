#pragma once
// The date and time formats each language offers for date fields: the built-in list of
// the language's group, the default date and time format the user chose, and the user's
// own texts in place of built-in ones. Formats 0 and 1 stand for the user's own date
// settings and are offered only for the user's default language.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TSettingsStorage;

class TLangDateTimeFormatInfo
{
public:
    // Indices outside their kind's range take the defaults: the date index the group's
    // default, the time index the group's default time format, the third index the date
    // index. For another language than the user's, date or third index 0 or 1 become 2.
    TLangDateTimeFormatInfo(int32_t language, std::vector<WideString> overrides, int32_t third,
                            int32_t timeIndex, int32_t dateIndex, int32_t userLanguage);

    int32_t Language() const { return language_; }
    int32_t DateIndex() const { return dateIndex_; }
    int32_t TimeIndex() const { return timeIndex_; }
    int32_t ThirdIndex() const { return thirdIndex_; }
    // One entry per built-in format; empty: no override.
    const std::vector<WideString> &Overrides() const { return overrides_; }

    static constexpr int32_t kDateFormats = 1;
    static constexpr int32_t kTimeFormats = 2;
    // How a format shows the current date and time in the language.
    using FormatRenderer = std::function<WideString(const WideString &format)>;
    // The formats of the kinds asked for, each with its index. With a renderer, a format
    // that shows the same as an earlier one is left out.
    std::vector<std::pair<WideString, int32_t>> GetFormats(int32_t kinds,
                                                           const FormatRenderer &render = {}) const;
    bool IsCustomized() const;
    bool HasOverrides() const;

private:
    int32_t language_;
    bool userLanguage_;
    int32_t dateIndex_;
    int32_t timeIndex_;
    int32_t thirdIndex_;
    std::vector<WideString> overrides_;
};

class TDateTimeFormatInfo
{
public:
    std::array<uint8_t, 2> Flags{};

    const std::vector<TLangDateTimeFormatInfo> &Entries() const { return entries_; }
    // The language's entry, made with the defaults when missing.
    TLangDateTimeFormatInfo &ForLanguage(int32_t language, int32_t userLanguage);

    // Section "DateTime" and its per-language sections "DateTime\%d".
    void Read(TSettingsStorage &store, int32_t userLanguage);
    // Only the languages whose settings differ from the built-in ones.
    void Write(TSettingsStorage &store) const;

private:
    std::vector<TLangDateTimeFormatInfo> entries_;
};
