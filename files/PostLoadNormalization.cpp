/*
 * Brings a freshly read document into a uniform state. RunPostLoadSteps is the driver: it settles
 * bookmarks, removes queued fields, then normalizes styles with their paragraphs, lists, pictures,
 * note marks and shapes, and does the tables near the end. The steps work on context.Doc in place
 * and pass results on through it, so their order matters. Styles and paragraphs are addressed by
 * index; code that moves a style must renumber its users, and code that inserts a paragraph must
 * read the story's bounds again.
 */
#include "files/PostLoadNormalization.h"
#include "document/BorderLineType.h"
#include "document/StyleListRefusal.h"
#include "files/ShapeNormalization.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyleManager.h"
#include "document/tables/TableGeometry.h"
#include "files/LegacyNumbering.h"
#include "files/LinkedPictures.h"
#include "files/LoadStateFlags.h"
#include "files/NoteReferenceStyles.h"
#include "files/ParCodeWalk.h"
#include "files/PrivateBookmarks.h"
#include "files/SaveStateFlags.h"
#include "files/TLoadContext.h"
#include "files/TableRowNormalization.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kUnsetBorderType = INT32_MIN;
constexpr int32_t kMinBorderWidth = 5;
constexpr int32_t kRaisedBorderWidth = 10;
constexpr int32_t kMaxBorderWidth = 120;

// The indexes held in Base, Next and the paragraphs are renumbered along with the move; one left
// out would point at another style. The copies go into a separate list because the old order is
// still being read.
void MoveNormalToFront(TDoc &doc, int32_t normal)
{
    TStyleList &styles = doc.Styles();
    TStyleList reordered;
    reordered.AddStyle(std::make_unique<TStyle>(&reordered, styles[normal]));
    for (int32_t i = 0; i < styles.Count(); ++i)
        if (i != normal)
            reordered.AddStyle(std::make_unique<TStyle>(&reordered, styles[i]));
    for (int32_t i = 0; i < reordered.Count(); ++i) {
        reordered[i].Base = MoveNormalStyleIndex(reordered[i].Base, normal);
        reordered[i].Next = MoveNormalStyleIndex(reordered[i].Next, normal);
    }
    styles.Assign(reordered);
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TParAttrs &attrs = doc.ParagraphAt(i)->Attrs();
        attrs.Style = static_cast<int16_t>(MoveNormalStyleIndex(attrs.Style, normal));
    }
}

// Every style keeps only what differs from its base's effective formats.
void ReduceStyleSheet(TStyleList &styles)
{
    // The effective formats of all styles are worked out before the first is reduced, because
    // resolving a style needs its bases complete and the second loop strips them.
    std::vector<TCharAttrs> chars(styles.Count());
    std::vector<TParAttrs> pars(styles.Count());
    for (int32_t i = 0; i < styles.Count(); ++i)
        ResolveStyleFormat(styles[i], &chars[i], &pars[i], rsKeepLanguage);
    for (int32_t i = 0; i < styles.Count(); ++i) {
        TStyle &style = styles[i];
        const bool based = style.Base >= 0 && style.Base < styles.Count();
        TParAttrs reference = based ? pars[style.Base] : DefaultParAttrs();
        // Style and list fields are cleared in the reference, so a style keeps its own list values
        // even where its base has the same.
        for (int n : {pfStyle, pfList, pfListLevel})
            ClearParAttr(reference, n);
        RemoveEqualCharAttrs(style.CharAttrs, based ? chars[style.Base] : DefaultCharAttrs());
        RemoveEqualParFields(style.ParAttrs, reference);
    }
}

void NormalizeStyleFields(TStyle &style)
{
    TParAttrs &attrs = style.ParAttrs;
    style.CharAttrs[caLanguage] = kUnsetCharAttr;
    // Levels count from 0: the style two after bsHeading1 gets 2.
    if (style.IsHeading())
        attrs.OutlineLevel = static_cast<int8_t>(style.BuiltInId - bsHeading1);
    // An unset list becomes 0, meaning none, before the level is judged. With a list, a level out
    // of range becomes 0; without one, the level is unset.
    if (attrs.List == kUnsetParAttr)
        attrs.List = 0;
    if (attrs.List != 0 && (attrs.ListLevel < 0 || attrs.ListLevel >= kListLevelCount))
        attrs.ListLevel = 0;
    else if (attrs.List == 0)
        attrs.ListLevel = kUnsetParByte;
}

