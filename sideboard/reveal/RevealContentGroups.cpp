// The styles, language and objects groups of the formatting report, with the unused
// styles, fields and broken bookmark links written inside them.
#include "document/FormattingReport.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldResults.h"
#include "document/fields/TField.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/languages/TLangManager.h"
#include "sideboard/reveal/RevealParts.h"

#include <algorithm>
#include <array>
#include <map>

using namespace hyper;

namespace {

// Three plain blanks set in front of an object line or a heading nested inside a group, always
// written after the line break.
constexpr QStringView kLineIndent = u"   ";

// Positions 0 to 20 in the list of object lines. Only the ones the code treats specially have
// names here. The numbers also select the label text, the link number and the expansion key, so
// renumbering a slot means changing kSlotKeys, the text order and keys such as "obj/17" along with
// it.
enum TObjectSlot : int32_t
{
    osInlinePictures = 13,
    osFloatingPictures = 14,
    osTables = 16,
    osFootnotes = 17,
    osEndnotes = 18,
    osHyperlinks = 19,
    osDropCaps = 20,
    osCount = 21,
};
// Tested before a key is compared, so an entry whose attribute happens to be 0 can't match a slot
// that has no key.
constexpr int32_t kNoObjectKey = 0;
// The object-table key of each slot; slots filled from elsewhere have none.
constexpr std::array<int32_t, osCount> kSlotKeys{3,
                                                 6,
                                                 8,
                                                 7,
                                                 9,
                                                 11,
                                                 12,
                                                 8212,
                                                 8211,
                                                 8195,
                                                 8194,
                                                 8197,
                                                 15,
                                                 10,
                                                 kNoObjectKey,
                                                 1000,
                                                 kNoObjectKey,
                                                 kNoObjectKey,
                                                 kNoObjectKey,
                                                 kNoObjectKey,
                                                 kNoObjectKey};

// The label is found by adding the slot to the first text id, so slot 16 reads the text sixteen
// ids after kTextSectionBreaks. The texts must therefore stay contiguous and in slot order. The
// bold character is written on both sides of the count so that just the number is bold.
QString ObjectLineText(int32_t slot, size_t count)
{
    // The object names follow one another in slot order.
    QString text = TRevealWriter::Filled(kTextSectionBreaks + slot) + QStringLiteral(": ");
    text += QChar(kBold);
    text += QString::number(count);
    text += QChar(kBold);
    return text;
}

// The break goes before the line rather than after it, so the last object line leaves no empty
// line behind and whatever follows decides its own spacing.
void ObjectLineStart(QString &out)
{
    out += QChar(kLineBreak);
    out += kLineIndent;
}

QString NameText(const WideString &name)
{
    return QString::fromStdU16String(name);
}

// Works on the whole document whatever the report's scope is, because a style missing from a
// selection may still be in use elsewhere. A style is listed when no counted paragraph carries it
// and none of its derived styles is in use.
void AppendUnusedStyles(TRevealWriter &writer)
{
    const TDoc &doc = writer.Doc();
    TTextRange whole;
    MakeDocumentRange(doc, whole);
    std::unique_ptr<TCompoundFragment> fragment = FragmentFromRange(whole);
    // Both calls read the same fragment and differ in the flag alone, so together the two lists
    // hold every style number once. The fragment is given up after the second call and can't be
    // used below.
    const TStyleNames used = CollectStylesOfFragment(doc, *fragment, true);
    TStyleNames unused = CollectStylesOfFragment(doc, *fragment, false);
    ReleaseFragment(std::move(fragment));
    // Takes out base styles that are still needed. If style 3 has no paragraphs but style 7
    // derives from it and is used, GetDerivedStyles for 3 yields 7, the search in the used list
    // finds it, and 3 is not offered for deletion.
    std::erase_if(unused, [&](const auto &entry) {
        for (int32_t derived : doc.Styles().GetDerivedStyles(entry.second, true))
            if (std::any_of(used.begin(), used.end(),
                            [derived](const auto &u) { return u.second == derived; }))
                return true;
        return false;
    });
    if (unused.empty())
        return;
    QString &out = writer.Out();
    out += u"\r\r";
    out += kLineIndent;
    writer.GroupHeading(rgUnusedStyles, kTextUnusedStyles);
    // The heading is written even when the group is closed, since it is what the reader opens it
    // with. UnusedStyles in the report is filled only past this point, so it gets no entries here
    // while the group is closed.
    if (!writer.Expanded(rgUnusedStyles))
        return;
    out += QChar(kLineBreak);
    // The same indent character is written again after the list to end the indent. An early return
    // added in between would leave the rest of the report indented.
    out += QChar(kIndent2);
    for (const auto &[name, style] : unused) {
        writer.Report().UnusedStyles.push_back(style);
        out += QChar(kLineBreak);
        out += QChar(kBold);
        out += MakeHyperLinkMarkupEx(kRevealLinkUnusedStyle, style, MarkupSafeText(NameText(name)));
        out += QChar(kBold);
        // Style 0 is listed like the others but gets no delete icon.
        if (style != 0)
            writer.IconLink(kRevealLinkDeleteStyle, style, {}, glDelete);
    }
    // The link to delete them all is left out in one case: when style 0 is the sole entry. A list
    // of just 5, or of 0 and 5, still gets it.
    if (unused.size() > 1 || unused.front().second != 0)
        writer.Template(kTextDeleteAllUnusedStyles,
                        {QString::number(kRevealLinkDeleteUnusedStyles)});
    out += QChar(kIndent2);
}

// The callback in the settings may be unset, so it is tested before it is called. Without a
// callback, or without a spellchecker for the language, the result is empty and can be joined to a
// name as it is.
QString SpellcheckerNote(const TRevealWriter &writer, int32_t language)
{
    const auto &has = writer.Settings().HasSpellchecker;
    if (!has || !has(language))
        return {};
    QString note;
    AppendNumberGroup(note, kGlyph, glSpellchecker);
    // Ties the icon to the language name that follows, so a line wrap can't part them.
    note += QChar(kNoBreakSpace);
    return note;
}

// Serves the one-language sentence. The list in AppendLanguageGroup joins the same two pieces
// itself, because there it needs the bare name for sorting as well.
QString LanguageText(const TRevealWriter &writer, int32_t language)
{
    return SpellcheckerNote(writer, language) + NoBreakBlanks(NameText(GetLanguageName(language)));
}

// The ranges of the document's fields, sorted by the line they will be counted on. Broken comes
// from a separate list in the report, so a field can be there and in another group too.
struct TFieldGroups
{
    TRangeList Footnotes, Endnotes, DropCaps, Hyperlinks, Broken;
    // "name\ttype" to the fields' ranges.
    std::map<QString, std::pair<int32_t, TRangeList>> Others;
};

// Turns the report's field handles into text ranges. A handle that no longer leads to a field, or
// a field without a range, is skipped, and so are kinds not tested here; the counts shown are
// therefore counts of ranges found.
TFieldGroups GroupFields(TDoc &doc, const TFormattingReport &report)
{
    TFieldGroups groups;
    for (ObjectHandle handle : report.Fields) {
        const TField *field = doc.Field(handle);
        TTextRange range;
        if (field == nullptr || !GetFieldRange(doc, handle, range))
            continue;
        if (field->Kind == fkNoteReference) {
            // The reference itself doesn't tell the kind of note, so the note it points to is
            // looked up. If that note can't be found, the reference counts as a footnote.
            const TField *note = doc.Field(field->Note);
            (note && note->Type == kEndnoteClass ? groups.Endnotes : groups.Footnotes)
                .push_back(range);
        } else if (field->Kind == fkDropCap) {
            groups.DropCaps.push_back(range);
        } else if (field->Kind == fkCode && field->Type == kRevealHyperlinkType) {
            // Hyperlinks are code fields too, so this branch has to stand before the general one.
            // Otherwise they would be counted among the other fields and their own line would stay
            // empty.
            groups.Hyperlinks.push_back(range);
        } else if (field->Kind == fkCode) {
            // With the name first, the map hands the fields out in name order. The type after the
            // tab keeps apart two types that share a name: types 5 and 9 both called X become
            // "X\t5" and "X\t9" and get a line each.
            const QString key =
                NameText(GetFieldTypeName(*field)) + u'\t' + QString::number(field->Type);
            auto &entry = groups.Others[key];
            entry.first = field->Type;
            entry.second.push_back(range);
        }
    }
    for (ObjectHandle handle : report.BrokenReferences) {
        TTextRange range;
        if (GetFieldRange(doc, handle, range))
            groups.Broken.push_back(range);
    }
    return groups;
}

// Writes the objects group in one go. It keeps references to the writer and its output text, so it
// must not outlive the writer; AppendObjectsGroup uses it as a temporary.
class ObjectsGroup
{
public:
    ObjectsGroup(TRevealWriter &writer) : writer_(writer), out_(writer.Out()) {}

