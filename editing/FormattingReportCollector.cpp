// Filling the formatting report: paragraph by paragraph, character runs between the
// attribute codes, paragraph fields and special characters each become ranges of the
// entry for their value; a range that continues an entry's last range lengthens it.
#include "editing/SimilarFormatting.h"

#include "document/FormattingReport.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "editing/fields/FieldEvaluation.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace {

using EntryKey =
    std::tuple<int32_t, int32_t, int32_t, int32_t>; // attribute, value, companion, style

// The en space, em space, four-per-em space, en dash and em dash, which stand in the text as plain
// Unicode characters and not as codes.
bool IsReportedUnit(char16_t unit)
{
    return unit == 0x2002 || unit == 0x2003 || unit == 0x2005 || unit == 0x2013 || unit == 0x2014;
}

// Relies on the order of the enumerators: a kind inserted between scColumnBreak and
// scNonBreakingHyphen would be reported too.
bool IsReportedSpecialKind(uint8_t kind)
{
    return (kind >= scColumnBreak && kind <= scNonBreakingHyphen) || kind == scOptionalHyphen;
}

// Fills a report that must be empty at the start, since index_ begins empty and holds positions in
// the report's entry lists. Entries may only be appended while it works; removing or reordering
// them would make index_ point at the wrong ones.
class ReportCollector
{
public:
    ReportCollector(TDoc &doc, TFormattingReport &report, const TRevealOptions &options)
        : doc_(doc), report_(report), options_(options),
          hasSelection_(!IsFragmentEmpty(&doc.Selection()))
    {
    }
    void Collect(const TCompoundFragment &fragment);

private:
    void ReportPar(int32_t par, int32_t start, int32_t end);
    void ReportParAttrs(int32_t par, const TTextRange &span);
    void ReportText(int32_t par, int32_t start, int32_t end);
    void ReportRun(int32_t par, int32_t from, int32_t to, int32_t start, int32_t end,
                   const TCharAttrs &attrs);
    void ExtendOverRowEnd(int32_t par);
    void Report(TRevealedKind kind, int32_t attribute, int32_t value, int32_t companion,
                const TTextRange &range);
    bool Continues(const TTextRange &last, const TTextRange &range) const;
    bool EndsItsPar(const TTextPos &pos) const;
    int32_t StyleOf(int32_t par) const;
    void ResolveStyle(int32_t style);
    void CollectTables(const TCompoundFragment &fragment);
    void CollectObjects(const TCompoundFragment &fragment);

    TDoc &doc_;
    TFormattingReport &report_;
    TRevealOptions options_;
    bool hasSelection_;
    // For each kind, the position in Records[kind].Entries of the entry with that key.
    std::map<EntryKey, size_t> index_[kRevealedKindCount];
    int32_t style_ = kNoRevealedValue; // the paragraph's style in the differences mode
    // The style that styleChars_ and stylePar_ now describe, so that successive paragraphs of one
    // style resolve it once.
    int32_t resolved_ = kNoRevealedValue;
    TCharAttrs styleChars_{};
    TParAttrs stylePar_{};
};

void ReportCollector::Collect(const TCompoundFragment &fragment)
{
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        for (int32_t par = range.Start.Par; par <= range.End.Par && par < doc_.ParagraphCount();
             ++par) {
            // The range's offsets limit just its first and last paragraph. A range from offset 5
            // of paragraph 3 to offset 2 of paragraph 5 gives 5 to the end, then all of paragraph
            // 4, then 0 to 2.
            const int32_t start = par == range.Start.Par ? range.Start.Offset : 0;
            const int32_t end =
                par == range.End.Par ? range.End.Offset : doc_.ParagraphAt(par)->Length();
            ReportPar(par, start, end);
        }
    }
    CollectTables(fragment);
    CollectObjects(fragment);
}

void ReportCollector::ReportPar(int32_t par, int32_t start, int32_t end)
{
    // A row end gets no entries of its own; it only lengthens ranges that reach the end of the
    // paragraph before it.
    if (IsRowEndPar(doc_, par)) {
        ExtendOverRowEnd(par);
        return;
    }
    if (IsParInMergedCell(doc_, par) || start >= end)
        return;
    if (options_.StyleDifferences) {
        // Must come before the two reports below, which subtract the resolved style and put style_
        // into their keys.
        style_ = StyleOf(par);
        ResolveStyle(style_);
    }
    ReportParAttrs(par, {{par, start}, {par, end}});
    ReportText(par, start, end);
}