// A row-end paragraph holds nothing but its row-end code, in the fixed row-end format.
void NormalizeRowEndParagraph(TPar &par)
{
    // The style is the one attribute that survives the replacement of the format. Leading
    // attribute codes are then deleted until something else stands first.
    const int16_t style = par.Attrs().Style;
    par.Attrs() = TableCellParAttrs();
    par.Attrs().Style = style;
    TMemory &text = par.MutableText();
    while (IsCodeAt(text, 0) && IsAttrCode(CodeAt(text, 0)))
        text.Delete(0, kInlineCodeSize);
}

void NormalizeParagraph(TDoc &doc, TPar &par)
{
    TParAttrs &attrs = par.Attrs();
    if (attrs.Style >= 0 && attrs.Style < doc.Styles().Count()) {
        const TStyle &style = doc.Styles()[attrs.Style];
        if (!style.HasList() && RefusesStyleList(attrs))
            attrs.ListLevel = kUnsetParByte; // nothing to refuse
        else if (style.HasList() && !RefusesStyleList(attrs)) {
            attrs.List = style.ParAttrs.List;
            attrs.ListLevel = style.ParAttrs.ListLevel;
        }
        if (style.IsHeading())
            attrs.OutlineLevel = style.ParAttrs.OutlineLevel;
    }
    if (par.Length() == 1 && par.LastChar() == kRowEndChar)
        NormalizeRowEndParagraph(par);
}

ObjectHandle RowOfParagraph(const TPar &par)
{
    ObjectHandle row = kNoHandle;
    ForEachInlineCode(par, [&](uint8_t code, uint32_t value, int32_t) {
        if (code == icRowEnd)
            row = static_cast<ObjectHandle>(value);
    });
    return row;
}

// Character positions in bytes [from, to) of a paragraph's text.
int32_t CountPositions(const TMemory &text, int32_t from, int32_t to)
{
    // A plain character takes two bytes and one position; an inline code takes kInlineCodeSize
    // bytes, and a position just when it is a character code. Two letters with an attribute code
    // between them give 2.
    int32_t n = 0;
    for (int32_t pos = from; pos + 1 < to;) {
        const bool code = IsCodeAt(text, pos);
        n += !code || IsCharCode(CodeAt(text, pos)) ? 1 : 0;
        pos += code ? kInlineCodeSize : 2;
    }
    return n;
}

// The byte offset just after the paragraph's row-end code; -1 when it has none.
int32_t ByteAfterRowEnd(const TMemory &text)
{
    for (int32_t pos = 0; pos + 1 < text.Size();) {
        if (!IsCodeAt(text, pos)) {
            pos += 2;
            continue;
        }
        if (CodeAt(text, pos) == icRowEnd)
            return pos + kInlineCodeSize;
        pos += kInlineCodeSize;
    }
    return -1;
}

bool NoteOrHeaderFieldEndAt(const TDoc &doc, const TMemory &text, int32_t pos)
{
    if (pos + 1 >= text.Size() || !IsCodeAt(text, pos) || CodeAt(text, pos) != icFieldEnd)
        return false;
    const TField *field = doc.Field(static_cast<ObjectHandle>(CodeValueAt(text, pos)));
    return field && (field->Kind == fkNote || field->Kind == fkHeaderFooter);
}

