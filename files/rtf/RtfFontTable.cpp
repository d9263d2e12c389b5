// The font table: entries in braces or without, their numbers, character sets and names.
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/fonts/FontFaces.h"

#include <algorithm>

namespace {

constexpr int32_t kSymbolCharset = 2;
constexpr int32_t kMacCharset = 77;
constexpr int32_t kAnsiCharset = 0;
constexpr int32_t kDefaultRegistryCharset = 1;

struct FamilyWord
{
    int32_t keyword;
    uint8_t family;
};

// The family words of an entry, as the family bits of a LOGFONT pitch and family.
constexpr FamilyWord kFamilyWords[] = {
    {RtfKeyword("fnil"), 0},
    {RtfKeyword("froman"), platform::kFamilyRoman},
    {RtfKeyword("fswiss"), platform::kFamilySwiss},
    {RtfKeyword("fmodern"), platform::kFamilyModern},
    {RtfKeyword("fscript"), platform::kFamilyScript},
    {RtfKeyword("fdecor"), platform::kFamilyDecorative},
};

const FamilyWord *FamilyWordOf(int32_t keyword)
{
    for (const FamilyWord &word : kFamilyWords) {
        if (word.keyword == keyword)
            return &word;
    }
    return nullptr;
}

// Reads one table entry into entry_, whether it stands in braces or not, one item per Step until
// done_ is set. An object serves a single entry, as done_ is not reset. A bare "\f0\fnil Arial;"
// sets the number and the family, takes "Arial" as text and ends at the semicolon.
class FontEntryReader
{
public:
    FontEntryReader(RtfReader &reader, TRtfFontInfo &entry)
        : reader_(reader), context_(reader.Context), entry_(entry)
    {
    }

    // Reads one entry from the read position; the name is left untrimmed.
    void Read()
    {
        while (!done_ && context_.ReadPos < context_.End) {
            Step();
            LoaderRefillIfNeeded(context_);
        }
        // Groups the entry left open, or whose brace the name took, are over.
        for (; depth_ > 0; --depth_)
            reader_.LeaveGroup();
    }

private:
    void Step()
    {
        uint8_t *p = context_.ReadPos;
        if (*p == '\r' || *p == '\n')
            reader_.Advance(1);
        else if (*p == ';') {
            reader_.Advance(1);
            // In braces the semicolon is passed over and the closing brace ends the entry.
            done_ = depth_ == 0;
        } else if (IsRtfControlWordStart(p, context_.End))
            ControlWord();
        else if (*p == '\\')
            ControlSymbol();
        else if (IsRtfStarGroup(p, context_.End))
            reader_.SkipGroup();
        else if (*p == '{') {
            reader_.EnterGroup();
            reader_.Advance(1);
            ++depth_;
        } else if (*p == '}')
            CloseBrace();
        else
            Text();
    }

    void ControlWord()
    {
        const int32_t keyword = reader_.PeekControlWord();
        if (keyword == RtfKeyword("u") && depth_ <= 1) {
            NameToStop();
            return;
        }
        reader_.StepOverControlWord(keyword);
        // \fprq replaces the pitch bits and a family word the family bits, so the two may come in
        // either order.
        if (keyword == RtfKeyword("f"))
            entry_.Number = RtfParamValue(reader_.Token);
        else if (keyword == RtfKeyword("fprq"))
            entry_.PitchAndFamily = (entry_.PitchAndFamily & platform::kFamilyMask) |
                                    (RtfParamValue(reader_.Token) & platform::kPitchMask);
        else if (const FamilyWord *word = FamilyWordOf(keyword))
            entry_.PitchAndFamily = (entry_.PitchAndFamily & platform::kPitchMask) | word->family;
        else if (keyword == RtfKeyword("fcharset")) {
            int32_t charset = RtfParamValue(reader_.Token);
            if (charset == kMacCharset)
                charset = kAnsiCharset;
            entry_.Charset = charset;
            // The symbol character set leaves the code page unchanged; others switch it for the
            // names that follow, until ReadFontTable restores it.
            if (charset != kSymbolCharset)
                reader_.DocCodePage = CodePageOfRtfCharset(charset);
        }
    }

    void ControlSymbol()
    {
        // Below the entry's own group the backslash and the symbol byte are dropped; otherwise the
        // symbol is part of the name, such as an accented letter.
        if (depth_ > 1) {
            reader_.Advance(2);
            return;
        }
        NameToStop();
    }

