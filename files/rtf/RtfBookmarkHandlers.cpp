// Bookmarks and index entries read from RTF: {\*\bkmkstart}, {\*\bkmkend} and {\xe}.
#include "document/TInlineCode.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfHex.h"
#include "files/rtf/RtfReader.h"

#include <algorithm>

namespace {

// Either the file's own header or footer is being read, or the whole file is being inserted into
// one.
bool ReadingHeaderFooter(const RtfReader &reader)
{
    return (reader.Flags & rfHeaderFooter) || reader.Doc.StateFlag(sfInsertingIntoHeaderFooter);
}

// The byte position of the paragraph's closing mark: the end of its text.
int32_t MarkPosition(const TPar &par)
{
    // Starting from the size makes a paragraph without a mark yield the end of its text. If there
    // are several marks, the last one counts.
    const TMemory &text = par.Text();
    int32_t mark = text.Size();
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);)
        if (item.IsCode && item.Code == icSpecialChar && (item.Value & 0xFF) == scParMark)
            mark = item.Pos;
    return mark;
}

void ReadBookmarkStart(RtfReader &reader, int32_t)
{
    // The name is read before any test, so the group is consumed even when the bookmark is
    // dropped. The insertion into BookmarkNames comes last in the condition: a name met in skipped
    // text or a header is not recorded and can still be used later, while a repeated name is
    // ignored.
    const WideString name = reader.ReadDestinationString(true);
    if (name.empty() || reader.SkippingText() || ReadingHeaderFooter(reader) ||
        !reader.BookmarkNames.insert(name).second)
        return;
    const ObjectHandle bookmark = reader.Doc.AddField(NewCodeField(name));
    // The handle waits in OpenFields until the matching end is read.
    reader.Context.OpenFields.push_back(bookmark);
    reader.Context.Par->AppendCode(icFieldBegin, static_cast<uint32_t>(bookmark));
}

void ReadBookmarkEnd(RtfReader &reader, int32_t)
{
    const WideString name = reader.ReadDestinationString(true);
    if (reader.SkippingText())
        return;
    std::vector<ObjectHandle> &open = reader.Context.OpenFields;
    // Ends are matched by name, searching from the most recently opened field, so bookmarks may
    // overlap instead of nesting. An end without an open start is ignored.
    auto found = std::find_if(open.rbegin(), open.rend(), [&](ObjectHandle field) {
        const TField *f = reader.Doc.Field(field);
        return f->Kind == fkBookmark && f->CodeText == name;
    });
    if (found == open.rend())
        return;
    const ObjectHandle bookmark = *found;
    // erase needs a forward iterator, and the base of a reverse iterator lies one element further
    // on. With a, b, c open and b found, next(found) is at a and its base is b.
    open.erase(std::next(found).base());
    TPar *par = reader.Context.Par;
    // An end at the very start of a paragraph belongs to the text before it, so it goes in front
    // of the previous paragraph's closing mark. Otherwise the bookmark would reach into the new
    // paragraph. If the bookmark also began in this paragraph, the end stays here with it.
    if (par->Length() == 0 && !LoaderParHasField(*par, bookmark)) {
        if (TPar *previous = reader.ParagraphBeforeCurrent()) {
            InsertInlineCode(previous->MutableText(), MarkPosition(*previous), icFieldEnd,
                             static_cast<uint32_t>(bookmark));
            return;
        }
    }
    par->AppendCode(icFieldEnd, static_cast<uint32_t>(bookmark));
}

// What an index-entry group gives.
struct IndexEntryText
{
    WideString Main;
    WideString Reading;
    WideString Range;
    WideString CrossReference;
    bool Bold = false;
    bool Italic = false;
};

// Builds the field code with its switches in a fixed order, whatever their order in the group, and
// leaves out those without text. A bold entry with a range gives XE, the main text, \r with the
// range, then \b.
WideString IndexEntryCode(const IndexEntryText &entry)
{
    WideString code = u"XE " + QuoteFieldArg(entry.Main);
    const std::pair<const char16_t *, const WideString *> parts[] = {
        {u" \\r ", &entry.Range}, {u" \\t ", &entry.CrossReference}, {u" \\y ", &entry.Reading}};
    for (const auto &[word, text] : parts) {
        if (!text->empty()) {
            code += word;
            code += QuoteFieldArg(*text);
        }
    }
    if (entry.Bold)
        code += u" \\b";
    if (entry.Italic)
        code += u" \\i";
    return code;
}

// Reads the rest of an index-entry group byte by byte. Each helper moves the read position past
// what it handled, which is what brings the loop to its end. The text and the reading_ switch
// build up in the object, so each entry needs a new one.
class IndexEntryReader
{
public:
    explicit IndexEntryReader(RtfReader &reader) : reader_(reader) {}

    IndexEntryText Read()
    {
        // The group's own opening brace is already behind the read position, so counting starts at
        // 1. For {\xe a{b}c} the depth goes 1, 2, 1, 0 and the main text becomes "abc".
        int32_t depth = 1;
        TLoadContext &context = reader_.Context;
        while (depth > 0) {
            LoaderRefillIfNeeded(context);
            if (context.ReadPos >= context.End)
                break; // a group left open at the end of the file
            const uint8_t c = *context.ReadPos;
            if (c == '}') {
                reader_.Advance(1);
                --depth;
            } else if (c == '{') {
                depth += OpenBrace();
            } else if (c == '\\') {
                Backslash();
            } else if (c < 0x20) {
                // Raw control bytes such as line breaks are not text in RTF.
                reader_.Advance(1);
            } else {
                TextRun();
            }
        }
        return entry_;
    }

private:
    // Chosen anew at each append, so text after \yxe goes to the reading and text before it stays
    // in the main entry.
    WideString &Target() { return reading_ ? entry_.Reading : entry_.Main; }

