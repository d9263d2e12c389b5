#pragma once
// What the paste operation reaches above the editing layer: the clipboard (the clipboard
// manager of the services) and the readers and writers (files). Both are installed at
// start-up; while nothing is installed the clipboard offers nothing and no content can
// be loaded or written, so a paste pastes nothing.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TDoc;
class TMemory;

// TClipboardContentKind: what can be pasted, best first.
enum TClipboardContentKind : uint8_t
{
    ckNothing = 0,
    ckText = 1,
    ckRichText = 2,
    ckHtml = 3,
    ckPicture = 4,
    ckFiles = 5,
};

// The bits of the program's own clipboard descriptor ("QMR Data", byte 0); byte 1 holds
// the table-selection extent when kOwnDataTable is set.
enum : uint8_t
{
    kOwnDataBlock = 0x01,
    kOwnDataTable = 0x02,
    kOwnDataNotPlainWords = 0x04,
};

// The clipboard as the paste code sees it: opened, asked and closed.
class ClipboardSource
{
public:
    virtual ~ClipboardSource() = default;
    virtual bool Open(int32_t timeoutMs) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const { return false; }
    virtual bool HasFormat(int32_t format) const = 0;
    // The bytes of an offered format (see platform::ClipboardOffer::Bytes).
    virtual std::optional<std::string> GetData(int32_t format) const = 0;
    virtual int32_t GetTextFormat() const = 0;
    virtual int32_t GetBestFormat() const = 0;
    virtual TClipboardContentKind GetContentKind() const = 0;
    virtual int16_t GetOwnDataKind() const = 0;
    virtual int32_t GetLocale() const = 0;
    // The local files of an offered CF_HDROP, in order.
    virtual std::vector<WideString> GetFileNames() const { return {}; }
    bool CanPaste() const { return GetContentKind() != ckNothing; }
    bool OffersPlainText() const { return GetContentKind() == ckText; }
};

// The readers and writers the paste code needs.
class PasteLoaders
{
public:
    virtual ~PasteLoaders() = default;
    // Loads bytes into an empty document as a format (TDocFormat, or the HTML load
    // mode); text given as UTF-16 is read with the clipboard-Unicode flag; the paste
    // target is the document the content goes into (HTML takes its format and room from
    // it). False when nothing could be read.
    virtual bool LoadBytes(TDoc &doc, std::string_view bytes, int32_t format, TDoc &pasteTarget,
                           int32_t &paragraphs) = 0;
    // Loads a document file; format: TDocFormat, 7 detects; written back as read.
    virtual bool LoadFile(TDoc &doc, const WideString &fileName, int32_t &format,
                          int32_t &paragraphs) = 0;
    // Writes the range as RTF into out; flags: the saving flags.
    virtual bool WriteRtf(TDoc &doc, const TTextRange &range, uint8_t flags, TMemory &out) = 0;
    // Writes the range as UTF-16 text without a mark or list labels; lineEnds: the
    // plain-text line-end style.
    virtual bool WriteUnicodeText(TDoc &doc, const TTextRange &range, uint8_t lineEnds,
                                  TMemory &out) = 0;
    // A picture or document file was read for insertion (the recent-file lists); a clip's
    // document file is not reported.
    virtual void FileInserted(const WideString &, bool /*picture*/) {}
};

class NoClipboard : public ClipboardSource
{
public:
    bool Open(int32_t) override { return false; }
    void Close() override {}
    bool HasFormat(int32_t) const override { return false; }
    std::optional<std::string> GetData(int32_t) const override { return std::nullopt; }
    int32_t GetTextFormat() const override { return -1; }
    int32_t GetBestFormat() const override { return 0; }
    TClipboardContentKind GetContentKind() const override { return ckNothing; }
    int16_t GetOwnDataKind() const override { return 0; }
    int32_t GetLocale() const override { return 0; }
};

class NoPasteLoaders : public PasteLoaders
{
public:
    bool LoadBytes(TDoc &, std::string_view, int32_t, TDoc &, int32_t &) override { return false; }
    bool LoadFile(TDoc &, const WideString &, int32_t &, int32_t &) override { return false; }
    bool WriteRtf(TDoc &, const TTextRange &, uint8_t, TMemory &) override { return false; }
    bool WriteUnicodeText(TDoc &, const TTextRange &, uint8_t, TMemory &) override { return false; }
};

ServiceSlot<ClipboardSource> &ClipboardSourceSlot();
ServiceSlot<PasteLoaders> &PasteLoadersSlot();
ClipboardSource &GetClipboardSource();
PasteLoaders &GetPasteLoaders();
