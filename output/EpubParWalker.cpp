/*
 * Turns one paragraph's stored text into XHTML, or in a collecting pass into counts of the
 * character formats it uses. Walk splits the text into items and sends them to AddText, Special,
 * BeginField and EndField; these gather characters in Pending, and Flush passes them to Emit in
 * the current Format. Whatever changes Format or writes markup must flush first, or text would get
 * the wrong format or land on the wrong side of a tag. The collecting pass has to come first,
 * since SpanClass looks up the records it stored and continuous note numbers are handed out there.
 */
#include "output/EpubParWalker.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/FieldResults.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "output/EpubFormats.h"
#include "output/EpubNumbers.h"
#include "platform/Unicode.h"

#include <QChar>
#include <QString>

#include <algorithm>

using epub_formats::IsSymbolFontHandle;
using epub_formats::LineHeightOf;
using epub_formats::NeedsClass;
using epub_formats::NormalizedRecord;
using epub_numbers::Num;

namespace epub_walk {
namespace {

// The no-break space as UTF-8 bytes, because it goes out through Markup and not through the UTF-16
// Pending text.
constexpr std::string_view kNbsp = "\xC2\xA0";

} // namespace

// The paragraph must exist, as it is dereferenced for its line height. Format starts from the
// defaults, so Walk needs to react only to codes that differ from them.
ParWalker::ParWalker(TEpubRun &run, int32_t par, bool collect)
    : Run(run), Par(par), Collect(collect), Slot(EpubSlotOfPar(run.Doc, par)),
      LineHeight(LineHeightOf(*run.Doc.ParagraphAt(par)))
{
    SetDefaultCharAttrsWithFont(Format);
}

// The name joins the slot and the record's index: index 5 is "t5" in slot 0 and "th25" in slot 2.
// A record that was not collected yields no class, so its text is written without a span.
AnsiString ParWalker::SpanClass(const TEpubCharRecord &record)
{
    if (Run.InCoverChapter)
        return {};
    TEpubSlot &slot = SlotData();
    if (!NeedsClass(slot, record))
        return {};
    const int32_t index = slot.Chars.IndexOf(&record);
    if (index < 0)
        return {};
    return "t" + (Slot == 0 ? AnsiString() : "h" + Num(Slot)) + Num(index);
}

void ParWalker::Emit(const TCharAttrs &attrs, std::u16string_view text)
{
    if (text.empty())
        return;
    TCharAttrs raw = attrs;
    // The drop cap is placed by its floating span, so a raise must not reach the record as well.
    if (InDropCap)
        raw[caRaise] = kUnsetCharAttr;
    const TEpubCharRecord record = NormalizedRecord(Run, raw, LineHeight);
    if (Collect) {
        // Weights the record by its number of UTF-16 units, so longer texts count for more.
        SlotData().Chars.Add(&record, static_cast<int32_t>(text.size()));
        return;
    }
    // Pairs of spaces keep their width: the first of each pair is a no-break space.
    WideString spaced(text);
    // Three spaces become two no-break spaces and a plain one, so the line can still break after
    // the last.
    for (size_t i = 0; i + 1 < spaced.size(); ++i)
        if (spaced[i] == u' ' && spaced[i + 1] == u' ')
            spaced[i] = 0x00A0;
    const AnsiString body = EpubText(spaced);
    const AnsiString cls = SpanClass(record);
    if (cls.empty())
        Out += body;
    else
        Out += "<span class=\"" + cls + "\">" + body + "</span>";
}

void ParWalker::Flush()
{
    if (Pending.empty())
        return;
    WideString text;
    // Pending is emptied before anything is emitted, so a second Flush has nothing left to write.
    text.swap(Pending);
    if (Format[caAllCaps] > 0 || Format[caSmallCaps] > 0)
        for (char16_t &c : text)
            if (Format[caAllCaps] > 0)
                c = static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c)));
    // Small caps are imitated: the text is cut into lower-case and other stretches, and the
    // lower-case ones are upper-cased at 80 percent size. "Chapter" at size 24 becomes "C" at 24
    // and "HAPTER" at 19, by integer division. Digits and spaces count as not lower-case and keep
    // the full size. All caps takes precedence when both are set.
    if (Format[caSmallCaps] > 0 && Format[caAllCaps] <= 0) {
        size_t start = 0;
        while (start < text.size()) {
            const bool lower = QChar::isLower(static_cast<char32_t>(text[start]));
            size_t end = start;
            while (end < text.size() && QChar::isLower(static_cast<char32_t>(text[end])) == lower)
                ++end;
            WideString part = text.substr(start, end - start);
            TCharAttrs attrs = Format;
            if (lower) {
                for (char16_t &c : part)
                    c = static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c)));
                attrs[caSize] = attrs[caSize] * 80 / 100;
            }
            Emit(attrs, part);
            start = end;
        }
        return;
    }
    Emit(Format, text);
}

