/*
 * Reads RTF text into the document by a recursive walk over its groups. Text bytes are decoded in
 * the code page in force and appended to the current paragraph, control words go to handlers found
 * by keyword number, and groups opened by a destination word go to their destination's handler or
 * are skipped. The routines share the read position, the flags and one Token, which every lexed
 * word overwrites, so a parameter must be used before the next word is read. Steps end by letting
 * the loader refill its buffer, so a pointer into the data is taken anew on each pass. Formatting
 * is saved when an ordinary group begins and put back when it ends.
 */
#include "files/rtf/RtfReader.h"

#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfHex.h"
#include "files/rtf/RtfListTables.h"
#include "foundation/TTabManager.h"
#include "foundation/archives/TEncryptionManager.h"
#include "foundation/text/CharacterSets.h"

#include <algorithm>

namespace {

constexpr int32_t kwU = RtfKeyword("u");
constexpr int32_t kwTab = RtfKeyword("tab");
constexpr int32_t kwPar = RtfKeyword("par");
constexpr int32_t kwBin = RtfKeyword("bin");
// The largest int32_t, so the built-in font sorts behind the file's fonts in the order that
// FontByNumber searches.
constexpr int32_t kBuiltInFontNumber = 0x7FFFFFFF;

// One group entered for the lifetime of the guard.
class GroupNesting
{
public:
    // When EnterGroup throws, it has not counted yet and the destructor does not run, so the
    // nesting count stays right.
    explicit GroupNesting(RtfReader &reader) : reader_(reader) { reader_.EnterGroup(); }
    ~GroupNesting() { reader_.LeaveGroup(); }
    GroupNesting(const GroupNesting &) = delete;
    GroupNesting &operator=(const GroupNesting &) = delete;

private:
    RtfReader &reader_;
};

} // namespace

bool ReadRtf(TLoadContext &context)
{
    RtfReader reader(context);
    return reader.Read();
}

RtfReader::RtfReader(TLoadContext &context)
    : Context(context), Doc(context.Doc), Chars(context.DefaultCharAttrs)
{
    DefaultFont = {kBuiltInFontNumber, context.DefaultCharAttrs[caFont], u"Times New Roman", 0};
    Fonts.push_back(DefaultFont);
    ResetBorderSet(Borders);
    CurrentRow = std::make_unique<TTableRow>();
    InitTableRow(*CurrentRow);
    InitCellRecord(CurrentCell);
    ListDefinitions.push_back({0, 0, NewAutoList()});
}

RtfReader::~RtfReader() = default;

// A failure ends the walk but not the work: open fields are closed and lists and styles handed
// over for whatever was read, and the failure shows only in the result.
bool RtfReader::Read()
{
    if (Context.Options.Format == dfEncrypted)
        Advance(kEncryptedHeaderSize);
    Doc.Sections().front()->PageSetup.SuppressEndnotes = 1;
    bool ok = true;
    try {
        // The outermost group is read without saving state: nothing encloses it, and a restore
        // would append attribute codes to the last paragraph.
        if (Context.ReadPos < Context.End)
            ReadGroup(false);
    } catch (const ReaderFailure &) {
        ok = false;
    }
    LoaderCloseOpenFields(Context);
    RtfAttachStyleLists(*this);
    Context.FileStyles.Assign(FileStyles);
    for (int32_t i = 0; i < FileStyles.Count(); ++i) // copies keep no file number
        Context.FileStyles[i].FileStyleNumber = FileStyles[i].FileStyleNumber;
    return ok;
}

// Stops at the end of the buffered data, so callers may step over two or four bytes of a symbol or
// escape that is cut short.
void RtfReader::Advance(int32_t n)
{
    Context.ReadPos += std::min<int64_t>(n, Context.End - Context.ReadPos);
}

