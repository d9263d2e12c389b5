/*
 * Writes a range of the document as plain text in the encoding and line-end style of the save
 * options. PlainTextWriter goes through the paragraphs, puts a list label in front where one is
 * due, and replaces the document's control characters with what a text file can hold. TextEncoder
 * collects the resulting bytes, which are handed to the save toolkit after each paragraph. Saves
 * to a file differ from others: they get the byte-order mark and list labels, lose the last
 * paragraph mark, and write out the toolkit's buffer at the end.
 */
#include "files/text/PlainTextWriter.h"

#include "document/PlainTextStack.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/tables/TableQueries.h"
#include "files/WriterRegistry.h"
#include "files/WriterToolkit.h"
#include "files/text/TextEncodings.h"

#include <algorithm>
#include <string>

namespace {

constexpr char16_t kFormFeed = 0x0C;
constexpr char16_t kSpace = 0x20;
constexpr char16_t kNoBreakSpace = 0x00A0;
// U+0010 is a control character that only this program shows as a hyphen: where the
// encoding holds the real non-breaking hyphen, it is written instead.
constexpr char16_t kNoBreakHyphenControl = 0x0010;
constexpr char16_t kNoBreakHyphen = 0x2011;
constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kFirstTextChar = 32;
constexpr std::u16string_view kBulletLabel = u"* ";

bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Collects one paragraph's bytes in the save's encoding and line-end style.
class TextEncoder
{
public:
    TextEncoder(int32_t encoding, uint8_t lineEnds) : encoding_(encoding), lineEnds_(lineEnds) {}

    std::string &Bytes() { return bytes_; }

    // Plain teUtf8 and the code pages get no mark. For UTF-16 the mark passes through Unit, so it
    // comes out in the byte order of the text: FF FE for little-endian, FE FF for big-endian.
    void ByteOrderMark()
    {
        if (encoding_ == teUtf8WithMark)
            bytes_ += "\xEF\xBB\xBF";
        else if (encoding_ == teUtf16LittleEndian || encoding_ == teUtf16BigEndian)
            Unit(0xFEFF);
    }

    void LineEnd()
    {
        constexpr char16_t cr = 13;
        constexpr char16_t lf = 10;
        switch (lineEnds_) {
        case leCr:
            Unit(cr);
            break;
        case leLf:
            Unit(lf);
            break;
        case leLfCr:
            Unit(lf);
            Unit(cr);
            break;
        default:
            Unit(cr);
            Unit(lf);
        }
    }

    // Writes text[i] (and its low surrogate, when UTF-8 takes the pair as one character);
    // returns the units used.
    int Char(std::u16string_view text, size_t i)
    {
        const char16_t c = text[i];
        if ((encoding_ == teUtf8 || encoding_ == teUtf8WithMark) && IsHighSurrogate(c) &&
            i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // UTF-8 needs the pair joined into one code point: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600, written as F0 9F 98 80. UTF-16 needs no joining, as its two units
            // are written one after the other.
            const char32_t v = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            Put(0xF0 | (v >> 18));
            Put(0x80 | ((v >> 12) & 0x3F));
            Put(0x80 | ((v >> 6) & 0x3F));
            Put(0x80 | (v & 0x3F));
            return 2;
        }
        Unit(c);
        return 1;
    }

    void Unit(char16_t c)
    {
        switch (encoding_) {
        case teUtf8:
        case teUtf8WithMark:
            Utf8(c);
            break;
        case teUtf16LittleEndian:
            Put(c & 0xFF);
            Put(c >> 8);
            break;
        case teUtf16BigEndian:
            Put(c >> 8);
            Put(c & 0xFF);
            break;
        default:
            CodePage(c);
        }
    }

private:
    void Put(uint32_t byte) { bytes_.push_back(static_cast<char>(byte)); }

    // Encodes one unit in one to three bytes; four-byte characters are handled in Char. U+00E9,
    // for example, becomes C3 A9.
    void Utf8(char16_t c)
    {
        if (c < 0x80)
            Put(c);
        else if (c <= 0x7FF) {
            Put(0xC0 | (c >> 6));
            Put(0x80 | (c & 0x3F));
        } else {
            Put(0xE0 | (c >> 12));
            Put(0x80 | ((c >> 6) & 0x3F));
            Put(0x80 | (c & 0x3F));
        }
    }

    void CodePage(char16_t c) { Put(CodePageByteToWrite(encoding_, c)); }

    int32_t encoding_;
    uint8_t lineEnds_;
    std::string bytes_;
};

class PlainTextWriter
{
public:
    explicit PlainTextWriter(TSaveContext &context)
        : context_(context), doc_(context.Doc),
          encoder_(context.Options.TextEncoding, context.Options.LineEndStyle),
          encoding_(context.Options.TextEncoding)
    {
    }