// Does not flush, so callers flush first when text is pending. It does nothing while collecting,
// which lets both passes share the same code.
void ParWalker::Markup(std::string_view text)
{
    if (!Collect)
        Out += text;
}

// Text inside a suppressed field is dropped, because the computed note number has already been
// written in its place.
void ParWalker::AddText(std::u16string_view text)
{
    if (Suppressed != kNoHandle || text.empty())
        return;
    // Spaces that start the paragraph, or follow a break, keep their width.
    size_t start = 0;
    if (AtLineStart)
        for (; start < text.size() && text[start] == u' '; ++start)
            Pending += char16_t(0x00A0);
    AtLineStart = false;
    text.remove_prefix(start);
    if (text.empty())
        return;
    // Inside a symbol field the font test is bypassed, and the characters go on as ordinary text.
    const int32_t font = SymbolField != kNoHandle ? kUnsetCharAttr : Format[caFont];
    if (SymbolField == kNoHandle && IsSymbolFontHandle(font)) {
        Flush();
        // Each character becomes an image of its own. While collecting, they are not counted,
        // since no span class will be needed for them.
        for (char16_t c : text) {
            if (Collect)
                continue;
            const AnsiString name = WriteEpubSymbolGlyph(Run, c, Format);
            Out += "<img src=\"images/" + name + "\" alt=\"" + name + "\"/>";
        }
        return;
    }
    Pending += text;
}

// Chooses the number a note shows. Without continuous numbering a text stored in NoteTexts wins,
// then the field's own number; with it, the number assigned while collecting replaces the field's.
// The first section's footnote or endnote format applies to the whole document.
WideString ParWalker::NoteMarkText(ObjectHandle reference)
{
    const TField *field = Run.Doc.Field(reference);
    if (!field)
        return {};
    const TField *note = Run.Doc.Field(field->Note);
    const bool endnote = note && note->Type == kEndnoteClass;
    if (!Run.Settings.ContinuousNotes) {
        const auto printed = Run.NoteTexts.find(reference);
        if (printed != Run.NoteTexts.end())
            return printed->second;
    }
    int32_t number = field->NoteNumber;
    if (Run.Settings.ContinuousNotes) {
        const auto it = Run.NoteNumbers.find(reference);
        if (it != Run.NoteNumbers.end())
            number = it->second;
    }
    WideString label;
    const std::vector<TSection *> &sections = Run.Doc.Sections();
    if (!sections.empty())
        label =
            FormatNumberByNumberingType(number, endnote ? sections.front()->Endnotes.NumberFormat
                                                        : sections.front()->Footnotes.NumberFormat);
    else
        label = platform::Utf8ToWide(Num(number));
    return label;
}

void ParWalker::Anchor(ObjectHandle field)
{
    const auto it = Run.FieldNumber.find(field);
    if (it == Run.FieldNumber.end())
        return;
    const AnsiString id = "a" + Num(it->second);
    // An a element must not contain another, so inside an open link the anchor is a span. A field
    // numbered 7 gets the id "a7".
    Markup(OpenLink != kNoHandle ? "<span id=\"" + id + "\"></span>" : "<a id=\"" + id + "\"></a>");
}