// The group is looked at before its brace is stepped over. A destination word goes to its handler,
// a star group whose word is no known destination gets -1 and is skipped whole, and any other
// group is walked as ordinary content.
void RtfReader::ReadGroup(bool push)
{
    const int32_t destination = GroupDestination();
    if (destination >= 0 || IsRtfStarGroup(Context.ReadPos, Context.End)) {
        ReadDestination(destination);
        return;
    }
    // A word right after the brace is read by the group's own walk.
    GroupNesting nesting(*this);
    Advance(1);
    ReadGroupRest(push);
}

void RtfReader::EnterGroup()
{
    // Tested before counting, so 1000 open groups are accepted and entering one more throws. Read
    // catches the error as a ReaderFailure.
    if (nesting_ >= kMaxRtfGroupDepth)
        throw RtfLimitError("RTF groups nested too deeply");
    ++nesting_;
}

void RtfReader::LeaveGroup()
{
    --nesting_;
}

void RtfReader::ReadGroupRest(bool push)
{
    if (push)
        PushGroupState();
    ReadGroupBody();
    if (push)
        PopGroupState();
}

void RtfReader::ReadGroupBody()
{
    while (Context.ReadPos < Context.End) {
        uint8_t *p = Context.ReadPos;
        const uint8_t c = *p;
        // Asked for on every pass, because a control word or the end of a group may have changed
        // the font's character set.
        const int32_t codePage = TextCodePage();
        if (c == '\\')
            ReadControlSymbol();
        else if (c == '{')
            ReadGroup(true);
        else if (c == '}') {
            Advance(1);
            return;
        } else if (c == '\t' || c == '\n' || c == '\r' || (c == 0xA0 && !IsLeadByte(codePage, c))) {
            // Line feeds and carriage returns come here too, but AppendControlChar knows neither
            // and appends nothing, so line breaks in the file leave no trace in the text. A tab or
            // a 0xA0 becomes a special character.
            if (!SkippingText())
                AppendControlChar(c);
            Advance(1);
        } else if (c < 0x20)
            Advance(1);
        else {
            const int32_t n = TextRunLength(codePage);
            // A double-byte character is cut by the end of the buffer. Nothing is consumed; after
            // the fill the same position is measured again with its trail byte present.
            if (n == 0) {
                LoaderFillBuffer(Context);
                continue;
            }
            if (!SkippingText())
                AppendText(p, n, codePage);
            Advance(n);
        }
        LoaderRefillIfNeeded(Context);
    }
}

void RtfReader::ReadControlSymbol()
{
    const uint8_t next = ByteAt(1);
    if (kRtfLetterTable[next]) {
        DispatchWord(TakeControlWord());
        return;
    }
    if (next == '\'') {
        ReadEscapes();
        return;
    }
    Advance(2);
    // A backslash before a line end counts as \par. It is dispatched even while text is skipped,
    // as control words are.
    if (next == '\r' || next == '\n') {
        DispatchWord(kwPar);
        return;
    }
    if (SkippingText())
        return;
    switch (next) {
    case '-':
        LoaderAppendSpecialChar(scOptionalHyphen, Context);
        break;
    case '_':
        LoaderAppendSpecialChar(scNonBreakingHyphen, Context);
        break;
    case '~':
        LoaderAppendSpecialChar(scNonBreakingSpace, Context);
        break;
    case '\\':
    case '{':
    case '}':
        LoaderAppendChar(next, Context);
        break;
    default:
        break;
    }
}

// Counts bytes, not characters: for \'e4\'f6x the result is 8. An escape with fewer than four
// bytes left is not counted.
int32_t RtfReader::EscapeRunLength() const
{
    const uint8_t *p = Context.ReadPos;
    int32_t length = 0;
    while (Context.End - (p + length) >= 4 && p[length] == '\\' && p[length + 1] == '\'')
        length += 4;
    return length;
}

// The whole run is decoded at once, since a double-byte character may be written as two escapes:
// \'82\'a0 must reach the decoder as the neighbouring bytes 82 A0.
void RtfReader::ReadEscapes()
{
    const int32_t length = EscapeRunLength();
    if (length == 0) {
        // An escape cut off by the end of the data.
        Context.ReadPos = Context.End;
        return;
    }
    uint8_t *p = Context.ReadPos;
    if (!SkippingText()) {
        // The decoded bytes replace the start of the run in the buffer, one for every four, so the
        // run cannot be read a second time and the position must move past all of it.
        DecodeRtfHexEscapes(p, length);
        AppendDecodedBytes(p, length / 4);
    }
    Context.ReadPos = p + length;
}

