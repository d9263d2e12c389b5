#include "editing/paste/InsertDocument.h"

#include "document/PasteTargetFlags.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/TShape.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRow.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace {

using HandleMap = std::map<ObjectHandle, ObjectHandle>;

// The handles of the source's objects in this document, made on first use.
class ObjectMover
{
public:
    ObjectMover(TDoc &doc, TDoc &source) : doc_(doc), source_(source) {}

    ObjectHandle Field(ObjectHandle handle)
    {
        return Moved(fields_, handle, [this](ObjectHandle h) {
            const TField *from = source_.Field(h);
            auto copy = std::make_unique<TField>(from->Kind, from->Type);
            copy->Flags = from->Flags;
            copy->CodeText = from->CodeText;
            copy->NoteFlags = from->NoteFlags;
            copy->NoteNumber = from->NoteNumber;
            copy->MarkText = from->MarkText;
            if (from->Block) {
                copy->Block = std::make_unique<TMemory>();
                copy->Block->Assign(*from->Block);
            }
            TField *made = copy.get();
            const ObjectHandle added = doc_.AddField(std::move(copy));
            made->Shape = from->Shape ? Shape(from->Shape) : kNoHandle;
            made->Note = from->Note ? Field(from->Note) : kNoHandle;
            return added;
        });
    }
    ObjectHandle Shape(ObjectHandle handle)
    {
        return Moved(shapes_, handle, [this](ObjectHandle h) {
            const ObjectHandle added = doc_.CopyShape(*source_.Shape(h));
            // Out of the text until the insertion brings its placeholder in.
            doc_.Shape(added)->Flags |= kShapeRemoved;
            return added;
        });
    }
    ObjectHandle Row(ObjectHandle handle)
    {
        return Moved(rows_, handle, [this](ObjectHandle h) {
            auto copy = std::make_unique<TTableRow>(*source_.TableRow(h));
            TTableRow *made = copy.get();
            const ObjectHandle added = doc_.AddTableRow(std::move(copy));
            made->PreviousRow = made->PreviousRow ? Row(made->PreviousRow) : kNoHandle;
            made->NextRow = made->NextRow ? Row(made->NextRow) : kNoHandle;
            return added;
        });
    }
    ObjectHandle Section(ObjectHandle handle)
    {
        return Moved(sections_, handle, [this](ObjectHandle h) {
            auto copy = std::make_unique<TSection>(&doc_);
            copy->AssignFormat(*source_.Section(h));
            const ObjectHandle added = doc_.InsertSection(0, std::move(copy));
            // Listed again when its break enters the text.
            doc_.UnlistSection(added);
            return added;
        });
    }
    ObjectHandle List(ObjectHandle handle)
    {
        return Moved(lists_, handle, [this](ObjectHandle h) {
            auto copy = NewAutoList();
            copy->AssignForDocument(*source_.List(h), doc_);
            return doc_.AddList(std::move(copy));
        });
    }

    // The code's value in this document; values that name nothing stay.
    uint32_t CodeValue(uint8_t code, uint32_t value)
    {
        const auto handle = static_cast<ObjectHandle>(value);
        switch (code) {
        case icFieldBegin:
        case icFieldEnd:
            return source_.Field(handle) ? static_cast<uint32_t>(Field(handle)) : value;
        case icObject:
            return source_.Shape(handle) ? static_cast<uint32_t>(Shape(handle)) : value;
        case icRowEnd:
            return source_.TableRow(handle) ? static_cast<uint32_t>(Row(handle)) : value;
        case icSectionBreak:
            return source_.Section(handle) ? static_cast<uint32_t>(Section(handle)) : value;
        default:
            return value;
        }
    }

private:
    template <class Make> ObjectHandle Moved(HandleMap &map, ObjectHandle handle, Make make)
    {
        const auto found = map.find(handle);
        if (found != map.end())
            return found->second;
        map[handle] = kNoHandle; // a chain that comes back here ends
        const ObjectHandle made = make(handle);
        map[handle] = made;
        return made;
    }

    TDoc &doc_;
    TDoc &source_;
    HandleMap fields_, shapes_, rows_, sections_, lists_;
};

// The styles of the source's paragraphs first..last.
void CollectStyles(const TDoc &source, int32_t first, int32_t last, std::set<int32_t> &used)
{
    for (int32_t i = first; i <= last; ++i)
        used.insert(source.ParagraphAt(i)->Attrs().Style);
}