// Works out the target first and opens the link only if there is one; otherwise OpenLink stays
// unset and the field's text is written plain. The caller makes sure that no other link is open.
void ParWalker::BeginLink(ObjectHandle handle, const TField &field)
{
    AnsiString href;
    if (field.Type == ftHyperlink) {
        WideString address;
        WideString bookmark;
        ParseHyperlinkCode(field.CodeText, address, bookmark, nullptr);
        if (address.empty() && !bookmark.empty()) {
            href = EpubFieldLink(Run, FindBookmark(Run.Doc, bookmark), false);
        } else {
            const WideString lower = platform::Utf8ToWide(
                QString::fromStdU16String(address).left(4).toLower().toStdString());
            if (lower == u"www.")
                address = u"http://" + address;
            else if (!address.starts_with(u"http") && address.find(u'@') == WideString::npos)
                address.clear();
            if (!address.empty()) {
                AppendLinkAnchor(address, bookmark);
                href = EpubAttr(address);
            }
        }
    } else if (field.Type == ftPageRef) {
        WideString bookmark;
        ParsePageRefCode(field.CodeText, nullptr, nullptr, bookmark);
        href = EpubFieldLink(Run, FindBookmark(Run.Doc, bookmark), false);
    } else {
        const ObjectHandle reference = FindReferencedNote(Run.Doc, field);
        const TField *ref = Run.Doc.Field(reference);
        if (ref) {
            href = EpubFieldLink(Run, NoteMarkOf(ref->Note), false);
            if (!href.empty() && (ref->NoteFlags & kNoteAutoNumbered)) {
                Flush();
                Markup("<a href=\"" + href + "\">");
                Pending += NoteMarkText(reference);
                Flush();
                // Both are set to this field: Suppressed drops its stored text, now replaced by
                // the number, and OpenLink makes EndField write the closing tag.
                OpenLink = handle;
                Suppressed = handle;
                return;
            }
        }
    }
    if (href.empty())
        return;
    Flush();
    Markup("<a href=\"" + href + "\">");
    OpenLink = handle;
}

// Looks one character inside the note for its mark, so that a link lands on the mark. Without a
// mark the note itself is the target; a note without a range gives no handle.
ObjectHandle ParWalker::NoteMarkOf(ObjectHandle noteText)
{
    TTextRange range;
    if (!GetFieldRange(Run.Doc, noteText, range))
        return kNoHandle;
    const ObjectHandle mark =
        FindFieldAt(Run.Doc, {range.Start.Par, range.Start.Offset + 1}, fkNoteMark);
    return mark != kNoHandle ? mark : noteText;
}

void ParWalker::BeginNoteReference(ObjectHandle handle, const TField &field)
{
    if (Collect) {
        if (field.NoteFlags & kNoteAutoNumbered) {
            const TField *note = Run.Doc.Field(field.Note);
            const bool endnote = note && note->Type == kEndnoteClass;
            // The next number is one more than the count of notes of the same kind already
            // numbered: after two footnotes and one endnote, a new footnote gets 3. Paragraphs
            // must therefore be collected in the order in which their notes are to be numbered.
            int32_t count = 0;
            for (const auto &[h, n] : Run.NoteNumbers) {
                const TField *other = Run.Doc.Field(h);
                const TField *otherNote = other ? Run.Doc.Field(other->Note) : nullptr;
                if ((otherNote && otherNote->Type == kEndnoteClass) == endnote)
                    ++count;
            }
            Run.NoteNumbers.emplace(handle, count + 1);
            // The number is sent through Flush while collecting too, so that its format is among
            // the collected records.
            Pending += NoteMarkText(handle);
            Flush();
            Suppressed = handle;
        }
        return;
    }
    // Links cannot nest, so inside an open link the reference leaves just its anchor and its own
    // text follows within that link.
    if (OpenLink != kNoHandle) {
        Anchor(handle);
        return;
    }
    Flush();
    Anchor(handle);
    const AnsiString href = EpubFieldLink(Run, NoteMarkOf(field.Note), false);
    Markup("<a href=\"" + href + "\">");
    if (field.NoteFlags & kNoteAutoNumbered) {
        Markup(Opening());
        Pending += NoteMarkText(handle);
        Flush();
        Markup(Closing() + "</a>");
        // The link is already closed at this point, so EndField only has to lift the suppression.
        Suppressed = handle;
    } else {
        Markup(Opening());
        OpenLink = handle;
        // The custom mark's text is still to come from Walk. Remembering the handle tells
        // CloseLink to add the closing brace when braces are in use.
        CustomMarks.push_back(handle);
    }
}