    // The output length at the start shows later whether any line was added. That decides the gap
    // before the other fields and whether the sentence about finding no objects takes the place of
    // the list. The broken links are written after that test, so they don't count towards it.
    void Write()
    {
        const TFormattingReport &report = FormattingReportOf(writer_.Doc());
        const qsizetype start = out_.size();
        WriteSlots(report);
        const TFieldGroups fields = GroupFields(writer_.Doc(), report);
        WriteFieldSlot(osFootnotes, fields.Footnotes, u"obj/17");
        WriteFieldSlot(osEndnotes, fields.Endnotes, u"obj/18");
        WriteFieldSlot(osDropCaps, fields.DropCaps, u"obj/20");
        WriteFieldSlot(osHyperlinks, fields.Hyperlinks, u"hlinks");
        WriteOtherFields(fields, out_.size() > start);
        if (out_.size() == start) {
            writer_.Template(writer_.Variant(kTextTheDocumentContainsNoObjectsOr));
            return;
        }
        WriteBrokenLinks(fields.Broken);
    }

private:
    // The ranges are stored in the report under the link's own number, which ties the link to the
    // text it stands for. Two lines with the same number would overwrite each other's ranges.
    void WriteLine(int32_t link, int32_t slot, const TRangeList &ranges, const QString &key)
    {
        ObjectLineStart(out_);
        writer_.Report().Objects[link] = ranges;
        out_ += MakeHyperLinkMarkupEx(link, 0, ObjectLineText(slot, ranges.size()));
        writer_.FragmentList(ranges, key, 0, true);
    }

