/*
 * Turns the bytes of a text file or memory block into document paragraphs. ReadPlainText first
 * settles the encoding, from the bytes themselves and, where they are not conclusive, from a
 * remembered or newly given answer. A TextDecoder then walks the load buffer through
 * context.ReadPos, gathers plain characters in a run, and adds special characters and paragraph
 * marks between runs. On the way it notes which line ends occur, so the encoding and line-end
 * style can be stored in the document only after the whole text is read.
 */
#include "files/text/PlainTextReader.h"

#include "document/SpecialCharKind.h"
#include "document/TInlineCode.h"
#include "files/FileCommandHost.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/text/TextEncodingChoice.h"
#include "files/text/TextEncodingGuess.h"
#include "files/text/TextEncodings.h"
#include "platform/LittleEndian.h"

#include <array>
#include <span>
#include <string>

namespace {

constexpr char16_t kCr = 13;
constexpr char16_t kLf = 10;
constexpr char16_t kFirstTextChar = 32;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

// Line-end evidence bits.
constexpr uint8_t kSeenCrLf = 1;
constexpr uint8_t kSeenCr = 2;
constexpr uint8_t kSeenLf = 4;
constexpr uint8_t kSeenLfCr = 8;

constexpr std::array<uint8_t, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};
constexpr uint16_t kUnitMark = 0xFEFF;
constexpr uint16_t kSwappedUnitMark = 0xFFFE;

std::span<const uint8_t> Buffered(const TLoadContext &context)
{
    return {context.ReadPos, static_cast<size_t>(context.End - context.ReadPos)};
}

struct EncodingFound
{
    int32_t encoding = teUnknown;
    bool sevenBitOnly = false;
};

// The encoding the bytes tell, before anyone is asked; moves past a byte-order mark.
EncodingFound FindEncoding(TLoadContext &context)
{
    if (context.Doc.StateFlag(sfClipboardUnicode))
        return {teUtf16LittleEndian};
    std::span<const uint8_t> bytes = Buffered(context);
    if (bytes.size() >= kUtf8Mark.size() &&
        std::equal(kUtf8Mark.begin(), kUtf8Mark.end(), bytes.begin())) {
        context.ReadPos += kUtf8Mark.size();
        return {teUtf8WithMark};
    }
    EncodingFound found;
    if (TextIsUtf8(bytes, context.SourceExhausted, found.sevenBitOnly)) {
        found.encoding = teUtf8;
        return found;
    }
    if (bytes.size() >= 2 && bytes.size() % 2 == 0) {
        const uint16_t first = platform::ReadLittleEndian16(bytes.data());
        // The two bytes are read as little-endian, so FF FE gives 0xFEFF and means little-endian
        // text, while FE FF gives 0xFFFE and means big-endian.
        if (first == kUnitMark || first == kSwappedUnitMark) {
            context.ReadPos += 2;
            return {first == kUnitMark ? teUtf16LittleEndian : teUtf16BigEndian};
        }
    }
    found.encoding = GuessUtf16ByZeroBytes(bytes);
    if (found.encoding == teUnknown)
        found.encoding = GuessCodePage(bytes);
    return found;
}

// Memory sources are read without a question, even when the setting asks for one each time.
// Otherwise only a UTF-8 mark or pure 7-bit text settles the matter; UTF-8 with longer sequences,
// UTF-16 and code pages go on to AskForEncoding.
bool NeedsAnswer(const TLoadContext &context, const EncodingFound &found, bool alwaysAsk)
{
    if (context.IsMemorySource())
        return false;
    if (alwaysAsk)
        return true;
    return !(found.encoding == teUtf8WithMark || (found.encoding == teUtf8 && found.sevenBitOnly));
}