// A paragraph after the row for what the row-end paragraph must not hold: the end of the
// note or header it stands in, or the end of its story. True when one was inserted.
bool SplitAfterRowEnd(TDoc &doc, int32_t i, int32_t after)
{
    TPar &par = *doc.ParagraphAt(i);
    TMemory &text = par.MutableText();
    const TStoryPart story = doc.StoryOfPar(i);
    const bool fieldEnd = NoteOrHeaderFieldEndAt(doc, text, after);
    // With no such field end behind the row and another paragraph following in the story, nothing
    // needs to be split off.
    if (!fieldEnd && i != doc.StoryLastPar(story))
        return false;
    std::unique_ptr<TPar> next = NewPar(doc);
    next->Attrs() = par.Attrs();
    next->Attrs().InTable = 0;
    TCharAttrs chars;
    // The new paragraph opens with the character format in effect at the old one's end, written as
    // codes for the attributes that are set and differ from the defaults.
    par.GetCharFormatAt(std::max(par.Length() - 1, 0), chars);
    const TCharAttrs &defaults = DefaultCharAttrs();
    for (int n = 0; n < kCharAttrCount; ++n)
        if (chars[n] != kUnsetCharAttr && chars[n] != defaults[n])
            next->AppendCode(static_cast<uint8_t>(n), static_cast<uint32_t>(chars[n]));
    if (fieldEnd) {
        // The tail is counted and copied before SetSize cuts it off. Sizes are in bytes while
        // Length is in positions, so both paragraphs' lengths are set by hand, one losing what the
        // other gains.
        const int32_t moved = CountPositions(text, after, text.Size());
        next->MutableText().Append(text.Data() + after, text.Size() - after);
        next->SetLength(next->Length() + moved);
        text.SetSize(after);
        par.SetLength(par.Length() - moved);
    }
    next->AppendCode(icSpecialChar, scParMark);
    doc.InsertParagraph(i + 1, story, std::move(next));
    doc.SetStateFlag(sfFieldPositionsStale, true);
    return true;
}

// Keeps the row-end paragraph's own row-end code and nothing else.
void ReduceToRowEnd(TPar &par, int32_t after)
{
    if (par.Length() <= 1)
        return;
    TMemory &text = par.MutableText();
    // The handle is read before the text is cleared. The offset after is still good here, since
    // the split cuts nothing before it.
    const uint32_t row = CodeValueAt(text, after - kInlineCodeSize);
    text.Clear();
    par.SetLength(0);
    par.AppendCode(icRowEnd, row);
}

} // namespace

bool CompleteRowEndParagraph(TDoc &doc, int32_t i)
{
    TPar &par = *doc.ParagraphAt(i);
    const int32_t after = ByteAfterRowEnd(par.Text());
    if (after < 0)
        return false;
    const bool inserted = SplitAfterRowEnd(doc, i, after);
    ReduceToRowEnd(*doc.ParagraphAt(i), after);
    return inserted;
}

namespace {

// One run of in-table paragraphs from first: in complete documents paragraphs after its
// last row end leave the table and each row-end paragraph is completed; returns the
// index after the run.
int32_t NormalizeTable(TDoc &doc, int32_t first, int32_t storyEnd)
{
    const bool complete = doc.StateFlag(sfCompleteLastPar);
    std::vector<TTableRow *> rows;
    int32_t last = first;
    int32_t lastRowEnd = first - 1;
    // A paragraph inserted after a row end has InTable 0 and so ends the run. With a run of 4 to
    // 6, a row end at 6 and storyEnd 7, the new one lands at 7, storyEnd becomes 8 and the loop
    // stops with last at 7.
    for (; last < storyEnd && doc.ParagraphAt(last)->Attrs().InTable == 1; ++last) {
        const ObjectHandle row = RowOfParagraph(*doc.ParagraphAt(last));
        if (row == kNoHandle || doc.TableRow(row) == nullptr)
            continue;
        rows.push_back(doc.TableRow(row));
        lastRowEnd = last;
        if (complete && CompleteRowEndParagraph(doc, last))
            ++storyEnd;
    }
    // Text behind the last row end belongs to no row. When the run has no known row at all,
    // lastRowEnd is first - 1 and the whole run leaves the table.
    if (complete)
        for (int32_t i = lastRowEnd + 1; i < last; ++i)
            doc.ParagraphAt(i)->Attrs().InTable = 0;
    NormalizeTableRows(rows);
    return last;
}

} // namespace

// With normal at 3, index 3 becomes 0, indexes 0 to 2 become 1 to 3, and 4 and up stay. Negative
// values, which name no style, stay too.
int32_t MoveNormalStyleIndex(int32_t index, int32_t normal)
{
    if (index == normal)
        return 0;
    return index >= 0 && index < normal ? index + 1 : index;
}

