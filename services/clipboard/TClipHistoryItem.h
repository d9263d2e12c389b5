#pragma once
// One entry of the clipboard history: the data of one format another program (or this
// one) put on the clipboard, kept in a file of the run's private temporary folder so that
// the Paste button's list can paste it after the clipboard moved on. The item owns its
// file and wipes it when it goes.
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TClipboardManager;

// Marks an item whose data could not be read.
constexpr int32_t kClipHistoryInvalidFormat = static_cast<int32_t>(0x80000000u);

// The menu caption of an item. text: the offered CF_UNICODETEXT bytes (UTF-16 with the
// terminating zero), none when no text is offered; picture: the item holds a picture or
// one is offered. counter numbers the captions without text and grows for each.
WideString ClipHistoryCaption(const std::optional<std::string> &text, bool picture,
                              int32_t &counter);

class TClipHistoryItem
{
public:
    // An item of the opened clipboard's data in format (or its fallback); invalid when
    // nothing could be read or stored.
    static std::unique_ptr<TClipHistoryItem> Create(const TClipboardManager &clipboard,
                                                    int32_t format, int32_t &captionCounter);
    ~TClipHistoryItem();
    TClipHistoryItem(const TClipHistoryItem &) = delete;
    TClipHistoryItem &operator=(const TClipHistoryItem &) = delete;

    bool IsValid() const { return Format != kClipHistoryInvalidFormat; }
    // The stored bytes, as the clipboard gave them; none when the file is gone.
    std::optional<std::string> Data() const;

    WideString FileName;
    int32_t Format = kClipHistoryInvalidFormat;
    WideString Caption;
    AnsiString HtmlSource;
    AnsiString SourceUrl;

private:
    TClipHistoryItem() = default;
};

// The address after "SourceURL:" in a CF_HTML header; empty when there is none.
AnsiString SourceUrlOfCfHtml(std::string_view html);