void ReportCollector::ReportParAttrs(int32_t par, const TTextRange &span)
{
    TParAttrs attrs = doc_.ParagraphAt(par)->Attrs();
    if (options_.StyleDifferences)
        RemoveEqualParFields(attrs, stylePar_);
    // The first-line indent travels as the companion and is part of the key, so paragraphs with
    // equal left but different first-line indents get separate entries. Line spacing and its
    // multiple are paired in the same way.
    if (!IsParAttrUnset(attrs, pfLeftIndent))
        Report(rkParagraph, pfLeftIndent, GetParAttr(attrs, pfLeftIndent),
               GetParAttr(attrs, pfFirstIndent), span);
    if (!IsParAttrUnset(attrs, pfLineSpacing))
        Report(rkParagraph, pfLineSpacing, GetParAttr(attrs, pfLineSpacing),
               GetParAttr(attrs, pfLineMultiple), span);
    // Depends on the order of the fields: those from pfList to pfCollapsed are left out, and the
    // pairs above are reported by their own calls.
    for (int field = pfRightIndent; field < kParAttrsFieldCount; ++field)
        if ((field < pfList || field > pfCollapsed) && !IsParAttrUnset(attrs, field))
            Report(rkParagraph, field, GetParAttr(attrs, field), kNoRevealedValue, span);
}

// Walks the text from the paragraph start, so the format of each run is the one its
// codes give; only what lies between start and end is reported.
void ReportCollector::ReportText(int32_t par, int32_t start, int32_t end)
{
    const TMemory &text = doc_.ParagraphAt(par)->Text();
    TCharAttrs attrs;
    SetDefaultCharAttrs(attrs);
    // pos is the reading position in the stored bytes, while offset counts characters. Attribute
    // codes advance only pos; each two-byte unit and each character code adds one to offset.
    int32_t pos = 0, offset = 0, runStart = 0;
    ParTextItem item;
    auto special = [&](int32_t kind) {
        if (offset >= start && offset < end)
            Report(rkSpecial, kind, kind, kNoRevealedValue, {{par, offset}, {par, offset + 1}});
    };
    while (NextTextItem(text, pos, item) && offset < end) {
        if (!item.IsCode) {
            for (int32_t b = 0; b < item.Bytes; b += 2, ++offset) {
                char16_t unit;
                // Copied bytewise, because the text buffer need not be aligned for char16_t.
                std::memcpy(&unit, text.Data() + item.Pos + b, 2);
                if (IsReportedUnit(unit))
                    special(unit);
            }
        } else if (IsAttrCode(item.Code)) {
            // The run up to here is reported before the attribute changes. With two characters, a
            // bold code and a third character, 0 to 2 is reported without bold and 2 to 3 with it.
            // Several codes in a row give empty runs, which ReportRun drops.
            ReportRun(par, runStart, offset, start, end, attrs);
            attrs[item.Code] = static_cast<int32_t>(item.Value);
            runStart = offset;
        } else if (IsCharCode(item.Code)) {
            const uint8_t kind = static_cast<uint8_t>(item.Value & 0xFF);
            if (item.Code == icSectionBreak)
                special(kRevealedSectionBreak);
            else if (item.Code == icObject)
                special(doc_.IsHorizontalRule(static_cast<ObjectHandle>(item.Value))
                            ? kRevealedHorizontalRule
                            : kRevealedObject);
            else if (item.Code == icSpecialChar && IsReportedSpecialKind(kind))
                special(kind);
            // Every character code takes up one offset, whether it was reported or not; otherwise
            // all later ranges in the paragraph would be shifted.
            ++offset;
        }
    }
    // No code follows the last run, so it is reported here. offset may have passed end within a
    // long text item; ReportRun cuts it back.
    ReportRun(par, runStart, offset, start, end, attrs);
}