// The used source styles by their index in this document; missing ones are imported.
std::map<int32_t, int32_t> MapStyles(TDoc &doc, TDoc &source, const std::set<int32_t> &used)
{
    const TStyleList &from = source.Styles();
    TImportStylesInfo import;
    import.Source = &from;
    for (int32_t index : used) {
        if (index >= 0 && index < from.Count() && doc.Styles().FindByName(from[index].Name) < 0)
            import.Queue.push_back(index);
    }
    if (!import.Queue.empty()) {
        auto info = std::make_unique<TFormatStyleListInfo>(doc);
        if (info->Styles.ImportStyles(import, {}, false))
            ApplyStyleListInfo(doc, nullptr, nullptr, std::move(info));
    }
    std::map<int32_t, int32_t> map;
    for (int32_t index : used) {
        const int32_t found =
            index >= 0 && index < from.Count() ? doc.Styles().FindByName(from[index].Name) : -1;
        map[index] = found < 0 ? 0 : found;
    }
    return map;
}

class FragmentWriter
{
public:
    FragmentWriter(TDoc &doc, TDoc &source, ObjectMover &mover)
        : doc_(doc), source_(source), mover_(mover)
    {
        styles_ = {};
    }

    void SetStyles(std::map<int32_t, int32_t> styles) { styles_ = std::move(styles); }

    // Paragraphs first..last; the last one without its mark and separator unless
    // closeLast.
    int32_t Write(int32_t first, int32_t last, bool closeLast, TMemory &out)
    {
        int32_t ends = 0;
        bool written = false;
        TParAttrs previous{};
        for (int32_t i = first; i <= last; ++i) {
            const TPar &par = *source_.ParagraphAt(i);
            const bool open = i == last && !closeLast;
            AppendText(par, open, out);
            if (open)
                break;
            TParAttrs attrs = MappedAttrs(par.Attrs());
            if (!written || std::memcmp(&attrs, &previous, sizeof attrs) != 0) {
                AppendParFormatRecord(out, attrs);
            } else {
                out.AppendWord(kParSeparatorChar);
            }
            previous = attrs;
            written = true;
            ++ends;
        }
        return ends;
    }

private:
    TParAttrs MappedAttrs(const TParAttrs &from)
    {
        TParAttrs attrs = from;
        const auto style = styles_.find(from.Style);
        if (style != styles_.end())
            attrs.Style = static_cast<int16_t>(style->second);
        const int32_t list = from.List;
        if (list > 0 && source_.List(list))
            attrs.List = mover_.List(list);
        return attrs;
    }

    void AppendText(const TPar &par, bool open, TMemory &out)
    {
        const TMemory &text = par.Text();
        int32_t pos = 0;
        ParTextItem item;
        while (NextTextItem(text, pos, item)) {
            const bool atEnd = pos >= text.Size();
            if (!item.IsCode) {
                out.Append(text.Data() + item.Pos, item.Bytes);
                continue;
            }
            // An open last paragraph leaves its mark for the paragraph it joins.
            if (open && atEnd &&
                (item.Code == icSectionBreak ||
                 (item.Code == icSpecialChar && (item.Value & 0xFF) == scParMark)))
                continue;
            AppendInlineCode(out, item.Code, mover_.CodeValue(item.Code, item.Value));
        }
    }

    TDoc &doc_;
    TDoc &source_;
    ObjectMover &mover_;
    std::map<int32_t, int32_t> styles_;
};

// The main text goes in at the caret afterwards: the caret and the selection's format stay.
void AppendToStory(TDoc &doc, const TMemory &text, int32_t ends, TStoryPart story)
{
    const TTextPos caret = doc.Caret;
    const TCharAttrs common = doc.SelectionCharFormat;
    InsertWholeParagraphs(doc, text, ends, story);
    doc.Caret = caret;
    doc.SelectionCharFormat = common;
}

void InsertNotes(TDoc &doc, TDoc &source, FragmentWriter &writer, TStoryPart story)
{
    const int32_t count = source.StoryCount(story);
    if (count == 0)
        return;
    const int32_t first = source.StoryFirstPar(story);
    TMemory text;
    const int32_t ends = writer.Write(first, first + count - 1, true, text);
    AppendToStory(doc, text, ends, story);
}

// This document's main text holds nothing of its own: one empty paragraph, or all of it
// selected, so the content replaces it whole.
bool TakesWholeDocument(const TDoc &doc)
{
    const int32_t last = doc.MainCount() - 1;
    if (last == 0 && doc.ParagraphAt(0)->Length() <= 1)
        return true;
    const TCompoundFragment &selection = doc.Selection();
    if (selection.Count() != 1)
        return false;
    const TTextRange &range = *selection.GetRange(0);
    return range.Start.Par == 0 && range.Start.Offset == 0 && range.End.Par == last &&
           range.End.Offset >= doc.ParagraphAt(last)->Length() - 1;
}