void RtfReader::AppendDecodedBytes(uint8_t *bytes, int32_t n)
{
    const int32_t codePage = TextCodePage();
    const bool doubleByte = IsDoubleByteCodePage(codePage);
    // Mac Roman is a single-byte set: double-byte Mac text is already in its code page.
    if ((Flags & rfMac) && !doubleByte)
        MacRomanToAnsi(bytes, bytes, n);
    int32_t i = 0;
    // Splits the bytes into runs of text and single bytes between them. In a double-byte code page
    // everything from 0x20 up stays in the run, so a trail byte that looks like a brace keeps its
    // lead byte. A byte outside a run becomes a special character if it stands for one, is dropped
    // if below 0x20, and is otherwise appended as a plain character.
    while (i < n) {
        int32_t run = 0;
        if (doubleByte)
            while (i + run < n && bytes[i + run] >= 0x20)
                ++run;
        else
            run = CountPlainRtfBytes(bytes + i, n - i);
        if (run > 0) {
            AppendInCodePage(bytes + i, run, codePage);
            i += run;
            continue;
        }
        const char16_t c = decoder_.DecodeByte(codePage, bytes[i++]);
        if (!AppendControlChar(c) && c >= 0x20)
            LoaderAppendChar(c, Context);
    }
}

// Never returns 0 for a single-byte code page. In a double-byte one, a lead byte at the buffer's
// end is left for the next call: with two plain bytes before it the result is 2, and the next call
// gives 0 to ask for a refill. Once the source is exhausted it gives 1, so that the walk still
// moves on.
int32_t RtfReader::TextRunLength(int32_t codePage) const
{
    const uint8_t *p = Context.ReadPos;
    const int32_t available = static_cast<int32_t>(Context.End - p);
    if (!IsDoubleByteCodePage(codePage))
        return std::max(CountPlainRtfBytes(p, available), 1);
    // A trail byte may be any byte, a backslash or a brace too.
    int32_t n = 0;
    while (n < available) {
        if (IsLeadByte(codePage, p[n])) {
            if (n + 1 >= available)
                return n == 0 && Context.SourceExhausted ? 1 : n;
            n += 2;
        } else if (kRtfPlainTable[p[n]] || p[n] == 0xA0)
            ++n;
        else
            break;
    }
    return std::max(n, 1);
}

void RtfReader::AppendText(uint8_t *bytes, int32_t n, int32_t codePage)
{
    if ((Flags & rfMac) && !IsDoubleByteCodePage(codePage))
        MacRomanToAnsi(bytes, bytes, n);
    AppendInCodePage(bytes, n, codePage);
}

void RtfReader::AppendInCodePage(const uint8_t *bytes, int32_t n, int32_t codePage)
{
    // Decode appends to its output, so the shared buffer must be emptied first.
    scratch_.clear();
    decoder_.Decode(codePage, std::string_view(reinterpret_cast<const char *>(bytes), n), scratch_);
    LoaderAppendText(scratch_, Context);
}

bool RtfReader::AppendControlChar(int32_t c)
{
    uint8_t kind = 0;
    switch (c) {
    case 9:
        kind = scTab;
        break;
    case 11:
        kind = scLineBreak;
        break;
    case 12:
        kind = scPageBreak;
        break;
    case 15:
        kind = scColumnBreak;
        break;
    case 16:
    case 0x2011:
        kind = scNonBreakingHyphen;
        break;
    case 31:
    case 0xAD:
        kind = scOptionalHyphen;
        break;
    case 0xA0:
        kind = scNonBreakingSpace;
        break;
    default:
        return false;
    }
    LoaderAppendSpecialChar(kind, Context);
    return true;
}