// The encoding after the "File Conversion" question; teUnknown when it was cancelled.
int32_t AskForEncoding(TLoadContext &context, int32_t encoding, bool alwaysAsk)
{
    const WideString &path = context.Options.FileName;
    int32_t chosen = alwaysAsk ? int32_t(teUnknown) : RememberedTextEncoding(path);
    // An answer remembered for this path replaces the dialog, unless alwaysAsk is set. A dialog
    // result outside teUtf8 to teLastCodePage counts as no answer: chosen stays teUnknown, which
    // ReadPlainText treats as a cancel.
    if (chosen == teUnknown) {
        const std::span<const uint8_t> sample = Buffered(context);
        TTextOpeningRequest request{{reinterpret_cast<const char *>(sample.data()), sample.size()},
                                    encoding,
                                    static_cast<int32_t>(DefaultCharAttrs()[caFont])};
        if (GetFileCommandHost().ShowTextConversionDialogForOpening(request) &&
            request.Encoding >= teUtf8 && request.Encoding <= teLastCodePage) {
            chosen = request.Encoding;
            RememberTextEncoding(chosen, &path);
        }
    }
    RememberTextEncoding(chosen, nullptr);
    return chosen;
}

// A style other than CR LF is reported only when it is the sole kind seen. A mixed file, such as
// CR LF and LF with evidence 1 | 4 = 5, falls to the default, and so does a text without line
// ends.
uint8_t LineEndStyleOf(uint8_t evidence)
{
    switch (evidence) {
    case kSeenLfCr:
        return leLfCr;
    case kSeenCr:
        return leCr;
    case kSeenLf:
        return leLf;
    default:
        return leCrLf;
    }
}

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// Turns the bytes of one encoding into paragraphs; text between special characters and
// line ends collects in a run that enters the paragraph at once.
class TextDecoder
{
public:
    TextDecoder(TLoadContext &context, int32_t encoding) : context_(context), encoding_(encoding)
    {
        // Decode reads through this table for every encoding that is not UTF-8 or UTF-16, so it
        // must be set before Run.
        if (IsCodePageEncoding(encoding))
            codePage_ = &CodePageDecodeTable(encoding);
        SetDefaultCharAttrsWithFont(startChars_);
    }

    void Run()
    {
        StartParagraph();
        while (context_.ReadPos < context_.End) {
            int width = 1;
            const char32_t c = Decode(context_.ReadPos, width);
            if (width == 0)
                break; // half a 16-bit unit at the end
            if (c == kCr || c == kLf)
                EndParagraph(static_cast<char16_t>(c), width);
            else {
                Take(c);
                context_.ReadPos += width;
            }
            // Refilling after each step keeps bytes coming while the loop runs; Decode is given
            // ReadPos anew each turn, so no pointer into the buffer is carried over.
            LoaderRefillIfNeeded(context_);
        }
        // Text after the last line end is still in the run here. It gets no paragraph mark, and a
        // text that ends with a line end leaves an empty last paragraph.
        Flush();
    }

    uint8_t Evidence() const { return evidence_; }

private:
    size_t Left(const uint8_t *at) const { return static_cast<size_t>(context_.End - at); }

    // The character at the position and its width in bytes; width 0 when no whole unit
    // is left.
    char32_t Decode(const uint8_t *at, int &width) const
    {
        switch (encoding_) {
        case teUtf8:
        case teUtf8WithMark:
            return DecodeUtf8(at, width);
        case teUtf16LittleEndian:
        case teUtf16BigEndian:
            // UTF-16 is decoded one unit at a time, so a surrogate pair arrives as two characters
            // and is not joined here.
            width = Left(at) >= 2 ? 2 : 0;
            return width == 0 ? 0 : Unit16(at);
        default:
            width = 1;
            return (*codePage_)[*at];
        }
    }

    char16_t Unit16(const uint8_t *at) const
    {
        const uint16_t unit = platform::ReadLittleEndian16(at);
        return encoding_ == teUtf16BigEndian ? static_cast<char16_t>((unit >> 8) | (unit << 8))
                                             : static_cast<char16_t>(unit);
    }

    // Builds the value from the lead byte's low bits and six bits of each further byte: E2 82 AC
    // gives 2, then 0x82, then 0x20AC. A malformed or cut sequence, or a value above 0x10FFFF,
    // gives U+FFFD with width 1, so decoding resumes at the very next byte. E2 82 41 thus becomes
    // two replacement characters and an A.
    char32_t DecodeUtf8(const uint8_t *at, int &width) const
    {
        const uint8_t lead = at[0];
        width = 1;
        if (lead < 0x80)
            return lead;
        int length = 0;
        char32_t value = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else
            return kReplacement;
        if (Left(at) < static_cast<size_t>(length))
            return kReplacement;
        for (int k = 1; k < length; ++k) {
            if (!IsContinuation(at[k]))
                return kReplacement;
            value = (value << 6) | (at[k] & 0x3F);
        }
        if (value > kLastCodePoint)
            return kReplacement;
        width = length;
        return value;
    }

