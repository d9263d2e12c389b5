/*
 * Looks up the two note reference styles by name, ignoring case, copies their character attributes
 * into the document and puts style codes around the automatic numbers in the note texts. A style
 * found in neither list leaves its format and its numbers alone.
 */
#include "files/NoteReferenceStyles.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "files/TLoadContext.h"
#include "platform/StringCompare.h"

namespace {

constexpr int32_t kNoCharStyle = -1;

const TStyle *FindNamedStyle(const TStyleList &styles, std::u16string_view name)
{
    for (int32_t i = 0; i < styles.Count(); ++i)
        if (platform::EqualIgnoreCase(styles[i].Name, name))
            return &styles[i];
    return nullptr;
}

// The file's character styles first, then the paragraph styles it gave the document.
const TStyle *FindFileStyle(TLoadContext &context, std::u16string_view name)
{
    const TStyle *style = FindNamedStyle(context.FileStyles, name);
    return style ? style : FindNamedStyle(context.Doc.Styles(), name);
}

// Every automatic note number of the story's paragraphs is wrapped in the style.
void WrapNoteNumbers(TDoc &doc, TStoryPart story, int32_t style)
{
    const int32_t first = doc.StoryFirstPar(story);
    for (int32_t i = first; i < first + doc.StoryCount(story); ++i) {
        TMemory &text = doc.ParagraphAt(i)->MutableText();
        ParTextItem item;
        for (int32_t pos = 0; NextTextItem(text, pos, item);) {
            // The low byte of the value alone tells the kind of special character.
            if (!item.IsCode || item.Code != icSpecialChar || (item.Value & 0xFF) != scNoteNumber)
                continue;
            // NextTextItem has already moved pos past the number, so the closing code goes there.
            // It is inserted before the opening one, because an insertion at item.Pos would make
            // pos stale. With codes of K bytes and a number at 10, pos goes from 10 + K to 10 +
            // 3K, and the number is not met again.
            InsertInlineCode(text, pos, caCharStyle, static_cast<uint32_t>(kNoCharStyle));
            InsertInlineCode(text, item.Pos, caCharStyle, static_cast<uint32_t>(style));
            pos += 2 * kInlineCodeSize;
        }
    }
}

} // namespace

void ApplyNoteReferenceStyles(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    const TStyle *footnote = FindFileStyle(context, u"Footnote Reference");
    const TStyle *endnote = FindFileStyle(context, u"Endnote Reference");
    if (footnote)
        doc.FootnoteReferenceFormat = footnote->CharAttrs;
    if (endnote)
        doc.EndnoteReferenceFormat = endnote->CharAttrs;
    if (footnote)
        WrapNoteNumbers(doc, spFootnotes, footnote->FileStyleNumber);
    if (endnote)
        WrapNoteNumbers(doc, spEndnotes, endnote->FileStyleNumber);
}