// The counterpart of BeginNoteReference: the Note member of a note leads back to its reference.
// The id sits on the link itself, so the same element is the reference's target and the way back.
void ParWalker::BeginNoteMark(ObjectHandle handle)
{
    if (!Run.Doc.IsNotePar(Par) || Collect)
        return;
    TTextPos pos{Par, 1};
    const ObjectHandle noteText = FindFieldAt(Run.Doc, pos, fkNote);
    const TField *note = Run.Doc.Field(noteText);
    if (!note || OpenLink != kNoHandle)
        return;
    const ObjectHandle reference = note->Note;
    const TField *ref = Run.Doc.Field(reference);
    Flush();
    const auto it = Run.FieldNumber.find(handle);
    AnsiString open = "<a";
    if (it != Run.FieldNumber.end())
        open += " id=\"a" + Num(it->second) + "\"";
    open += " href=\"" + EpubFieldLink(Run, reference, false) + "\">";
    Markup(open);
    Markup(Opening());
    if (ref && (ref->NoteFlags & kNoteAutoNumbered)) {
        Pending += NoteMarkText(reference);
        Flush();
        Markup(Closing() + "</a>");
        Suppressed = handle;
    } else {
        OpenLink = handle;
        CustomMarks.push_back(handle);
    }
}

void ParWalker::WriteNoteBackLink()
{
    const TField *note = Run.Doc.Field(NoteField);
    if (!note || OpenLink != kNoHandle)
        return;
    const ObjectHandle reference = note->Note;
    const TField *ref = Run.Doc.Field(reference);
    Flush();
    if (!Collect) {
        AnsiString open = "<a";
        if (const auto it = Run.FieldNumber.find(NoteField); it != Run.FieldNumber.end())
            open += " id=\"a" + Num(it->second) + "\"";
        open += " href=\"" + EpubFieldLink(Run, reference, false) + "\">" + Opening();
        Out += open;
    }
    if (ref)
        Pending += NoteMarkText(reference);
    Flush();
    Markup(Closing() + "</a>");
    // Cleared so that the note's id is not written a second time in this paragraph.
    NoteField = kNoHandle;
}

void ParWalker::BeginField(ObjectHandle handle, const TField &field)
{
    switch (field.Kind) {
    case fkCode:
        if (field.Type == ftSymbol) {
            // Stays set until the field's end, and AddText consults it for text in between.
            SymbolField = handle;
            ParseSymbolCode(field.CodeText, SymbolFont, IsRegisteredSymbolFont);
        } else if ((field.Type == ftHyperlink ||
                    ((field.Type == ftPageRef || field.Type == ftNoteRef) &&
                     IsHyperlinkedRef(field))) &&
                   OpenLink == kNoHandle && !Collect) {
            BeginLink(handle, field);
        }
        break;
    case fkBookmark:
        if (!(field.Flags & kBookmarkHidden)) {
            // Text before the bookmark must be out first, or the anchor would stand ahead of it.
            Flush();
            Anchor(handle);
        }
        break;
    case fkNoteReference:
        BeginNoteReference(handle, field);
        break;
    case fkNoteMark:
        BeginNoteMark(handle);
        break;
    case fkNote:
        NoteField = handle;
        break;
    default:
        break;
    }
}

void ParWalker::CloseLink()
{
    Flush();
    // Must be worked out while OpenLink still holds the handle.
    const bool custom =
        std::find(CustomMarks.begin(), CustomMarks.end(), OpenLink) != CustomMarks.end();
    Markup(custom ? Closing() + "</a>" : AnsiString("</a>"));
    OpenLink = kNoHandle;
}

void ParWalker::EndField(ObjectHandle handle, const TField &field)
{
    if (field.Kind == fkDropCap && handle == DropCap && InDropCap) {
        Flush();
        Markup("</span>");
        InDropCap = false;
        return;
    }
    // Comes before the OpenLink test because an automatically numbered note link sets both
    // handles. Its text is already flushed, so the tag alone is left to write.
    if (Suppressed == handle) {
        Suppressed = kNoHandle;
        if (OpenLink == handle) {
            Markup("</a>");
            OpenLink = kNoHandle;
        }
        return;
    }
    if (OpenLink == handle) {
        CloseLink();
        return;
    }
    if (field.Kind == fkCode && field.Type == ftSymbol && SymbolField == handle) {
        Flush();
        SymbolField = kNoHandle;
        SymbolFont.clear();
    }
}

void ParWalker::Special(uint8_t kind, bool nextIsBreak)
{
    if (Suppressed != kNoHandle)
        return;
    switch (kind) {
    case scLineBreak:
        Flush();
        Markup("<br/>");
        // An empty line between two breaks gets a no-break space to give it content.
        if (nextIsBreak)
            Markup(kNbsp);
        AtLineStart = true;
        break;
    case scTab:
        // Goes through AddText, so a tab at the start of a line becomes a no-break space and
        // elsewhere a plain one.
        AddText(u" ");
        break;
    case scNonBreakingSpace:
        Pending += char16_t(0x00A0);
        break;
    case scNonBreakingHyphen:
        Pending += char16_t(0x2011);
        break;
    case scColumnBreak:
    case scPageBreak:
        AtLineStart = true;
        break;
    case scNoteNumber:
        WriteNoteBackLink();
        break;
    default:
        break;
    }
}