int32_t RtfReader::TextCodePage() const
{
    // Destination text such as names does not depend on the font that happens to be current.
    // Outside it, symbol fonts (charset 2) have no code page of their own and are read as 1252.
    if (Flags & rfDestinationText)
        return DocCodePage;
    return FontCharset == 2 ? 1252 : CodePageOfRtfCharset(FontCharset);
}

void RtfReader::DecodeBytes(const uint8_t *bytes, int32_t n, int32_t codePage, WideString &out)
{
    decoder_.Decode(codePage, std::string_view(reinterpret_cast<const char *>(bytes), n), out);
}

int32_t RtfReader::ReadUnicodeValue(const TRtfToken &token)
{
    const int32_t value = RtfParamValue(token) & 0xFFFF;
    SkipFallbackCharacters();
    return value;
}

void RtfReader::SkipFallbackCharacters()
{
    int32_t count = UcCount;
    while (count > 0 && Context.ReadPos < Context.End) {
        const uint8_t c = *Context.ReadPos;
        if (c == '}')
            break;
        if (c == '{')
            SkipGroup();
        else if (IsRtfControlWordStart(Context.ReadPos, Context.End))
            TakeControlWord();
        else if (c == '\\') {
            Advance(ByteAt(1) == '\'' ? 4 : 2);
            --count;
        } else {
            if (c >= 0x20)
                --count;
            Advance(1);
        }
        LoaderRefillIfNeeded(Context);
    }
}

void RtfReader::AppendUnicode(int32_t value)
{
    if (AppendControlChar(value) || value < 0x20)
        return;
    // Symbol characters given in the private use area come down to their byte value, so 0xF0B7
    // becomes 0xB7, the same as when written as a byte.
    if (FontCharset == 2 && value > 0xF000)
        value -= 0xF000;
    LoaderAppendChar(static_cast<uint16_t>(value), Context);
}

void RtfReader::DispatchWord(int32_t keyword, TCharAttrs &chars, TParAttrs &par)
{
    // Unknown words and words without a handler have no effect. The refill follows in either case,
    // since taking the word has moved the position.
    if (keyword >= 0)
        if (RtfWordHandler handler = RtfHandlers().Words[keyword])
            handler(*this, Token, keyword, chars, par);
    LoaderRefillIfNeeded(Context);
}

void RtfReader::DispatchWord(int32_t keyword)
{
    // Inside a style's entry the same words format the style instead of the text.
    if ((Flags & rfStyleSheet) && ReadingStyle)
        DispatchWord(keyword, ReadingStyle->CharAttrs, ReadingStyle->ParAttrs);
    else
        DispatchWord(keyword, Chars, Context.Par->Attrs());
}

int32_t RtfReader::GroupDestination()
{
    uint8_t *p = Context.ReadPos;
    const uint8_t *end = Context.End;
    if (IsRtfControlWordStart(p + 1, end))
        LexRtfControlWord(p + 2, end, Token);
    else if (IsRtfStarGroup(p, end) && IsRtfControlWordStart(p + 3, end))
        LexRtfControlWord(p + 4, end, Token);
    else
        return -1;
    const int32_t keyword = LookupRtfKeyword(Token);
    return keyword >= 0 && IsRtfDestinationWord(keyword) ? keyword : -1;
}

// Relies on Token still holding the word that GroupDestination lexed, so nothing may lex another
// word between the two calls.
void RtfReader::ReadDestination(int32_t keyword)
{
    if (keyword < 0) {
        SkipGroup();
        return;
    }
    GroupNesting nesting(*this);
    Advance((IsRtfStarGroup(Context.ReadPos, Context.End) ? 4 : 2) + Token.Length);
    LoaderRefillIfNeeded(Context);
    // Nothing here steps over the closing brace after a handler has run, so consuming it is the
    // handler's part.
    if (RtfDestinationHandler handler = RtfHandlers().Destinations[keyword])
        handler(*this, keyword);
    else
        SkipToGroupEnd();
}

void RtfReader::SkipGroup()
{
    Advance(1);
    SkipToGroupEnd();
}