    // The rest of the name, through its ";" and, in braces, the entry's closing brace;
    // the entry ends.
    void NameToStop()
    {
        entry_.Name += reader_.ReadDestinationText(true, u';');
        if (context_.ReadPos < context_.End && *context_.ReadPos == ';')
            reader_.Advance(1);
        // depth_ stays at 1, so the loop at the end of Read makes the LeaveGroup call for this
        // brace.
        if (depth_ == 1 && context_.ReadPos < context_.End && *context_.ReadPos == '}')
            reader_.Advance(1);
        done_ = true;
    }

    void CloseBrace()
    {
        // At depth 0 the brace closes the table: it is left for the table's walk.
        if (depth_ == 0) {
            done_ = true;
            return;
        }
        reader_.Advance(1);
        done_ = depth_ == 1;
        --depth_;
        reader_.LeaveGroup();
    }

    void Text()
    {
        if (depth_ > 0) {
            entry_.Name += reader_.ReadDestinationText(true);
            return;
        }
        uint8_t *p = context_.ReadPos;
        // At least one byte is taken, so the walk gets on even where no plain byte is counted.
        int32_t n = std::max(CountPlainRtfBytes(p, static_cast<int32_t>(context_.End - p)), 1);
        if (p[n - 1] == ';' && n > 1)
            --n; // the ";" ends the entry in the next step
        reader_.Advance(n);
        reader_.DecodeBytes(p, n, reader_.TextCodePage(), entry_.Name);
    }

    RtfReader &reader_;
    TLoadContext &context_;
    TRtfFontInfo &entry_;
    // EnterGroup calls of this entry that still lack their LeaveGroup: 0 in a bare entry, 1
    // directly inside the entry's own braces.
    int32_t depth_ = 0;
    bool done_ = false;
};

// Also drops the semicolon that a name in braces may carry: "Arial; " becomes "Arial". A name of
// nothing else ends up empty, and ReadFontTable then leaves the entry out.
void TrimFontName(WideString &name)
{
    while (!name.empty() && (name.back() <= 13 || name.back() == u' ' || name.back() == u';'))
        name.pop_back();
}

ObjectHandle RegisteredFont(const TRtfFontInfo &entry)
{
    if (!FontManagerExists())
        return kNoHandle;
    const int32_t charset =
        entry.Charset == kRtfCharsetNotGiven ? kDefaultRegistryCharset : entry.Charset;
    return FontManager().GetFont(entry.Name, charset, entry.PitchAndFamily);
}

void ReadFontTable(RtfReader &reader, int32_t)
{
    TLoadContext &context = reader.Context;
    const int32_t savedCodePage = reader.DocCodePage;
    std::vector<TRtfFontInfo> read;
    while (context.ReadPos < context.End) {
        const uint8_t c = *context.ReadPos;
        if (c == '\r' || c == '\n')
            reader.Advance(1);
        else if (IsRtfStarGroup(context.ReadPos, context.End))
            reader.SkipGroup();
        else if (c == '}') {
            reader.Advance(1);
            break;
        } else {
            TRtfFontInfo entry;
            FontEntryReader(reader, entry).Read();
            TrimFontName(entry.Name);
            // One entry of reader.Fonts is left out of the count, and the list must not be empty,
            // since size() is unsigned. Entries from earlier tables count towards the limit as
            // well.
            if (!entry.Name.empty() && reader.Fonts.size() - 1 + read.size() < kMaxRtfFontEntries)
                read.push_back(std::move(entry));
        }
        LoaderRefillIfNeeded(context);
    }
    if (!read.empty()) {
        for (TRtfFontInfo &entry : read)
            entry.Font = RegisteredFont(entry);
        // Taken before the sort, so the default is the first entry read and not the lowest number:
        // after \f5 and \f0 it is \f5. The fonts have to be registered by now, as their handles
        // are copied here and into the list.
        reader.DefaultFont = read.front();
        reader.Fonts.insert(reader.Fonts.end(), read.begin(), read.end());
        reader.Chars[caFont] = reader.DefaultFont.Font;
        reader.AppendAttrCode(reader.Chars, caFont);
    }
    // Stable, so of two entries with the same number the one added earlier stays in front.
    std::stable_sort(
        reader.Fonts.begin(), reader.Fonts.end(),
        [](const TRtfFontInfo &a, const TRtfFontInfo &b) { return a.Number < b.Number; });
    reader.DocCodePage = savedCodePage;
}

} // namespace

void AddRtfFontTableHandlers(RtfHandlerTable &table)
{
    table.Destinations[RtfKeyword("fonttbl")] = ReadFontTable;
}