// The items are gathered first because field codes and line breaks need to look ahead. The closing
// Flush writes the last text before the caller can change Format.
void ParWalker::Walk(const TPar &walked)
{
    std::vector<ParTextItem> items;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(walked.Text(), pos, item);)
        items.push_back(item);
    const TMemory &text = walked.Text();
    for (size_t k = 0; k < items.size(); ++k) {
        const ParTextItem &it = items[k];
        if (!it.IsCode) {
            // Bytes counts bytes and the text is UTF-16, so 10 bytes give 5 units, read two bytes
            // apart.
            WideString units(static_cast<size_t>(it.Bytes / 2), u' ');
            for (size_t u = 0; u < units.size(); ++u)
                units[u] = UnitAt(text.Data(), it.Pos + static_cast<int32_t>(2 * u));
            AddText(units);
        } else if (IsAttrCode(it.Code)) {
            if (InDropCap && it.Code == caRaise)
                continue;
            // A code that repeats the current value causes no flush, so the text is not split into
            // needless spans.
            if (static_cast<int32_t>(it.Value) != Format[it.Code]) {
                Flush();
                Format[it.Code] = static_cast<int32_t>(it.Value);
            }
        } else if (IsFieldCode(it.Code)) {
            // The formats right after a run of field codes apply first, so that the
            // markup a field writes has the format of its text.
            size_t after = k;
            while (after < items.size() && items[after].IsCode && IsFieldCode(items[after].Code))
                ++after;
            // Pending text still goes out in the old format. When the loop reaches these codes
            // itself, they match Format and change nothing.
            for (size_t j = after; j < items.size() && items[j].IsCode && IsAttrCode(items[j].Code);
                 ++j)
                if (static_cast<int32_t>(items[j].Value) != Format[items[j].Code] &&
                    !(InDropCap && items[j].Code == caRaise)) {
                    Flush();
                    Format[items[j].Code] = static_cast<int32_t>(items[j].Value);
                }
            const TField *field = Run.Doc.Field(it.Value);
            if (!field)
                continue;
            if (it.Code == icFieldBegin)
                BeginField(it.Value, *field);
            else
                EndField(it.Value, *field);
        } else if (it.Code == icSpecialChar) {
            bool nextIsBreak = false;
            // Skips format and field codes up to the next character code. Ordinary text, or the
            // end of the paragraph, leaves the flag false.
            for (size_t j = k + 1; j < items.size(); ++j) {
                if (!items[j].IsCode)
                    break;
                if (!IsCharCode(items[j].Code))
                    continue;
                const char16_t c = CodePlaceholder(items[j].Code, items[j].Value);
                nextIsBreak = c >= 2 && c <= 8;
                break;
            }
            Special(static_cast<uint8_t>(it.Value & 0xFF), nextIsBreak);
        } else if (it.Code == icObject) {
            TShape *shape = Run.Doc.Shape(it.Value);
            // Horizontal rules are left to the paragraph writer, which makes block elements of
            // them.
            if (!shape || Suppressed != kNoHandle || shape->IsHorizontalRule())
                continue;
            Flush();
            if (!Collect)
                Out += WriteEpubPicture(Run, *shape, Par, IsParInTable(Run.Doc, Par));
            AtLineStart = false;
        }
    }
    Flush();
}

void ParWalker::WriteLabel(TPar &par)
{
    TPar *label = par.HasListLabel() ? par.LabelPar() : nullptr;
    if (!label || label->Length() <= 1)
        return;
    Walk(*label);
    // The label's formats must not leak into the paragraph, whose codes are relative to the
    // defaults.
    SetDefaultCharAttrsWithFont(Format);
    AtLineStart = false;
}

void ParWalker::Finish()
{
    Flush();
    // The link closes before the drop cap's span, which was opened earlier, so the tags nest
    // properly.
    if (OpenLink != kNoHandle)
        CloseLink();
    if (InDropCap) {
        Markup("</span>");
        InDropCap = false;
    }
}

} // namespace epub_walk