// Counts braces in a loop instead of recursing, so skipped groups do not count towards the nesting
// limit. Words are lexed rather than stepped over byte by byte so that \bin data is passed whole,
// and an escaped brace goes by as two bytes. From just inside {a{b}c}d the depth runs 1, 2, 1, 0
// and the position ends at d.
void RtfReader::SkipToGroupEnd()
{
    int32_t depth = 1;
    while (Context.ReadPos < Context.End) {
        const uint8_t c = *Context.ReadPos;
        if (IsRtfControlWordStart(Context.ReadPos, Context.End))
            TakeControlWord();
        else if (c == '\\')
            Advance(2);
        else {
            Advance(1);
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0)
                return;
        }
        LoaderRefillIfNeeded(Context);
    }
}

uint8_t RtfReader::ByteAt(int32_t offset) const
{
    return offset < Context.End - Context.ReadPos ? Context.ReadPos[offset] : 0;
}

int32_t RtfReader::PeekControlWord()
{
    LexRtfControlWord(Context.ReadPos + 1, Context.End, Token);
    return LookupRtfKeyword(Token);
}

void RtfReader::StepOverControlWord(int32_t keyword)
{
    Advance(1 + Token.Length);
    if (keyword == kwBin)
        SkipBinaryData(RtfParamValue(Token));
}

// After \bin the data is already gone when the caller gets the keyword; a caller that wants it
// must peek first.
int32_t RtfReader::TakeControlWord()
{
    const int32_t keyword = PeekControlWord();
    StepOverControlWord(keyword);
    return keyword;
}

// Binary data is never RTF: read as text, its braces would end groups that go on.
void RtfReader::SkipBinaryData(int32_t count)
{
    while (count > 0) {
        const auto step =
            static_cast<int32_t>(std::min<int64_t>(count, Context.End - Context.ReadPos));
        Advance(step);
        count -= step;
        // Without this, a count larger than the data left would loop for ever with steps of 0.
        if (count > 0 && Context.SourceExhausted)
            return;
        LoaderRefillIfNeeded(Context);
    }
}

void RtfReader::ReadNestedDestination()
{
    const int32_t keyword = GroupDestination();
    if (keyword >= 0)
        ReadDestination(keyword);
    else
        SkipGroup();
}

void RtfReader::ReadUpr()
{
    auto skipBlanks = [this] {
        while (Context.ReadPos < Context.End && *Context.ReadPos <= 0x20)
            Advance(1);
        LoaderRefillIfNeeded(Context);
    };
    skipBlanks();
    if (Context.ReadPos < Context.End && *Context.ReadPos == '{')
        SkipGroup();
    skipBlanks();
    if (Context.ReadPos < Context.End && *Context.ReadPos == '{')
        ReadNestedDestination();
    SkipToGroupEnd();
}

// Acts on control words and nested destinations; loose text between them is passed over. The state
// is saved around it so that formatting set here does not outlast the group.
void RtfReader::ReadUd()
{
    PushGroupState();
    while (Context.ReadPos < Context.End) {
        const uint8_t *p = Context.ReadPos;
        if (*p == '}') {
            Advance(1);
            break;
        }
        if (IsRtfControlWordStart(p, Context.End))
            DispatchWord(TakeControlWord());
        else if (*p == '{')
            ReadNestedDestination();
        else
            Advance(*p == '\\' ? 2 : 1);
        LoaderRefillIfNeeded(Context);
    }
    PopGroupState();
}