    // Writes the slots that come from the special entries or the table list. Note, drop cap and
    // hyperlink slots have no key, so their ranges stay empty here and WriteFieldSlot writes them
    // later.
    void WriteSlots(const TFormattingReport &report)
    {
        for (int32_t slot = 0; slot < osCount; ++slot) {
            TRangeList ranges;
            if (slot == osTables && report.Tables)
                ranges = RangesOf(*report.Tables);
            for (const TRevealedEntry &entry : report.Records[rkSpecial].Entries)
                if (kSlotKeys[size_t(slot)] != kNoObjectKey &&
                    entry.Attribute == kSlotKeys[size_t(slot)])
                    ranges = RangesOf(*entry.Ranges);
            if (!ranges.empty())
                WriteLine(kRevealLinkObject + slot, slot, ranges,
                          QStringLiteral("obj/") + QString::number(slot));
            // Floating pictures come as object handles, not ranges, and have no key, so they are
            // written from here to land right after slot 13. This happens even when there are no
            // inline pictures and slot 13 wrote nothing.
            if (slot == osInlinePictures)
                WriteShapes(report.Shapes);
        }
    }

    // Does by hand what WriteLine and FragmentList do for ranges, since shapes are known by
    // handle. A single shape gets no expand icon, because a list of one would add nothing to the
    // line's own link.
    void WriteShapes(const std::vector<ObjectHandle> &shapes)
    {
        if (shapes.empty())
            return;
        writer_.Report().Shapes = shapes;
        ObjectLineStart(out_);
        out_ += MakeHyperLinkMarkupEx(kRevealLinkShapes, 0,
                                      ObjectLineText(osFloatingPictures, shapes.size()));
        if (shapes.size() < 2)
            return;
        const QString key = QStringLiteral("shapes");
        const bool expanded = BoardMemoriesExpanded(key);
        // The icon offers the opposite of the present state, and its key is the one the state was
        // just read with; the two must match for the click to have an effect.
        writer_.IconLink(expanded ? kRevealLinkCollapse : kRevealLinkExpand, 0, key,
                         expanded ? glCollapse : glExpand);
        if (!expanded)
            return;
        out_ += u':';
        out_ += QChar(kLineBreak);
        // The link carries the shape's handle while the reader sees a count from 1, so shapes[0]
        // appears as number 1.
        for (size_t i = 0; i < shapes.size(); ++i)
            writer_.FragmentNumberLine(kRevealLinkShape, int32_t(shapes[i]), int32_t(i + 1));
        out_ += QChar(kLineBreak);
    }

