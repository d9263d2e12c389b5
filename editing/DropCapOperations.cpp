/*
 * Sets, rebuilds and removes drop caps. A drop cap is a field around the first letters of a
 * paragraph, holding a record of its settings, together with a character format that gives those
 * letters their size and raise. ApplyDropCap picks the paragraphs and DropCapOnParagraph does one
 * of them: it takes off a cap already there, measures the text beside it, finds the size and puts
 * on field and format. SuspendDropCap and RestoreDropCap work as a pair around an edit, the value
 * returned by the first carrying the cap to the second.
 */
#include "editing/DropCapOperations.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/DropCapSizing.h"
#include "editing/fields/FieldOperations.h"
#include "foundation/fonts/TFontManager.h"

#include <algorithm>

namespace {

constexpr uint32_t kLastBlankCode = 0x20; // a paragraph starting with this or below gets none

// The format of the paragraph's first character, a drop cap's letter or not.
TCharAttrs StartFormat(TDoc &doc, int32_t par)
{
    TCharAttrs format;
    doc.ParagraphAt(par)->GetCharFormatAt(1, format);
    return format;
}

bool MayHoldDropCap(TDoc &doc, int32_t par)
{
    // CheckDropCap removes caps that break either of these two conditions.
    return doc.StoryOfPar(par) == spMain && !IsParInTable(doc, par);
}

ObjectHandle NewDropCapField(TDoc &doc, const DropCapRecord &record, int32_t par, int32_t end)
{
    auto field = NewTypedField(fkDropCap);
    field->Block = DropCapRecordBlock(record);
    const ObjectHandle handle = doc.AddField(std::move(field));
    PutFieldAround(doc, handle, {{par, 0}, {par, end}});
    return handle;
}

WideString LettersOf(TDoc &doc, int32_t par, int32_t n)
{
    WideString letters;
    const TPar &p = *doc.ParagraphAt(par);
    for (int32_t i = 0; i < n; ++i)
        letters += p.CharAt(i);
    return letters;
}

// An unset setting keeps what the record holds. VerticalOffset is left out because
// DropCapOnParagraph computes it afresh.
void MergeSettings(DropCapRecord &record, const DropCapRecord &settings)
{
    if (settings.Position != kDropCapUnsetByte)
        record.Position = settings.Position;
    if (settings.Lines != kDropCapUnsetByte)
        record.Lines = settings.Lines;
    if (settings.Distance != kDropCapUnsetDistance)
        record.Distance = settings.Distance;
}

void ParagraphsOf(TDoc &doc, const std::vector<ObjectHandle> *fields, std::vector<int32_t> &out)
{
    if (fields) {
        for (ObjectHandle field : *fields) {
            TTextRange range;
            if (GetFieldRange(doc, field, range))
                out.push_back(range.Start.Par);
        }
    }
    // Fields without a range are passed over; if none is left, the selection decides, with the
    // first paragraph of each of its ranges.
    if (!out.empty())
        return;
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection)) {
        out.push_back(doc.Caret.Par);
        return;
    }
    for (int32_t i = 0; i < selection.Count(); ++i)
        out.push_back(selection.GetRange(i)->Start.Par);
}

} // namespace

std::vector<ObjectHandle> SelDropCaps(TDoc &doc)
{
    std::vector<ObjectHandle> found;
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection)) {
        if (ObjectHandle field = doc.DropCapOfPar(doc.Caret.Par))
            found.push_back(field);
        return found;
    }
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        for (int32_t par = range.Start.Par; par <= range.End.Par; ++par) {
            const ObjectHandle field = doc.DropCapOfPar(par);
            if (field && std::find(found.begin(), found.end(), field) == found.end())
                found.push_back(field);
        }
    }
    return found;
}

void RemoveDropCap(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    if (!GetFieldRange(doc, field, range))
        return;
    // Range and format are read while the field still exists; the same offsets are used after it
    // is gone, which relies on RemoveField leaving the characters where they are.
    TCharAttrs after;
    GetCharFormatAt(doc, range.End, after);
    RemoveField(doc, field);
    FormatFont(doc, nullptr, &range, after, 0);
    SaveSelectionForUpdate(doc);
}

void RemoveSelectedDropCaps(TDoc &doc)
{
    const std::vector<ObjectHandle> fields = SelDropCaps(doc);
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        RemoveDropCap(doc, *it);
    SaveSelectionForUpdate(doc);
}