void NormalizeStyles(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    const int32_t normal = doc.Styles().FindBuiltIn(bsNormal);
    if (normal > 0)
        MoveNormalToFront(doc, normal);
    if (!context.StyleSheetReduced)
        ReduceStyleSheet(doc.Styles());
    // Comes after the reduction, which could otherwise strip a heading's outline level that equals
    // its base's, and before the paragraphs, which copy list and outline values from the styles.
    for (int32_t i = 0; i < doc.Styles().Count(); ++i)
        NormalizeStyleFields(doc.Styles()[i]);
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        NormalizeParagraph(doc, *doc.ParagraphAt(i));
}

void ClearUnsetLevelIndents(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    for (ObjectHandle handle = 1; handle <= doc.ListHandleCount(); ++handle) {
        TAutoList *list = doc.List(handle);
        for (int32_t level = 0; list && level < kListLevelCount; ++level) {
            TParAttrs &format = list->Levels[level].ParFormat;
            if (format.FirstIndent == kUnsetParWord)
                format.FirstIndent = 0;
            if (format.LeftIndent == kUnsetParWord)
                format.LeftIndent = 0;
        }
    }
}

void NormalizeTables(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    for (int story = spMain; story < kStoryPartCount; ++story) {
        const auto part = static_cast<TStoryPart>(story);
        if (doc.StoryCount(part) == 0)
            continue;
        for (int32_t i = doc.StoryFirstPar(part); i <= doc.StoryLastPar(part);) {
            // Read anew on each round, because completing a row end can add a paragraph to the
            // story.
            const int32_t end = doc.StoryLastPar(part) + 1;
            i = doc.ParagraphAt(i)->Attrs().InTable == 1 ? NormalizeTable(doc, i, end) : i + 1;
        }
    }
}

void NormalizeCellBorderLine(TBorderLine &line, const TBorderLine *defaultLine)
{
    // Two values mean unset: the Blank type and the INT32_MIN marker.
    auto isUnset = [](const TBorderLine &l) {
        return TBorderLineType(l.Type) == TBorderLineType::Blank || l.Type == kUnsetBorderType;
    };
    if (isUnset(line) && defaultLine)
        line = *defaultLine;
    if (isUnset(line)) {
        line.Type = BorderTypeNumber(TBorderLineType::None);
        line.Width = 0;
    } else if (TBorderLineType(line.Type) != TBorderLineType::None) {
        // Every type other than None becomes Single here. Width 4 becomes 10, 5 stays and 200
        // becomes 120; a line already None keeps its width.
        line.Type = BorderTypeNumber(TBorderLineType::Single);
        line.Width = line.Width < kMinBorderWidth ? kRaisedBorderWidth
                                                  : std::min(line.Width, kMaxBorderWidth);
    }
}

void RunPostLoadSteps(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    ApplyPictureBulletsBookmark(context);
    // Tested before SetFormat below can change the format, so the test sees the one the reader
    // left.
    if (doc.Format() == dfDoc)
        ApplyPrivateBookmarks(context);
    FixBookmarkNames(doc, doc.ReservedBookmarkNames);
    // Last queued, first removed: NormalizeFieldCode queues a field as it begins, so a field
    // nested in another goes before the one around it.
    for (auto it = context.FieldsToRemove.rbegin(); it != context.FieldsToRemove.rend(); ++it)
        RemoveLoadedField(doc, *it);
    NormalizeStyles(context);
    ConvertLegacyNumbering(context);
    ClearUnsetLevelIndents(context);
    LoadLinkedPictures(context);
    ApplyNoteReferenceStyles(context);
    NormalizeShapes(doc);
    // A reopened safe copy takes back its recorded format; INT32_MIN stands for none recorded.
    if (doc.StateFlag(sfReopenedSafeCopy) && context.RecordedFormat != INT32_MIN)
        doc.SetFormat(context.RecordedFormat);
    // Files name built-in styles ("heading 1") rather than number them; headings, the
    // table of contents and browsing know a style by its built-in id.
    StyleManager().BindBuiltInStyles(doc.Styles());
    if (doc.StateFlag(sfHoldsTables))
        NormalizeTables(context);
    // The labels are made when they are first needed: painting, saving or reading them.
    doc.SetStateFlag(sfListLabelsStale, doc.ListHandleCount() > 0);
}