    void Take(char32_t c)
    {
        if (c >= kFirstSupplementary) {
            // Splits the character into a surrogate pair: U+1F600 leaves v = 0xF600, which gives
            // 0xD83D and 0xDE00.
            const char32_t v = c - kFirstSupplementary;
            run_.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            run_.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
            return;
        }
        const char16_t unit = static_cast<char16_t>(c);
        // Special characters are tested before the control-character limit, or those below 32
        // would be dropped. The run is flushed first so that its text stays in front of the
        // special character.
        if (const int kind = SpecialCharKind(unit); kind != 0) {
            Flush();
            LoaderAppendSpecialChar(static_cast<uint8_t>(kind), context_);
        } else if (unit >= kFirstTextChar)
            run_.push_back(unit);
        // Other control characters, NUL among them, are dropped.
    }

    void EndParagraph(char16_t first, int width)
    {
        // The paragraph's text and mark in one allocation.
        TMemory &text = context_.Par->MutableText();
        text.Reserve(text.Size() + static_cast<int32_t>(run_.size() * 2) + kInlineCodeSize);
        Flush();
        LoaderAppendSpecialChar(scParMark, context_);
        // The new paragraph exists and has its start format before the bytes after the line end
        // are looked at; from here on context_.Par is the paragraph that receives text.
        context_.Par = &context_.Doc.AppendParagraph(spMain, NewPar(context_.Doc));
        StartParagraph();
        context_.ReadPos += width;
        const char16_t other = first == kCr ? kLf : kCr;
        int nextWidth = 0;
        const char32_t next =
            context_.ReadPos < context_.End ? Decode(context_.ReadPos, nextWidth) : 0;
        // The opposite character right after the first belongs to the same line end. CR LF
        // therefore ends one paragraph, while LF LF ends two, because the second LF is not the
        // opposite of the first.
        if (nextWidth > 0 && next == other) {
            context_.ReadPos += nextWidth;
            evidence_ |= first == kCr ? kSeenCrLf : kSeenLfCr;
        } else
            evidence_ |= first == kCr ? kSeenCr : kSeenLf;
    }

    // Every paragraph starts in the default format with the default font, as text typed
    // into it does.
    void StartParagraph()
    {
        context_.Par->Attrs() = DefaultParAttrs();
        // Only attributes that differ from the document defaults get a code, so a paragraph whose
        // start format equals them carries none.
        for (int a = 0; a < kCharAttrCount; ++a)
            if (startChars_[a] != context_.DefaultCharAttrs[a])
                context_.Par->AppendCode(static_cast<uint8_t>(a),
                                         static_cast<uint32_t>(startChars_[a]));
    }

    void Flush()
    {
        if (run_.empty())
            return;
        LoaderAppendText(run_, context_);
        run_.clear();
    }

    TLoadContext &context_;
    int32_t encoding_;
    const std::array<char16_t, 256> *codePage_ = nullptr;
    TCharAttrs startChars_{};
    std::u16string run_;
    uint8_t evidence_ = 0;
};

} // namespace

bool ReadPlainText(TLoadContext &context)
{
    // A load that wants only the properties succeeds without reading any text.
    if (context.Doc.StateFlag(sfPropertiesOnly))
        return true;
    const EncodingFound found = FindEncoding(context);
    int32_t encoding = found.encoding;
    const bool alwaysAsk = GetFileCommandHost().Settings().AlwaysAskTextEncoding;
    if (NeedsAnswer(context, found, alwaysAsk))
        encoding = AskForEncoding(context, encoding, alwaysAsk);
    if (encoding == teUnknown) {
        context.LoadCancelled = true;
        return false;
    }
    TextDecoder decoder(context, encoding);
    decoder.Run();
    // This must follow Run, as the evidence is complete only when the last line end has been seen.
    context.Doc.SetTextEncoding(encoding, LineEndStyleOf(decoder.Evidence()));
    return true;
}
