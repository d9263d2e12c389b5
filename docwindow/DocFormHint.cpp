/*
 * Chooses the hint for a mouse position from a hit test and the window's facts; showing it and
 * asking again are left to the caller. HintFor looks for a clickable link first, then a note
 * reference, and for the gap between pages only when the mouse is not over text of an active
 * layer. The text comes from a field's code or from the document at a bookmark or note. An empty
 * optional leaves the request unanswered, while an answer with Show false or with empty text means
 * that no hint is wanted.
 */
#include "docwindow/DocFormHint.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/FieldResults.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/SelectionQueries.h"
#include "document/words/WordUnits.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/LinkClick.h"

#include <algorithm>

namespace {

// Paragraphs of a note's text after its first that the hint shows.
constexpr int32_t kNoteHintMoreParagraphs = 16;
// The same break stands in kCtrlClickHint; the window turns it into a line feed before it shows
// the text.
constexpr char16_t kHintLineBreak = u'\r';

const WideString kCtrlClickHint = u"%s\r\rUse Ctrl+Click to follow hyperlink";
const WideString kHideWhiteSpaceHint = u"Double-click to hide white space";
const WideString kShowWhiteSpaceHint = u"Double-click to show white space";

// Strips plain spaces only. Text made of nothing but spaces comes back empty, which the callers'
// tests for empty text rely on.
WideString Trimmed(const WideString &text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == WideString::npos)
        return {};
    // Both ends are inclusive, hence the + 1: in "  ab " the first is 2 and the last 3, which
    // gives two characters.
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// The paragraph text of par from offset to end, without its paragraph mark.
WideString ParagraphText(TDoc &doc, int32_t par, int32_t from, int32_t to)
{
    const TTextRange range{{par, from, 0, 0}, {par, to, 0, 0}};
    return WordUnits(doc, nullptr).GetText(range, rtPlain);
}

// The paragraph mark is the last character that Length() counts, so this is its offset and the end
// of the visible text.
int32_t TextEnd(TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Length() - 1;
}

// The sentence at the bookmark's start, to its paragraph's end when that is near, with
// the paragraph's list label in front of a sentence that opens it; "#" and the name when
// the bookmark is missing or shows nothing.
WideString BookmarkHint(TDoc &doc, const WideString &name)
{
    WideString missing = u"#" + name;
    const ObjectHandle bookmark = FindBookmark(doc, name);
    TTextRange range;
    if (bookmark == kNoHandle || !GetFieldRange(doc, bookmark, range))
        return missing;
    TTextRange sentence = WordUnits(doc, nullptr).GetSentenceAt(range.Start);
    const int32_t par = sentence.Start.Par;
    // A sentence that ends in another paragraph is cut at the end of its own, because
    // ParagraphText reads a single paragraph.
    int32_t end = sentence.End.Par == par ? sentence.End.Offset : TextEnd(doc, par);
    // With a limit of 128, a sentence starting at 40 in a paragraph whose text ends at 150 has 110
    // characters left, so the whole rest is shown even if the sentence ends at 60.
    if (TextEnd(doc, par) - sentence.Start.Offset <= int32_t(kLinkHintLength))
        end = TextEnd(doc, par);
    WideString text = ParagraphText(doc, par, sentence.Start.Offset, end);
    if (sentence.Start.Offset == 0)
        text = doc.ParagraphAt(par)->GetListLabelText() + text;
    // Trimming comes before the cut so that leading spaces do not use up the allowed length.
    text = Trimmed(text).substr(0, kLinkHintLength);
    return text.empty() ? missing : text;
}

// The link's own tooltip wins over everything else. A link with only a bookmark shows the document
// text there; one with both parts shows the address with the bookmark appended.
WideString HyperlinkHint(TDoc &doc, const TField &link)
{
    WideString address, bookmark, tooltip;
    ParseHyperlinkCode(link.CodeText, address, bookmark, &tooltip);
    if (!tooltip.empty())
        return tooltip;
    if (bookmark.empty())
        return address;
    if (address.empty())
        return BookmarkHint(doc, bookmark);
    AppendLinkAnchor(address, bookmark);
    return address;
}

std::optional<HintAnswer> LinkHint(TDoc &doc, ObjectHandle handle, const HintFacts &facts)
{
    // While something is selected the answer goes out with empty text, which makes the window hide
    // its tip.
    HintAnswer answer{true, {}, kLinkHintReshowDelay, handle};
    if (HasSelection(doc))
        return answer;
    const TField &link = *doc.Field(handle);
    if (link.Type == ftHyperlink) {
        answer.Text = HyperlinkHint(doc, link);
    } else {
        WideString bookmark;
        ParsePageRefCode(link.CodeText, nullptr, nullptr, bookmark);
        answer.Text = BookmarkHint(doc, bookmark);
    }
    // Empty text is not wrapped; otherwise the Ctrl+Click line would appear with nothing above it.
    if (facts.ctrlFollowsLinks && !answer.Text.empty()) {
        WideString text = kCtrlClickHint;
        // The marker is replaced as plain text, not through a formatter, so percent signs in an
        // address stay as they are.
        answer.Text = text.replace(text.find(u"%s"), 2, answer.Text);
    }
    return answer;
}

// The note text field of the note reference under pos (a reference mark, or a note
// reference code made a hyperlink); kNoHandle when none.
ObjectHandle NoteUnder(TDoc &doc, const TTextPos &pos)
{
    ObjectHandle reference = FindFieldAt(doc, pos, fkNoteReference);
    if (reference == kNoHandle) {
        const ObjectHandle code = FindFieldOfType(doc, pos, ftNoteRef);
        if (code != kNoHandle && IsHyperlinkedRef(*doc.Field(code)))
            reference = FindReferencedNote(doc, *doc.Field(code));
    }
    const TField *field = reference != kNoHandle ? doc.Field(reference) : nullptr;
    return field ? field->Note : kNoHandle;
}

// The note's first paragraphs, one line each, cut at the hint's length.
WideString NoteHint(TDoc &doc, ObjectHandle note)
{
    TTextRange range;
    if (!GetFieldRange(doc, note, range))
        return {};
    WideString text;
    // The first paragraph and up to 16 more: a note spanning paragraphs 5 to 40 is read up to 21.
    const int32_t last = std::min(range.End.Par, range.Start.Par + kNoteHintMoreParagraphs);
    for (int32_t par = range.Start.Par; par <= last; ++par) {
        if (par > range.Start.Par)
            text += kHintLineBreak;
        // Only the first paragraph starts at the range's offset; the later ones are read from
        // their beginning.
        text += ParagraphText(doc, par, par == range.Start.Par ? range.Start.Offset : 0,
                              TextEnd(doc, par));
    }
    text = Trimmed(text);
    if (text.size() > kNoteHintLength)
        text = text.substr(0, kNoteHintLength) + u"...";
    return text;
}

} // namespace