    // 1 when the brace opens a nested level, 0 when its group was read or skipped.
    int32_t OpenBrace()
    {
        if (IsRtfStarGroup(reader_.Context.ReadPos, reader_.Context.End)) {
            reader_.SkipGroup();
            return 0;
        }
        const int32_t keyword = reader_.GroupDestination();
        if (keyword == RtfKeyword("rxe") || keyword == RtfKeyword("txe")) {
            // The 2 covers the brace and the backslash, Token.Length the keyword.
            reader_.Advance(2 + reader_.Token.Length);
            WideString text = reader_.ReadDestinationString(true);
            (keyword == RtfKeyword("rxe") ? entry_.Range : entry_.CrossReference) = std::move(text);
            return 0;
        }
        // Another destination inside the entry is skipped whole, so its contents don't end up in
        // the entry's text. A group that only carries formatting falls through and is read as a
        // nested level.
        if (keyword >= 0) {
            reader_.SkipGroup();
            return 0;
        }
        reader_.Advance(1);
        return 1;
    }

    void Backslash()
    {
        TLoadContext &context = reader_.Context;
        if (IsRtfControlWordStart(context.ReadPos, context.End)) {
            // Control words not listed below are consumed without effect.
            const int32_t keyword = reader_.TakeControlWord();
            if (keyword == RtfKeyword("bxe"))
                entry_.Bold = true;
            else if (keyword == RtfKeyword("ixe"))
                entry_.Italic = true;
            else if (keyword == RtfKeyword("yxe"))
                reading_ = true;
            else if (keyword == RtfKeyword("u"))
                Target() += static_cast<char16_t>(reader_.ReadUnicodeValue(reader_.Token));
            return;
        }
        const uint8_t next = reader_.ByteAt(1);
        if (next == '\'') {
            const uint8_t *digits = context.ReadPos + 2;
            uint8_t byte = 0;
            // Both digits must be present and valid. \'e9 takes four bytes; otherwise only the
            // backslash and the apostrophe are passed and what follows is read as ordinary text.
            const bool decoded = context.End - digits >= 2 && DecodeHexPairs(digits, &byte, 1) == 1;
            reader_.Advance(decoded ? 4 : 2);
            if (decoded)
                reader_.DecodeBytes(&byte, 1, reader_.TextCodePage(), Target());
            return;
        }
        // These four characters stand for themselves after a backslash; other symbols are dropped
        // along with it.
        if (next == ':' || next == '\\' || next == '{' || next == '}')
            Target() += static_cast<char16_t>(next);
        reader_.Advance(2);
    }

    // Read calls this only on a byte that the loop accepts, so at least one byte is consumed.
    // Decoding the run in one call keeps the bytes of a multi-byte character together.
    void TextRun()
    {
        TLoadContext &context = reader_.Context;
        const uint8_t *start = context.ReadPos;
        const uint8_t *end = start;
        while (end < context.End && *end >= 0x20 && *end != '\\' && *end != '{' && *end != '}')
            ++end;
        reader_.DecodeBytes(start, static_cast<int32_t>(end - start), reader_.TextCodePage(),
                            Target());
        reader_.Advance(static_cast<int32_t>(end - start));
    }

    RtfReader &reader_;
    IndexEntryText entry_;
    bool reading_ = false;
};

void ReadIndexEntry(RtfReader &reader, int32_t)
{
    if ((reader.Flags & rfFieldInstruction) || reader.SkippingText() ||
        ReadingHeaderFooter(reader)) {
        reader.SkipToGroupEnd();
        return;
    }
    const IndexEntryText entry = IndexEntryReader(reader).Read();
    // Without main text no field is created, even if a range or cross-reference was given.
    if (entry.Main.empty())
        return;
    std::unique_ptr<TField> field = NewTypedMarker(ftIndexEntry);
    field->CodeText = IndexEntryCode(entry);
    const auto handle = static_cast<uint32_t>(reader.Doc.AddField(std::move(field)));
    // Begin and end stand next to each other with the same handle: the entry's text lives in the
    // field's code and adds nothing to the paragraph's text.
    reader.Context.Par->AppendCode(icFieldBegin, handle);
    reader.Context.Par->AppendCode(icFieldEnd, handle);
}

void SkipGroupRest(RtfReader &reader, int32_t)
{
    reader.SkipToGroupEnd();
}

} // namespace

void AddRtfBookmarkHandlers(RtfHandlerTable &table)
{
    auto &destinations = table.Destinations;
    destinations[RtfKeyword("bkmkstart")] = ReadBookmarkStart;
    destinations[RtfKeyword("bkmkend")] = ReadBookmarkEnd;
    destinations[RtfKeyword("xe")] = ReadIndexEntry;
    // Consumes the contents of a table-of-contents entry, which would otherwise be read as body
    // text.
    destinations[RtfKeyword("tc")] = SkipGroupRest;
}