    void Write()
    {
        context_.ProgressPosition = 0;
        const bool toFile = context_.Options.ToFile();
        if (toFile) {
            encoder_.ByteOrderMark();
            Flush();
        }
        // A copy, so that shortening it below leaves the save options unchanged.
        TTextRange range = context_.Options.Range;
        const int32_t last = std::min(range.End.Par, doc_.ParagraphCount() - 1);
        // A file does not end with a line end: its last paragraph mark is left out.
        TPar *lastPar = doc_.ParagraphAt(last);
        // For a last paragraph of "abc" and its mark, Length() is 4; a range ending at 4 is cut to
        // 3 and the file ends after the c. A range that stops before the mark is left as it is.
        endsAtParEnd_ = toFile && lastPar && range.End.Offset == lastPar->Length() &&
                        lastPar->LastChar() == scParMark;
        if (endsAtParEnd_)
            --range.End.Offset;
        for (int32_t i = range.Start.Par; i <= last; ++i) {
            const int32_t start = i == range.Start.Par ? range.Start.Offset : 0;
            const int32_t end =
                i == range.End.Par ? range.End.Offset : doc_.ParagraphAt(i)->Length();
            WriteParagraph(i, start, end, i == last);
            ++context_.ProgressPosition;
            ReportSaveProgress(context_);
        }
        if (toFile)
            SaverWriteBuffer(context_);
    }

private:
    WideString Label(TPar &par, int32_t start, int32_t end, bool last)
    {
        // A label is written only for a paragraph saved from its start to its end. The last one
        // counts as complete although Write has taken its mark off the range; without that case a
        // list's final item would lose its label.
        const bool whole = start == 0 && (end == par.Length() || (last && endsAtParEnd_));
        if (!whole || !context_.Options.ToFile() || par.Attrs().List <= 0 || !par.HasListLabel())
            return {};
        const TAutoList *list = doc_.List(par.Attrs().List);
        if (list && list->IsBulletLevel(par.Attrs().ListLevel))
            return WideString(kBulletLabel);
        return par.GetListLabelText();
    }

    void WriteParagraph(int32_t index, int32_t start, int32_t end, bool last)
    {
        TPar &par = *doc_.ParagraphAt(index);
        const WideString label = Label(par, start, end, last);
        // The label takes the same way as the text, so control characters in it are replaced by
        // the same rules.
        WriteText(index, label);
        ScopedPlainText text(par);
        // The end is clamped first and then bounds the start, so the length below cannot be
        // negative even when the range reaches past the paragraph.
        end = std::clamp(end, 0, par.Length());
        start = std::clamp(start, 0, end);
        WriteText(index,
                  std::u16string_view(text.Text() + start, static_cast<size_t>(end - start)));
        Flush();
    }

    void Flush()
    {
        std::string &bytes = encoder_.Bytes();
        SaverWriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()), context_);
        bytes.clear();
    }

    void WriteText(int32_t index, std::u16string_view text)
    {
        for (size_t i = 0; i < text.size();) {
            if (text[i] < kFirstTextChar) {
                WriteControl(index, text[i]);
                // A surrogate pair written as one UTF-8 character uses two units, so the step
                // comes from Char and is not fixed at 1.
                ++i;
            } else
                i += encoder_.Char(text, i);
        }
    }

    void WriteControl(int32_t index, char16_t c)
    {
        switch (c) {
        case scParMark:
        case kSectionBreakChar:
        case scColumnBreak:
        case scLineBreak:
            encoder_.LineEnd();
            break;
        case kCellEndChar:
            // The last cell of a row is the one followed by the row-end paragraph. Cells a, b and
            // c give a, tab, b, tab, c and a line end, which is why the row-end character itself
            // writes nothing.
            if (index + 1 < doc_.ParagraphCount() && IsRowEndPar(doc_, index + 1))
                encoder_.LineEnd();
            else
                encoder_.Unit(scTab);
            break;
        case kRowEndChar:
        case scNoteNumber:
            break;
        case scPageBreak:
            encoder_.Unit(kFormFeed);
            break;
        case kObjectChar:
            encoder_.Unit(kSpace);
            break;
        case scNonBreakingSpace:
            encoder_.Unit(kNoBreakSpace);
            break;
        case scNonBreakingHyphen:
            // The code pages get the control character, while UTF-8 and UTF-16 can hold U+2011.
            encoder_.Unit(IsCodePageEncoding(encoding_) ? kNoBreakHyphenControl : kNoBreakHyphen);
            break;
        case scOptionalHyphen:
            encoder_.Unit(kSoftHyphen);
            break;
        default:
            encoder_.Unit(c);
        }
    }

    TSaveContext &context_;
    TDoc &doc_;
    TextEncoder encoder_;
    int32_t encoding_;
    bool endsAtParEnd_ = false;
};

} // namespace

uint8_t WritePlainText(TSaveContext &context)
{
    // Label reads the list labels as they are stored, so stale ones have to be renewed before
    // writing starts.
    if (context.Doc.StateFlag(sfListLabelsStale))
        context.Doc.UpdateListLabelsIfStale();
    try {
        // Only WriterFailure is turned into a failed save; other exceptions pass on to the caller.
        PlainTextWriter(context).Write();
    } catch (const WriterFailure &) {
        return kSaveFailed;
    }
    return kSaveSucceeded;
}

void RegisterPlainTextWriter()
{
    RegisterWriter(wePlainText, WritePlainText);
}