std::optional<HintAnswer> HintFor(TDoc &doc, const THitTestInfo &info, const HintFacts &facts)
{
    // Not the same as HintAnswer{}, which makes the window hide a tip that is showing.
    if (facts.quiet)
        return std::nullopt;
    const TTextPos &pos = info.CharPos;
    if (info.CaretPos.Par != kNoHitPosition && !doc.IsParInInactiveLayer(info.CaretPos.Par)) {
        const ObjectHandle link = ClickableLinkAt(doc, pos);
        // A clickable note reference is passed over here so that NoteUnder can show the note's
        // text instead of a link hint.
        if (link != kNoHandle && doc.Field(link)->Type != ftNoteRef)
            return LinkHint(doc, link, facts);
        const ObjectHandle note = NoteUnder(doc, pos);
        if (note != kNoHandle) {
            WideString text = NoteHint(doc, note);
            if (!text.empty())
                return HintAnswer{true, std::move(text), kLinkHintReshowDelay, note};
        }
        // Over active text the search ends here, so the page gap hint cannot appear there.
        return HintAnswer{};
    }
    if (!info.Box && info.InPageGap)
        return HintAnswer{true, facts.whiteSpaceHidden ? kShowWhiteSpaceHint : kHideWhiteSpaceHint,
                          kPageGapHintReshowDelay, kNoHandle};
    return HintAnswer{};
}