WideString RtfReader::ReadDestinationText(bool wide, char16_t stop, size_t limit)
{
    // Kept because a handler may call this while destination text is already being read. Just this
    // bit is put back at the end; other flags that dispatched words changed stay changed.
    const uint16_t savedBit = Flags & rfDestinationText;
    Flags |= rfDestinationText;
    WideString text;
    int32_t depth = 0;
    auto appendBytes = [&](uint8_t *bytes, int32_t n) {
        if (text.size() >= limit)
            return;
        if (wide)
            decoder_.Decode(DocCodePage, std::string_view(reinterpret_cast<char *>(bytes), n),
                            text);
        else
            text.append(bytes, bytes + n);
    };
    bool stopped = false;
    while (!stopped && Context.ReadPos < Context.End) {
        uint8_t *p = Context.ReadPos;
        const uint8_t c = *p;
        if (c < 0x20)
            Advance(1);
        else if (IsRtfControlWordStart(p, Context.End)) {
            const int32_t keyword = TakeControlWord();
            if (keyword == kwU) {
                const int32_t value = ReadUnicodeValue(Token);
                if (!SkippingText() && text.size() < limit)
                    text += static_cast<char16_t>(wide ? value : value & 0xFF);
            } else if (keyword == kwTab && (Flags & rfFieldInstruction)) {
                if (!SkippingText() && text.size() < limit)
                    text += u'\t';
            } else
                DispatchWord(keyword);
        } else if (c == '\\' && ByteAt(1) == '\'') {
            const int32_t length = EscapeRunLength();
            if (length == 0) {
                Context.ReadPos = Context.End;
                break;
            }
            DecodeRtfHexEscapes(p, length);
            appendBytes(p, length / 4);
            Context.ReadPos = p + length;
        } else if (c == '\\') {
            const uint8_t next = ByteAt(1);
            if ((next == '\\' || next == '{' || next == '}') && text.size() < limit)
                text += static_cast<char16_t>(next);
            Advance(2);
        } else if (IsRtfStarGroup(p, Context.End))
            SkipGroup();
        else if (c == '{' && (Flags & rfFieldInstruction) && GroupDestination() >= 0)
            SkipGroup();
        else if (c == '{') {
            // Ordinary nested groups are read by this same loop, not by recursion, but count
            // towards the nesting limit like any other.
            EnterGroup();
            Advance(1);
            ++depth;
            PushGroupState();
        } else if (c == '}') {
            // At depth 0 the brace closes the destination itself and stays for the caller.
            if (depth == 0)
                break;
            Advance(1);
            PopGroupState();
            LeaveGroup();
            --depth;
        } else {
            const int32_t n =
                std::max(CountPlainRtfBytes(p, static_cast<int32_t>(Context.End - p)), 1);
            appendBytes(p, n);
            Advance(n);
            stopped = stop != 0 && !text.empty() && text.back() == stop;
        }
        LoaderRefillIfNeeded(Context);
    }
    // Reading may have stopped inside nested groups, at the stop character or the end of the data;
    // their saved states and counts are unwound so that the stack matches the caller's again.
    for (; depth > 0; --depth) {
        PopGroupState();
        LeaveGroup();
    }
    Flags = static_cast<uint16_t>((Flags & ~rfDestinationText) | savedBit);
    return text;
}

WideString RtfReader::ReadDestinationString(bool wide)
{
    WideString text = ReadDestinationText(wide);
    if (Context.ReadPos < Context.End && *Context.ReadPos == '}')
        Advance(1);
    return text;
}

void RtfReader::PushGroupState()
{
    // Collected tabs and borders go into the paragraph before it is saved. Left pending, they
    // would be missing from the format that the group's end restores.
    CommitPendingParFormat(Context.Par->Attrs());
    stack_.push_back({Chars, FontCharset, Context.Par->Attrs(), UcCount, SkippingText()});
}

// An unmatched call does nothing. The paragraph format goes to the paragraph current now, which
// may be a later one than when the group began. Of the flags only text skipping belongs to the
// group; the others outlive it.
void RtfReader::PopGroupState()
{
    if (stack_.empty())
        return;
    const TRtfGroupState &saved = stack_.back();
    for (int a = icLastAttr; a >= 0; --a)
        if (saved.Chars[a] != Chars[a]) {
            // Character formatting lives in the text as codes, so going back to an earlier value
            // needs a code of its own, written just for attributes that differ.
            Context.Par->AppendCode(static_cast<uint8_t>(a), static_cast<uint32_t>(saved.Chars[a]));
            Chars[a] = saved.Chars[a];
        }
    FontCharset = saved.FontCharset;
    Context.Par->Attrs() = saved.Par;
    UcCount = saved.UcCount;
    Flags = static_cast<uint16_t>(saved.SkipText ? Flags | rfSkipText : Flags & ~rfSkipText);
    stack_.pop_back();
}