void ReportCollector::ReportRun(int32_t par, int32_t from, int32_t to, int32_t start, int32_t end,
                                const TCharAttrs &attrs)
{
    // A run from 2 to 9 with a reported part from 4 to 7 becomes 4 to 7; a run wholly outside ends
    // up empty and is dropped.
    from = std::max(from, start);
    to = std::min(to, end);
    if (from >= to)
        return;
    // With nothing selected, the document's SelectionCharFormat is shown in place of the run's own
    // format, unless the options ask for the actual one.
    TCharAttrs shown = hasSelection_ || options_.ActualFormat ? attrs : doc_.SelectionCharFormat;
    if (options_.StyleDifferences)
        RemoveEqualCharAttrs(shown, styleChars_);
    for (int attribute = 0; attribute < kCharAttrCount; ++attribute)
        if (attribute != caCharStyle && shown[attribute] != kUnsetCharAttr)
            Report(rkCharacter, attribute, shown[attribute], kNoRevealedValue,
                   {{par, from}, {par, to}});
}

// If paragraph 6 has length 4 and row end 7 has length 1, a range ending at 6:4 now ends at 7:1,
// so formatting that fills the last cell also takes in the row end. Special characters keep their
// one-character ranges. For paragraph 0 the position before has paragraph -1, which matches
// nothing.
void ReportCollector::ExtendOverRowEnd(int32_t par)
{
    const TTextPos before{par - 1, par > 0 ? doc_.ParagraphAt(par - 1)->Length() : 0};
    for (TRevealedKind kind : {rkCharacter, rkParagraph})
        for (TRevealedEntry &entry : report_.Records[kind].Entries) {
            TTextRange &last = *entry.Ranges->Active();
            if (PosEqual(last.End, before))
                last.End = {par, doc_.ParagraphAt(par)->Length()};
        }
}

void ReportCollector::Report(TRevealedKind kind, int32_t attribute, int32_t value,
                             int32_t companion, const TTextRange &range)
{
    // In the differences mode the same value under two paragraph styles makes two entries.
    // Language is the exception and shares one entry across styles.
    const bool perStyle =
        options_.StyleDifferences && !(kind == rkCharacter && attribute == caLanguage);
    const int32_t style = perStyle ? style_ : kNoRevealedValue;
    std::vector<TRevealedEntry> &entries = report_.Records[kind].Entries;
    // entries.size() is the position the new entry will get, so the push must follow at once. For
    // a key already present, try_emplace changes nothing and returns the stored position.
    auto [at, added] =
        index_[kind].try_emplace({attribute, value, companion, style}, entries.size());
    if (added) {
        entries.push_back({attribute, value, companion, style, FragmentFromRange(range)});
        return;
    }
    TCompoundFragment &ranges = *entries[at->second].Ranges;
    TTextRange &last = *ranges.Active();
    // Special characters are never joined, so two adjacent em dashes stay two ranges.
    if (kind != rkSpecial && Continues(last, range)) {
        // A range that ends inside the last one must not shorten it: after 0 to 8, a range from 3
        // to 6 leaves the end at 8.
        if (ComparePos(range.End, last.End) > 0)
            last.End = range.End;
        return;
    }
    ranges.InsertRange(ranges.Count(), range);
}

bool ReportCollector::EndsItsPar(const TTextPos &pos) const
{
    return pos.Offset >= doc_.ParagraphAt(pos.Par)->Length();
}

bool ReportCollector::Continues(const TTextRange &last, const TTextRange &range) const
{
    const int32_t from = last.End.Par, to = range.Start.Par;
    // Ranges never join across stories or, in the differences mode, across paragraph styles. A
    // language entry shared by two styles therefore still gets a separate range where the style
    // changes.
    if (doc_.StoryOfPar(from) != doc_.StoryOfPar(to) ||
        (options_.StyleDifferences && StyleOf(from) != StyleOf(to)))
        return false;
    // Touching or overlapping is enough within a paragraph: after an end at 5, a start at 5 joins
    // and a start at 6 does not.
    if (to == from)
        return range.Start.Offset <= last.End.Offset;
    if (range.Start.Offset != 0 || !EndsItsPar(last.End))
        return false;
    // Besides the next paragraph, the one after it counts if only a row end lies between: a range
    // ending with paragraph 4 continues in 6 when 5 is a row end. An earlier paragraph never
    // continues a range.
    return to == from + 1 || (to == from + 2 && IsRowEndPar(doc_, from + 1));
}

int32_t ReportCollector::StyleOf(int32_t par) const
{
    return GetParAttr(doc_.ParagraphAt(par)->Attrs(), pfStyle);
}