    bool BoardMemoriesExpanded(const QString &key) const { return writer_.KeyExpanded(key); }

    void WriteFieldSlot(int32_t slot, const TRangeList &ranges, QStringView key)
    {
        if (ranges.empty())
            return;
        // Hyperlinks take their link number from the field type, as the other fields do in
        // WriteOtherFields, but their label still comes from slot 19.
        const int32_t link = slot == osHyperlinks ? kRevealLinkField + kRevealHyperlinkType
                                                  : kRevealLinkObject + slot;
        WriteLine(link, slot, ranges, key.toString());
    }

    // Groups the remaining field types under their own heading. The extra break leaves an empty
    // line after earlier object lines and is omitted when this heading comes first. As with unused
    // styles, the ranges are stored only while the group is open.
    void WriteOtherFields(const TFieldGroups &fields, bool groupFourWrote)
    {
        if (fields.Others.empty())
            return;
        if (groupFourWrote)
            out_ += QChar(kLineBreak);
        ObjectLineStart(out_);
        writer_.GroupHeading(rgFields, kTextFields);
        if (!writer_.Expanded(rgFields))
            return;
        out_ += QChar(kLineBreak);
        out_ += QChar(kIndent2);
        for (const auto &[key, entry] : fields.Others) {
            const auto &[type, ranges] = entry;
            const int32_t link = kRevealLinkField + type;
            writer_.Report().Objects[link] = ranges;
            out_ += QChar(kLineBreak);
            // Cuts the type number off again, so the key "X\t5" is shown as "X: ". The expansion
            // key below uses the number instead of the name.
            QString text = key.left(key.indexOf(u'\t')) + QStringLiteral(": ");
            text += QChar(kBold);
            text += QString::number(ranges.size());
            text += QChar(kBold);
            out_ += MakeHyperLinkMarkupEx(link, 0, text);
            writer_.FragmentList(ranges, QStringLiteral("fld/") + QString::number(type), 0, true);
        }
        out_ += QChar(kIndent2);
    }

    void WriteBrokenLinks(const TRangeList &broken)
    {
        if (broken.empty())
            return;
        out_ += u"\r\r";
        out_ += kLineIndent;
        AppendNumberGroup(out_, kTextColor, writer_.Settings().DimmedColor);
        writer_.GroupHeading(rgBrokenLinks, kTextBrokenBookmarkLinks);
        if (!writer_.Expanded(rgBrokenLinks))
            return;
        out_ += QChar(kLineBreak);
        out_ += QChar(kIndent2);
        // Each broken link is registered as a fragment of a single range, so it can be reached
        // separately; the visible number again starts at 1.
        for (size_t i = 0; i < broken.size(); ++i)
            writer_.FragmentNumberLine(kRevealLinkRange, writer_.FragmentNumber({broken[i]}),
                                       int32_t(i + 1));
        out_ += QChar(kIndent2);
    }