bool RtfReader::BeginParagraphEnd()
{
    if (Flags & (rfSkipText | rfFieldInstruction))
        return false;
    // The mark swallows one paragraph end and is then gone. While text is skipped or a field
    // instruction is read, the test above returns first and the mark survives.
    if (Flags & rfKeepParOpen) {
        Flags &= ~rfKeepParOpen;
        return false;
    }
    CommitPendingParFormat(Context.Par->Attrs());
    return true;
}

void RtfReader::CommitPendingParFormat(TParAttrs &par)
{
    // With no tabs collected the paragraph keeps the tab table it has, and likewise its borders
    // below. The list is sorted before it is interned.
    if (!Tabs.empty()) {
        SortTabList(Tabs);
        par.TabTable = TabManager().AddTable(Tabs);
        Tabs.clear();
    }
    if (Flags & rfBordersPending) {
        par.BorderSet = static_cast<int16_t>(InternBorderSet(Borders));
        ResetBorderSet(Borders);
        Flags &= ~rfBordersPending;
    }
}

void RtfReader::DiscardPendingParFormat()
{
    Tabs.clear();
    ResetBorderSet(Borders);
    Flags &= ~rfBordersPending;
}

int32_t RtfReader::ColorAt(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(Colors.size()))
        return kAutoColor;
    return Colors[index];
}

// The search needs Fonts sorted by number. With fonts 0, 2 and 5, asking for 3 lands on 5, which
// does not match, and gives the default. The result may refer into Fonts, so it must not be kept
// while entries are added.
const TRtfFontInfo &RtfReader::FontByNumber(int32_t number) const
{
    auto it = std::lower_bound(Fonts.begin(), Fonts.end(), number,
                               [](const TRtfFontInfo &font, int32_t n) { return font.Number < n; });
    return it != Fonts.end() && it->Number == number ? *it : DefaultFont;
}

void RtfReader::AppendAttrCode(const TCharAttrs &chars, int attr)
{
    // Compared by address: even an equal copy of the reader's format writes no code.
    if (&chars == &Chars)
        Context.Par->AppendCode(static_cast<uint8_t>(attr), static_cast<uint32_t>(chars[attr]));
}

void RtfReader::StartNewParagraph()
{
    std::unique_ptr<TPar> par = NewPar(Doc);
    // Copied before Context.Par moves on. The character codes of the old paragraph do not carry
    // over, so attributes that differ from the defaults are written again at the start of the new
    // one.
    par->Attrs() = Context.Par->Attrs();
    for (int a = icLastAttr; a >= 0; --a)
        if (Chars[a] != Context.DefaultCharAttrs[a])
            par->AppendCode(static_cast<uint8_t>(a), static_cast<uint32_t>(Chars[a]));
    if (StoryList) {
        StoryList->push_back(std::move(par));
        Context.Par = StoryList->back().get();
    } else
        Context.Par = &Doc.AppendParagraph(spMain, std::move(par));
}

// Gives nullptr also when the current paragraph is not the last of its list, since the one before
// the last would then not be its neighbour.
TPar *RtfReader::ParagraphBeforeCurrent() const
{
    if (StoryList) {
        const size_t n = StoryList->size();
        return n >= 2 && (*StoryList)[n - 1].get() == Context.Par ? (*StoryList)[n - 2].get()
                                                                  : nullptr;
    }
    const int32_t count = Doc.ParagraphCount();
    return count >= 2 && Doc.ParagraphAt(count - 1) == Context.Par ? Doc.ParagraphAt(count - 2)
                                                                   : nullptr;
}

bool RtfReader::InsertingIntoStoryOrCell() const
{
    return Doc.StateFlag(sfInsertingIntoStory) || Doc.StateFlag(sfInsertingIntoCell);
}