void ReportCollector::ResolveStyle(int32_t style)
{
    if (style == resolved_)
        return;
    resolved_ = style;
    // The defaults are set first, so a style number the document doesn't know leaves plain
    // defaults to compare with, not the values of the previous style.
    SetDefaultCharAttrs(styleChars_);
    SetDefaultParAttrs(stylePar_);
    if (const TStyle *resolvedStyle = doc_.StyleAt(style))
        ResolveStyleFormat(*resolvedStyle, &styleChars_, &stylePar_, 0);
    // A style without a font sets the default one, which is then no direct formatting.
    if (styleChars_[caFont] == kNoHandle)
        styleChars_[caFont] = DefaultFontHandle();
}

void ReportCollector::CollectTables(const TCompoundFragment &fragment)
{
    if (!HasTableRows(doc_))
        return;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        for (int32_t par = range.Start.Par; par <= range.End.Par && par < doc_.ParagraphCount();
             ++par) {
            if (!IsParInTable(doc_, par))
                continue;
            TTextRange table;
            GetTableRange(doc_, par, table);
            // A table already covered is not added again, as happens when two selected ranges lie
            // in the same table.
            if (!report_.Tables)
                report_.Tables = FragmentFromRange(table);
            else if (report_.Tables->IndexOfRangeContaining(table) < 0)
                report_.Tables->InsertRange(report_.Tables->Count(), table);
            // Jumps to the table's last paragraph, and the loop's increment then steps past it:
            // for a table from 10 to 25 met at 12, the next paragraph is 26. The maximum keeps the
            // loop from going backwards.
            par = std::max(par, table.End.Par);
        }
    }
}

// Only page references, note references and hyperlinks are checked. A hyperlink with an address is
// not counted as broken, because its bookmark then belongs to another target and can't be looked
// up in this document.
bool IsBrokenReference(TDoc &doc, const TField &field)
{
    if (field.Kind != fkCode ||
        (field.Type != ftPageRef && field.Type != ftNoteRef && field.Type != ftHyperlink))
        return false;
    WideString bookmark;
    if (field.Type == ftPageRef) {
        ParsePageRefCode(field.CodeText, nullptr, nullptr, bookmark);
    } else if (field.Type == ftNoteRef) {
        ParseNoteRefCode(field.CodeText, nullptr, nullptr, bookmark);
    } else {
        WideString address;
        ParseHyperlinkCode(field.CodeText, address, bookmark, nullptr);
        if (!address.empty())
            return false;
    }
    return FindBookmark(doc, bookmark) == kNoHandle;
}

void ReportCollector::CollectObjects(const TCompoundFragment &fragment)
{
    // Takes the fragment's first range, so the fragment must have at least one. The broken
    // references below are picked from the list filled here.
    CollectFieldsOfRanges(doc_, &fragment, *fragment.GetRange(0), kAnyFieldKind, kAnyFieldType,
                          report_.Fields);
    for (ObjectHandle handle : report_.Fields)
        if (const TField *field = doc_.Field(handle); field && IsBrokenReference(doc_, *field))
            report_.BrokenReferences.push_back(handle);
    // Handles start at 1, and those without a shape are skipped, as are shapes without an anchor
    // paragraph. The shapes are listed in handle order, not in text order.
    for (ObjectHandle handle = 1; handle <= doc_.ShapeHandleCount(); ++handle) {
        const TShape *shape = doc_.Shape(handle);
        if (shape && shape->AnchorPar &&
            IsPosInFragment({shape->AnchorPar->GetIndex(), shape->AnchorOffset}, fragment))
            report_.Shapes.push_back(handle);
    }
}

} // namespace

void CollectSimilarlyFormatted(TDoc &doc, const TCompoundFragment &fragment,
                               const TRevealOptions &options)
{
    TFormattingReport &report = FormattingReportOf(doc);
    // Only the fragment is compared. After a change of the text or the options with the same
    // fragment, ForgetReportedFragment has to be called first, or the earlier report stays.
    if (report.LastFragment && FragmentsEqual(*report.LastFragment, fragment))
        return;
    report.Clear();
    ReportCollector(doc, report, options).Collect(fragment);
    if (report.LastFragment)
        report.LastFragment->Assign(fragment);
    else
        report.LastFragment = CloneFragment(fragment);
}

// The entries themselves stay in the report until the next collection clears them.
void ForgetReportedFragment(TDoc &doc)
{
    TFormattingReport &report = FormattingReportOf(doc);
    if (report.LastFragment)
        ReleaseFragment(std::move(report.LastFragment));
}