    TRevealWriter &writer_;
    QString &out_;
};

} // namespace

// Marks the styles met in the fragment, then returns those whose mark equals the flag: true for
// used styles, false for the rest. The result is sorted by name in the user's locale, and styles
// with equal names stay in number order.
TStyleNames CollectStylesOfFragment(const TDoc &doc, const TCompoundFragment &fragment, bool used)
{
    std::vector<bool> marks(size_t(doc.Styles().Count()), false);
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        for (int32_t par = range.Start.Par; par <= range.End.Par && par < doc.ParagraphCount();
             ++par) {
            // Row ends and paragraphs inside merged cells don't count as use, so a style found
            // nowhere else is returned as unused.
            if (IsRowEndPar(doc, par) || IsParInMergedCell(doc, par))
                continue;
            // A style number outside the style list is ignored, since it would index past the
            // marks.
            const int32_t style = GetParAttr(doc.ParagraphAt(par)->Attrs(), pfStyle);
            if (style >= 0 && size_t(style) < marks.size())
                marks[size_t(style)] = true;
        }
    }
    TStyleNames names;
    for (int32_t style = 0; style < doc.Styles().Count(); ++style)
        if (marks[size_t(style)] == used)
            names.emplace_back(StyleName(doc, style), style);
    std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
        return NameText(a.first).localeAwareCompare(NameText(b.first)) < 0;
    });
    return names;
}

// Gives the parts of the scope formatted with one style, joining neighbouring paragraphs. If
// paragraphs 4 to 6 have the style and are wholly in scope, the result is one range from the start
// of 4 to the end of 6; if 5 has another style, it is two ranges.
TRangeList StyleParagraphs(const TDoc &doc, const TCompoundFragment &scope, int32_t style)
{
    TRangeList ranges;
    for (int32_t i = 0; i < scope.Count(); ++i) {
        const TTextRange &range = *scope.GetRange(i);
        for (int32_t par = range.Start.Par; par <= range.End.Par && par < doc.ParagraphCount();
             ++par) {
            if (IsRowEndPar(doc, par) ||
                GetParAttr(doc.ParagraphAt(par)->Attrs(), pfStyle) != style)
                continue;
            const int32_t length = doc.ParagraphAt(par)->Length();
            // Only the first and last paragraph of a range can be partial, so they take the
            // range's own offsets and those between run from 0 to their full length.
            const TTextPos start{par, par == range.Start.Par ? range.Start.Offset : 0};
            const TTextPos end{par, par == range.End.Par ? range.End.Offset : length};
            // Joins only when no text lies between: the previous range must end at the very end of
            // the paragraph before, and this one must start at 0. This also joins ranges from two
            // neighbouring parts of the scope.
            if (!ranges.empty() && start.Offset == 0 && ranges.back().End.Par == par - 1 &&
                ranges.back().End.Offset == doc.ParagraphAt(par - 1)->Length())
                ranges.back().End = end;
            else
                ranges.push_back({start, end});
        }
    }
    return ranges;
}

// An unknown style number gives an empty name instead of failing.
WideString StyleName(const TDoc &doc, int32_t style)
{
    const TStyle *found = doc.StyleAt(style);
    return found ? found->DisplayName : WideString();
}