// Nothing but a paragraph mark, if that: a picture made into a new document's only
// paragraph stands there without one.
bool IsEmptyParagraph(const TPar &par)
{
    return par.Length() == 0 || (par.Length() == 1 && par.CharAt(0) == scParMark);
}

bool IsCompletePar(const TPar &par)
{
    if (par.Length() == 0)
        return false;
    const char16_t last = par.LastChar();
    // A row end or a section break stands alone; an empty paragraph joins the one it goes into.
    return last == kRowEndChar || last == kSectionBreakChar ||
           (last == scParMark && par.Length() > 1);
}

// The source's header and footer texts of section from go to the header/footer story
// under fields of this document; returns the slots that name them.
THeaderFooterSlots MoveHeadersFooters(TDoc &doc, TDoc &source, const TSection &from,
                                      FragmentWriter &writer, ObjectMover &mover)
{
    THeaderFooterSlots movedSlots{};
    for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot) {
        TTextRange range;
        const ObjectHandle field = from.HeaderFooter[slot];
        if (field == kNoHandle || !GetFieldRange(source, field, range))
            continue;
        TMemory text;
        const int32_t ends = writer.Write(range.Start.Par, range.End.Par, true, text);
        AppendToStory(doc, text, ends, spHeadersFooters);
        movedSlots[slot] = mover.Field(field);
    }
    return movedSlots;
}

// The source's last section when this document takes its page settings: they are asked
// for, its main text is one empty paragraph or selected whole, and no header or footer is
// edited in place; otherwise none.
const TSection *PageSettingsToTake(const TDoc &doc, TDoc &source, TSourcePageSettings pageSettings)
{
    if (pageSettings != TSourcePageSettings::Take || doc.EditedHeaderFooter != kNoHandle ||
        !TakesWholeDocument(doc))
        return nullptr;
    return source.SectionOfPar(source.MainCount() - 1);
}

// This document's sections take from's format, page setup and note settings, and its
// first section from's headers and footers.
void TakePageSettings(TDoc &doc, TDoc &source, const TSection &from, FragmentWriter &writer,
                      ObjectMover &mover)
{
    const int32_t last = doc.MainCount() - 1;
    const TTextRange all{{0, 0, 0, 0}, {last, doc.ParagraphAt(last)->Length(), 0, 0}};
    FormatSections(doc, all, from.Format);
    ChangePageSettings(doc, from.PageSetup, all);
    const THeaderFooterSlots movedSlots = MoveHeadersFooters(doc, source, from, writer, mover);
    if (std::any_of(movedSlots.begin(), movedSlots.end(),
                    [](ObjectHandle f) { return f != kNoHandle; }))
        ChangeSectionHeaders(doc, doc.Sections().front()->Handle, movedSlots);
    FormatNotes(doc, all, from.Footnotes, from.Endnotes, doc.FootnoteReferenceFormat,
                doc.EndnoteReferenceFormat);
}

} // namespace

int32_t InsertDocument(TDoc &doc, TDoc &source, int32_t lastPar, TMemory &text,
                       TSourcePageSettings pageSettings)
{
    lastPar = std::clamp(lastPar, 0, source.MainCount() - 1);
    if (lastPar == 0 && IsEmptyParagraph(*source.ParagraphAt(0)))
        return -1;
    doc.BeginGuardedEdit();
    ObjectMover mover(doc, source);
    FragmentWriter writer(doc, source, mover);
    const TSection *pageSource = PageSettingsToTake(doc, source, pageSettings);
    std::set<int32_t> usedStyles;
    CollectStyles(source, 0, lastPar, usedStyles);
    // Headers and footers that come along bring their styles too.
    if (pageSource) {
        const int32_t first = source.StoryFirstPar(spHeadersFooters);
        CollectStyles(source, first, first + source.StoryCount(spHeadersFooters) - 1, usedStyles);
    }
    writer.SetStyles(MapStyles(doc, source, usedStyles));
    if (pageSource)
        TakePageSettings(doc, source, *pageSource, writer, mover);
    AppendCharFormatCodes(text, DefaultCharAttrs(), nullptr);
    const int32_t ends =
        writer.Write(0, lastPar, IsCompletePar(*source.ParagraphAt(lastPar)), text);
    InsertNotes(doc, source, writer, spFootnotes);
    InsertNotes(doc, source, writer, spEndnotes);
    doc.EndGuardedEdit();
    return ends;
}

bool HoldsNothing(const TDoc &source)
{
    if (source.StateFlag(sfOnlyFloatingShapes))
        return false;
    return source.MainCount() == 0 ||
           (source.MainCount() == 1 && IsEmptyParagraph(*source.ParagraphAt(0)));
}