bool DropCapOnParagraph(TDoc &doc, int32_t par, const DropCapRecord &settings,
                        const WideString &face)
{
    const ObjectHandle existing = doc.DropCapOfPar(par);
    // Read before RemoveDropCap, which gives the letters another format.
    TCharAttrs format = StartFormat(doc, par);
    if (!face.empty())
        format[caFont] = int32_t(FontManager().GetFont(face, 1));
    int32_t n = 1;
    DropCapRecord record = settings;
    if (existing) {
        TTextRange range;
        GetFieldRange(doc, existing, range);
        n = range.End.Offset;
        record = ReadDropCapRecord(*doc.Field(existing));
        RemoveDropCap(doc, existing);
        MergeSettings(record, settings);
    } else {
        // A new cap takes just the font; the other attributes are unset so that the change does
        // not touch them.
        const int32_t font = format[caFont];
        ClearCharAttrs(format);
        format[caFont] = font;
    }
    TPar &p = *doc.ParagraphAt(par);
    // Length counts the mark, so a new cap with n of 1 needs a length of at least 2. Blank first
    // characters are refused for new caps, not for existing ones.
    if (!MayHoldDropCap(doc, par) || p.Length() <= n ||
        (!existing && uint32_t(p.CharAt(0)) <= kLastBlankCode))
        return false;
    const DropCapTextMetrics text = MeasureTextBeside(doc, par, n);
    const int32_t target = DropCapTargetHeight(doc, par, text, record.Lines);
    const WideString letters = LettersOf(doc, par, n);
    // Measuring gets unset attributes filled in from the text; format itself stays sparse, as it
    // is what FormatFont applies.
    TCharAttrs measured = format;
    const TCharAttrs current = StartFormat(doc, par);
    for (int i = 0; i < kCharAttrCount; ++i)
        if (measured[i] == kUnsetCharAttr)
            measured[i] = current[i];
    const DropCapSize size = FindDropCapSize(measured, letters, text, target, doc.ScreenDpi());
    // Goes in before the field is made, because the field's block is built from the record.
    record.VerticalOffset = size.VerticalOffset;
    NewDropCapField(doc, record, par, n);
    if (size.Found) {
        format[caSize] = size.HalfPoints;
        format[caRaise] = size.Raise;
    }
    const TTextRange range{{par, 0}, {par, n}};
    FormatFont(doc, nullptr, &range, format, 0);
    return true;
}

void ApplyDropCap(TDoc &doc, const std::vector<ObjectHandle> *fields, const DropCapRecord *settings,
                  const WideString &face)
{
    // Without settings the selection's caps are removed, whatever fields holds.
    if (!settings) {
        RemoveSelectedDropCaps(doc);
        return;
    }
    std::vector<int32_t> paragraphs;
    ParagraphsOf(doc, fields, paragraphs);
    for (int32_t par : paragraphs)
        DropCapOnParagraph(doc, par, *settings, face);
    SaveSelectionForUpdate(doc);
}

std::optional<PendingDropCap> SuspendDropCap(TDoc &doc, const TTextPos &start)
{
    const ObjectHandle field = doc.DropCapOfPar(start.Par);
    TTextRange range;
    // An edit from the cap's end on leaves the cap alone: with a cap over 0 to 1, start offset 0
    // suspends it and 1 does not.
    if (!field || !GetFieldRange(doc, field, range) || start.Offset >= range.End.Offset)
        return std::nullopt;
    const PendingDropCap pending{start.Par, range.End.Offset, ReadDropCapRecord(*doc.Field(field)),
                                 StartFormat(doc, start.Par)};
    // The record and format are saved first, since the record is read from the field that goes
    // here.
    RemoveField(doc, field);
    return pending;
}

void RestoreDropCap(TDoc &doc, const std::optional<PendingDropCap> &pending)
{
    // The edit may have removed the paragraph or shortened it; an end of 1 needs a length of at
    // least 2.
    if (!pending || pending->Par >= doc.ParagraphCount() ||
        doc.StoryOfPar(pending->Par) != spMain ||
        doc.ParagraphAt(pending->Par)->Length() <= pending->End)
        return;
    NewDropCapField(doc, pending->Record, pending->Par, pending->End);
    const TTextRange range{{pending->Par, 0}, {pending->Par, pending->End}};
    FormatFont(doc, nullptr, &range, pending->Format, 0);
}

void RegisterDropCapOperations()
{
    RegisterOperation<TApplyDropCapRequest>(
        [](TOperationCall &call, TApplyDropCapRequest &request) {
            ApplyDropCap(call.Doc, request.Fields, request.Settings, request.Face);
        });
}