// Lists the used styles with their fragments for a whole document or a selection; otherwise names
// just the style of the caret's paragraph. The unused styles follow in both cases.
void AppendStylesGroup(TRevealWriter &writer, const TRevealScopeFacts &scope)
{
    TDoc &doc = writer.Doc();
    QString &out = writer.Out();
    if (writer.Settings().WholeDocument || scope.Selection) {
        writer.Template(writer.Variant(kTextTheDocumentIncludes));
        bool first = true;
        for (const auto &[name, style] : scope.UsedStyles) {
            if (!first)
                out += QChar(kLineBreak);
            first = false;
            const TRangeList ranges = StyleParagraphs(doc, scope.Fragment, style);
            const int32_t number = writer.FragmentNumber(ranges);
            // The key goes both into the template and to FragmentList and has to be the same in
            // both. It holds the style number because names may repeat.
            const QString key = QStringLiteral("style/") + QString::number(style);
            writer.Template(kTextFormattedWithTheStyle,
                            {QString::number(kRevealLinkSelectFragment), QString::number(number),
                             key, QString::number(ranges.size()),
                             TRevealWriter::FragmentWord(ranges.size()),
                             QString::number(kRevealLinkFragmentStyle), QString::number(number),
                             MarkupSafeText(NameText(name))});
            writer.FragmentList(ranges, key, kRevealLinkRangeStyle, false);
        }
    } else {
        const int32_t style = GetParAttr(doc.ParagraphAt(doc.Caret.Par)->Attrs(), pfStyle);
        writer.Template(kTextTheTextAtTheCurrentCursor,
                        {QString::number(kRevealLinkCursorStyle), QString::number(style),
                         MarkupSafeText(NameText(StyleName(doc, style)))});
    }
    AppendUnusedStyles(writer);
}

// Language is stored as a character attribute, so its entries are picked from the character
// records. Exactly one entry makes a single sentence; any other count takes the list form. The
// collected pointers lead into the document's report, which must not be rebuilt until the group is
// written.
void AppendLanguageGroup(TRevealWriter &writer)
{
    std::vector<const TRevealedEntry *> languages;
    for (const TRevealedEntry &entry :
         FormattingReportOf(writer.Doc()).Records[rkCharacter].Entries)
        if (entry.Attribute == caLanguage)
            languages.push_back(&entry);
    if (languages.size() == 1) {
        writer.Template(
            writer.Variant(kTextTheDocumentIsMarkedAsBelonging),
            {QString::number(kRevealLinkLanguage), LanguageText(writer, languages.front()->Value)});
        return;
    }
    writer.Template(writer.Variant(kTextTheDocumentIncludes));
    // The bare name is worked out once and then serves as sort key, expansion key and label. The
    // spellchecker icon is added only when the line is written, so it affects neither the order
    // nor the key.
    std::vector<std::pair<QString, const TRevealedEntry *>> named;
    for (const TRevealedEntry *entry : languages)
        named.emplace_back(NoBreakBlanks(NameText(GetLanguageName(entry->Value))), entry);
    std::stable_sort(named.begin(), named.end(), [](const auto &a, const auto &b) {
        return a.first.localeAwareCompare(b.first) < 0;
    });
    for (size_t i = 0; i < named.size(); ++i) {
        if (i > 0)
            writer.Out() += QChar(kLineBreak);
        const TRangeList ranges = RangesOf(*named[i].second->Ranges);
        const int32_t number = writer.FragmentNumber(ranges);
        const QString key = QStringLiteral("lang/") + named[i].first;
        writer.Template(kTextAssociatedWithTheLanguage,
                        {QString::number(kRevealLinkSelectFragment), QString::number(number), key,
                         QString::number(ranges.size()), TRevealWriter::FragmentWord(ranges.size()),
                         QString::number(kRevealLinkLanguageOfFragment), QString::number(number),
                         SpellcheckerNote(writer, named[i].second->Value) + named[i].first});
        writer.FragmentList(ranges, key, kRevealLinkLanguageOfRange, false);
    }
}

// The scope goes unnamed because the objects come from the document's report alone.
void AppendObjectsGroup(TRevealWriter &writer, const TRevealScopeFacts &)
{
    ObjectsGroup(writer).Write();
}
