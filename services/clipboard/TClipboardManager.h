#pragma once
// The one object through which the program reads and writes the clipboard: it opens the
// clipboard (or stands a dropped QMimeData in for it), tells the paste code what is
// offered and which format to take, and renders a selection into every format a copy
// offers, or into one drag medium. The Linux clipboard has no lock: Open takes the
// current offer at once, and the adapter's change counter is the sequence number.
#include "editing/paste/PasteServices.h"
#include "platform/SystemClipboard.h"

#include "services/clipboard/TClipHistoryItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;
class TDoc;
class TRevoveZedu;

// The "ClipFmts" bits: formats a copy leaves out. All four set reads as none.
enum : int32_t
{
    kClipOmitRichText = 1,
    kClipOmitHtml = 2,
    kClipOmitText = 4,
    kClipOmitPictures = 8,
    kClipOmitAll = 15,
};

// The Edit option bit that keeps a clipboard history.
constexpr int32_t kEditFlagClipboardHistory = 0x800;

// The stored "ClipFmts" value as the program uses it.
int32_t EffectiveClipFormats(int32_t stored);
// A CF_LOCALE value as a language id: a bare primary language gets the default
// sub-language.
int32_t LocaleFromClipboardValue(uint32_t value);
// The two bytes of "QMR Data".
std::string OwnDataBytes(uint8_t flags, uint8_t tableExtent);
// The descriptor of the document's selection: block, table extent, whole words.
std::string OwnDataOfSelection(const TDoc &doc, bool rtfOffered);

class TClipboardManager : public ClipboardSource
{
public:
    explicit TClipboardManager(platform::SystemClipboard &clipboard);
    ~TClipboardManager() override;

    // Callers' time-outs have no effect: there is no lock to wait for.
    bool Open(int32_t timeoutMs) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    // A dropped QMimeData answers every query in place of the clipboard until cleared
    // with nullptr; set only while one drop-target callback runs.
    void SetDropData(const QMimeData *data);

    bool HasFormat(int32_t format) const override;
    const std::vector<int32_t> &OfferedFormats() const { return offer_.Formats(); }
    std::optional<std::string> GetData(int32_t format) const override;
    // The format asked for, else the first of text, RTF, HTML, metafile, DIB that gives
    // data; format is changed to the one used.
    std::optional<std::string> GetBestData(int32_t &format) const;
    int32_t GetTextFormat() const override;
    int32_t GetBestFormat() const override;
    TClipboardContentKind GetContentKind() const override;
    int16_t GetOwnDataKind() const override;
    int32_t GetLocale() const override;
    std::vector<WideString> GetFileNames() const override;

    // Whether the clipboard's content is the program's own.
    bool OwnsClipboard() const { return clipboard_.OwnsContent(); }
    int32_t SequenceNumber() const { return clipboard_.ChangeCount(); }

    // Puts one CF_UNICODETEXT on the clipboard (and nothing for an empty text).
    void SetText(const WideString &text);
    // The text with "QMR Data" beside it (the calculator's result).
    void SetTextWithOwnData(const WideString &text, int16_t kind);
    // Renders the document's selection in every enabled format onto the clipboard, or
    // with a drag medium only the format asked for into it. False when nothing could be
    // rendered.
    bool CopySelection(TDoc &doc, int32_t format, QMimeData *dragMedium);
    // The "ClipFmts" setting as read at start-up.
    void SetClipFormats(int32_t stored) { clipFormats_ = EffectiveClipFormats(stored); }
    // While a picture clip or a plain-text clip is copied, neither RTF nor HTML is offered.
    void SetPlainDataOnly(bool plain) { plainDataOnly_ = plain; }

    // The clipboard history, newest first. CaptureToHistory takes the opened clipboard's
    // best data and tells whether it is new (content its owner marks secret is never
    // taken); AddHistoryItem makes an item of the offer, keeping at most maximum items.
    bool CaptureToHistory();
    void AddHistoryItem(int32_t maximum);
    const std::vector<std::unique_ptr<TClipHistoryItem>> &History() const { return history_; }
    // Cuts the history to maximum items (0 empties it).
    void TrimHistory(int32_t maximum);
    // Runs paste (the Paste command) with item index standing in for the clipboard, then
    // moves the item to the front. False for an index outside the history.
    bool PasteHistoryItem(int32_t index, const std::function<void()> &paste);

    // The program-wide Revove Zedu, made (from its file) on first use.
    TRevoveZedu &GetRevoveZedu();
    bool HasRevoveZedu() const { return revoveZedu_ != nullptr; }
    // Writes a modified bank to its file; skipEmpty leaves an empty bank unwritten (the
    // safeguard timer's save). False when writing failed.
    bool SaveRevoveZedu(bool skipEmpty);
    // Collecting a new clipboard content into the bank; the program's own copy is skipped
    // while the bank is the active document. False when nothing was taken.
    bool CollectIntoRevoveZedu(bool bankActive, bool asEnvironment);

private:
    void StandIn(const QMimeData *data, bool dropped);

    platform::SystemClipboard &clipboard_;
    platform::ClipboardOffer offer_;
    const QMimeData *standIn_ = nullptr;
    bool standInIsDrop_ = false;
    int32_t capturedFormat_ = 0;
    std::string captured_;
    std::vector<std::unique_ptr<TClipHistoryItem>> history_;
    int32_t captionCounter_ = 0;
    bool open_ = false;
    int32_t clipFormats_ = 0;
    bool plainDataOnly_ = false;
    std::unique_ptr<TRevoveZedu> revoveZedu_;
};

ServiceSlot<TClipboardManager> &ClipboardManagerSlot();
TClipboardManager &GetClipboardManager();
