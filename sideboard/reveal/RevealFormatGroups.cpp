// The font and paragraph groups of the formatting report: what the whole scope shares,
// then the values that only parts of it carry, grouped by attribute, each with its
// fragments; or, reporting only direct formatting, those differences style by style.
#include "document/DescribeFormatting.h"
#include "document/FormattingReport.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TParAttrs.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/fonts/TFontManager.h"
#include "sideboard/reveal/RevealParts.h"

#include <algorithm>

using namespace hyper;

namespace {

// Both masks ask for colour values and non-breaking blanks. The second adds dfNegativeStates for
// values that only parts of the text carry, where an attribute being off can be the very
// difference to report.
constexpr uint32_t kCommonDescription = dfColorValues | dfNonBreakingBlanks;
constexpr uint32_t kGroupDescription = dfNegativeStates | dfColorValues | dfNonBreakingBlanks;
// Attributes from this one on are left out of the common report when at their default.
constexpr int kFirstDefaultCompared = caBold;

// Holds what differs between the font and paragraph groups: link numbers, texts, key prefix and
// the attribute to skip. FormatGroup is written once against this table and looks at Kind only
// where the two records are handled differently.
struct TFormatGroupKind
{
    TRevealedKind Kind;
    int32_t CommonLink;
    int32_t StyleLink;
    int32_t EntireLink;
    int32_t RemoveLink;
    int32_t IncludeLink;
    int32_t DescribeLink;
    int32_t RangeLink;
    int32_t RemoveRangeLink;
    // Keeps the expansion keys of the two groups apart, even if a description were to read the
    // same in both.
    QStringView KeyPrefix;
    // These two texts are written one after the other when no style in scope has direct
    // formatting.
    int32_t NoDirect;
    int32_t Corresponds;
    // The attribute never listed as a candidate.
    int32_t Excluded;
};

// The values are matched by position, so a field added to or moved in TFormatGroupKind must be
// changed here and in kParagraphGroup as well. Language is excluded because AppendLanguageGroup
// reports it.
constexpr TFormatGroupKind kFontGroup{rkCharacter,
                                      kRevealLinkCommonFont,
                                      kRevealLinkFontStyle,
                                      kRevealLinkFontOfStylePars,
                                      kRevealLinkRemoveFont,
                                      kRevealLinkIncludeFont,
                                      kRevealLinkFontOfFragment,
                                      kRevealLinkFontOfRange,
                                      kRevealLinkRemoveFontOfRange,
                                      u"font/",
                                      2076,
                                      2077,
                                      caLanguage};
// The paragraph style is excluded because AppendStylesGroup reports it.
constexpr TFormatGroupKind kParagraphGroup{rkParagraph,
                                           kRevealLinkCommonPar,
                                           kRevealLinkParStyle,
                                           kRevealLinkParOfStylePars,
                                           kRevealLinkRemovePar,
                                           kRevealLinkIncludePar,
                                           kRevealLinkParOfFragment,
                                           kRevealLinkParOfRange,
                                           kRevealLinkRemoveParOfRange,
                                           u"par/",
                                           2082,
                                           2083,
                                           pfStyle};

// The values of some entries as one record of their kind.
struct TValues
{
    // Both records start out cleared, so a description mentions just what Put has stored, and the
    // record of the other kind can be read without harm.
    TValues()
    {
        ClearCharAttrs(Chars);
        ClearParAttrs(Pars);
    }
    // Adds one entry; a later entry for the same attribute replaces the earlier value. A paragraph
    // entry may bring a second value: with pfLeftIndent it is the first-line indent, with any
    // other attribute the line multiple.
    void Put(const TRevealedEntry &entry, TRevealedKind kind)
    {
        if (kind == rkCharacter) {
            Chars[entry.Attribute] = entry.Value;
            return;
        }
        SetParAttr(Pars, entry.Attribute, entry.Value);
        if (entry.Companion != kNoRevealedValue)
            SetParAttr(Pars, entry.Attribute == pfLeftIndent ? pfFirstIndent : pfLineMultiple,
                       entry.Companion);
    }
    QString Describe(const TDoc &doc, TRevealedKind kind, uint32_t options) const
    {
        const AnsiString text = kind == rkCharacter
                                    ? DescribeFormatting(&Chars, nullptr, ", ", options, &doc)
                                    : DescribeFormatting(nullptr, &Pars, ", ", options, &doc);
        return QString::fromStdString(text);
    }

    TCharAttrs Chars;
    TParAttrs Pars;
};

// Returns a note only for a known font that isn't installed. Paragraph values, an unset font, a
// missing font manager and a font the manager doesn't know all give an empty text, so callers can
// append the result without a test.
QString DescribeFontAvailability(const TRevealWriter &writer, const TValues &values,
                                 TRevealedKind kind)
{
    const int32_t font = values.Chars[caFont];
    if (kind != rkCharacter || font == kUnsetCharAttr || !FontManagerExists())
        return {};
    const TRegFont *registered = FontManager().Font(font);
    if (registered == nullptr || registered->installed)
        return {};
    // Clears the font in a copy to see whether the description holds anything else. With the font
    // alone, the short note is clear enough; with font and bold together, the note has to name the
    // font it means.
    TCharAttrs others = values.Chars;
    others[caFont] = kUnsetCharAttr;
    const QString dimmed = QString::number(writer.Settings().DimmedColor);
    if (IsCharAttrsEmpty(others))
        return TRevealWriter::Filled(kTextUnavailableOnThisSystem, {dimmed});
    return TRevealWriter::Filled(kTextTheFontIsUnavailableOnThisSystem,
                                 {dimmed, QString::fromStdU16String(registered->name)});
}

using TCandidates = std::vector<const TRevealedEntry *>;

// A font that can't be looked up gives an empty name, so such fonts compare as equal and keep
// their report order in the stable sort. Lower case keeps capitals from affecting the order.
QString FontName(int32_t font)
{
    const TRegFont *registered =
        font == kUnsetCharAttr || !FontManagerExists() ? nullptr : FontManager().Font(font);
    return registered ? QString::fromStdU16String(registered->name).toLower() : QString();
}

// By attribute, then value; fonts by name.
void SortCandidates(TCandidates &candidates, TRevealedKind kind)
{
    // Sorting by attribute first matters beyond looks: WriteCandidateGroups compares neighbours to
    // see where a new attribute begins, and would start several blocks for one attribute if its
    // entries were scattered.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [kind](const TRevealedEntry *a, const TRevealedEntry *b) {
                         if (a->Attribute != b->Attribute)
                             return a->Attribute < b->Attribute;
                         if (kind == rkCharacter && a->Attribute == caFont)
                             return FontName(a->Value).localeAwareCompare(FontName(b->Value)) < 0;
                         return a->Value < b->Value;
                     });
}

// Writes one group in one of two modes. Normally it gives what the whole scope shares and then the
// differences; with direct formatting only, it goes through the used styles one at a time. It
// holds references to the writer, scope, kind and report record, so it must be used while they
// live.
class FormatGroup
{
public:
    FormatGroup(TRevealWriter &writer, const TRevealScopeFacts &scope, const TFormatGroupKind &kind)
        : writer_(writer), scope_(scope), kind_(kind),
          record_(FormattingReportOf(writer.Doc()).Records[kind.Kind]),
          direct_(writer.Settings().DirectOnly), selection_(scope.Selection)
    {
    }

    void Write()
    {
        const bool common = !direct_ && WriteCommon();
        bool wrote = false;
        if (!direct_) {
            // kNoRevealedValue stands in for a style here. Candidates doesn't look at the style in
            // this mode, and the one pass takes in the differences of all styles.
            wrote = WritePass(Candidates(kNoRevealedValue), common, kNoRevealedValue, wrote);
        } else {
            // The call stands left of the || on purpose: the other way round, the first style that
            // wrote something would keep the later styles from being written at all.
            for (const auto &[name, style] : scope_.UsedStyles)
                wrote = WritePass(Candidates(style), common, style, wrote) || wrote;
            if (!wrote) {
                writer_.Template(kind_.NoDirect);
                writer_.Template(writer_.Variant(kind_.Corresponds));
            }
        }
        writer_.Out() += QChar(kBackColor);
        writer_.Out() += QChar(kBackColor);
    }

private:
    // True when the entry's ranges are exactly the scope. WriteCommon takes the entries that pass
    // and Candidates, outside direct mode, those that don't, so no value is reported both as
    // shared and as a difference.
    bool CoversScope(const TRevealedEntry &entry) const
    {
        return FragmentsEqual(*entry.Ranges, scope_.Fragment);
    }

    // Gathers the values shared by the whole scope into one sentence. Returns false when nothing
    // is left to say, which also tells WritePass that no line break is needed before its text.
    bool WriteCommon()
    {
        TValues values;
        for (const TRevealedEntry &entry : record_.Entries)
            if (CoversScope(entry))
                values.Put(entry, kind_.Kind);
        if (kind_.Kind == rkCharacter) {
            // Shared values that equal the default are cleared so the sentence stays short.
            // Attributes before caBold are not compared and are named even at their default.
            for (int attribute = kFirstDefaultCompared; attribute < kCharAttrCount; ++attribute)
                if (values.Chars[attribute] == DefaultCharAttrs()[attribute])
                    values.Chars[attribute] = kUnsetCharAttr;
            values.Chars[caLanguage] = kUnsetCharAttr;
        } else {
            RemoveEqualParFields(values.Pars, DefaultParAttrs());
        }
        const QString description = values.Describe(writer_.Doc(), kind_.Kind, kCommonDescription);
        if (description.isEmpty())
            return false;
        writer_.Template(writer_.Variant(kTextTheDocumentIsFormattedWith),
                         {QString::number(kind_.CommonLink), description,
                          DescribeFontAvailability(writer_, values, kind_.Kind)});
        return true;
    }

    // In direct mode an entry belongs to the pass of its own style, even if it covers the whole
    // scope. The pointers lead into the report's entries, and removing one from the list later
    // leaves the report untouched.
    TCandidates Candidates(int32_t style) const
    {
        TCandidates candidates;
        for (const TRevealedEntry &entry : record_.Entries) {
            if (entry.Attribute == kind_.Excluded)
                continue;
            if (direct_ ? entry.Style == style : !CoversScope(entry))
                candidates.push_back(&entry);
        }
        SortCandidates(candidates, kind_.Kind);
        return candidates;
    }

    // The list is taken by value because WriteStyleIntro and TakeGroup remove entries from it.
    // Returns whether there was anything to write; Write uses this to place breaks between styles
    // and to notice when no style had direct formatting.
    bool WritePass(TCandidates candidates, bool common, int32_t style, bool passWrote)
    {
        if (candidates.empty())
            return false;
        QString &out = writer_.Out();
        bool indentOpen = false;
        if (common)
            out += QChar(kLineBreak);
        if (!direct_) {
            // At a cursor there are no parts to include, so the opening words are left out and the
            // values follow at once.
            if (writer_.Report().ScopeKind != rsCursor)
                writer_.Template(writer_.Variant(kTextTheDocumentIncludes));
        } else if (!selection_) {
            writer_.Template(kTextThereIsTheFollowingDirectFormatting);
        } else {
            if (passWrote)
                out += QChar(kLineBreak);
            indentOpen = WriteStyleIntro(candidates, style);
        }
        WriteCandidateGroups(candidates, style);
        // The intro leaves the indent on only when candidates follow it.
        if (indentOpen)
            out += QChar(kIndent1);
        return true;
    }

    // The style's paragraphs, with what formats them entirely; those candidates leave.
    // True when the text goes on indented for the remaining candidates.
    bool WriteStyleIntro(TCandidates &candidates, int32_t style)
    {
        const TDoc &doc = writer_.Doc();
        // Built by the same function as the ranges in the styles group, so the paragraphs are
        // clipped to the scope in the same way and can be compared with the entries' ranges.
        const TRangeList paragraphs = StyleParagraphs(doc, scope_.Fragment, style);
        const int32_t number = writer_.FragmentNumber(paragraphs);
        const QString name = QString::fromStdU16String(StyleName(doc, style));
        TValues entire;
        bool any = false;
        // Moves out the entries that cover exactly the style's paragraphs. If these are 4 to 6,
        // bold on all of 4 to 6 goes into the shared description, while italic on 5 alone stays in
        // the list and is written as a fragment.
        std::erase_if(candidates, [&](const TRevealedEntry *entry) {
            if (!SameRanges(RangesOf(*entry->Ranges), paragraphs))
                return false;
            entire.Put(*entry, kind_.Kind);
            any = true;
            return true;
        });
        const TRevealSettings &settings = writer_.Settings();
        const QString shade = QString::number(settings.ShadeColor);
        const QString panel = QString::number(settings.PanelColor);
        const QString styleLink = QString::number(kind_.StyleLink);
        const QString styleNumber = QString::number(style);
        const QString parsLink = QString::number(kRevealLinkStylePars);
        const QString parsNumber = QString::number(number);
        // With nothing moved out, the list is as full as when WritePass found it not empty, so
        // there are candidates to follow and the indent stays on.
        if (!any) {
            writer_.Template(kTextTheParagraphsIncludeFragmentsWithDirect,
                             {shade, styleLink, styleNumber, name, parsLink, parsNumber, panel});
            return true;
        }
        writer_.Template(kTextTheParagraphsAreEntirelyFormattedWith,
                         {shade, styleLink, styleNumber, name, parsLink, parsNumber,
                          QString::number(settings.DimmedColor), panel,
                          QString::number(kind_.EntireLink), QString::number(number),
                          entire.Describe(doc, kind_.Kind, kGroupDescription),
                          DescribeFontAvailability(writer_, entire, kind_.Kind),
                          TRevealWriter::IconLinkText(kind_.RemoveLink, number, {}, glRemove),
                          TRevealWriter::IconLinkText(kind_.IncludeLink, number, {}, glInclude)});
        // Everything was moved out, so there is no partial formatting to announce.
        // WriteCandidateGroups then has nothing to loop over, and false keeps WritePass from
        // writing a closing indent.
        if (candidates.empty())
            return false;
        writer_.Template(kTextTheParagraphsAreAlsoPartiallyFormatted, {name});
        return true;
    }

    // With direct formatting, later candidates of the same fragments join the first.
    TCandidates TakeGroup(TCandidates &candidates, size_t at) const
    {
        TCandidates group{candidates[at]};
        if (!direct_)
            return group;
        const TRangeList ranges = RangesOf(*candidates[at]->Ranges);
        // After an erase the next candidate has moved to k, so k stays put; advancing it would
        // skip one. Say bold and underline cover range A and italic covers B: starting at bold,
        // the group is bold and underline, and the list keeps bold and italic.
        for (size_t k = at + 1; k < candidates.size();) {
            if (SameRanges(RangesOf(*candidates[k]->Ranges), ranges)) {
                group.push_back(candidates[k]);
                candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
        return group;
    }

    // Writes the candidates as lines, one group per line. TakeGroup may shorten the list behind
    // the current place, so the size is read anew on each turn.
    void WriteCandidateGroups(TCandidates &candidates, int32_t style)
    {
        QString &out = writer_.Out();
        const QString styleName =
            direct_ ? QString::fromStdU16String(StyleName(writer_.Doc(), style)) : QString();
        // Direct formatting at a cursor is written as plain text ending in a full stop; the other
        // cases get links to select and describe the fragments. The remove and include icons need
        // both direct mode and a selection.
        const bool linked = !direct_ || writer_.Settings().WholeDocument || selection_;
        const bool icons = direct_ && selection_;
        bool shaded = false;
        for (size_t at = 0; at < candidates.size(); ++at) {
            const TCandidates group = TakeGroup(candidates, at);
            if (at > 0) {
                // Lines of the same attribute follow closely, while a new attribute starts a block
                // with the other background. For attributes 1, 1, 4, 5 the second line gets a
                // break, the third the shade colour and the fourth the panel colour again.
                if (direct_ || candidates[at - 1]->Attribute == group.front()->Attribute) {
                    out += QChar(kLineBreak);
                } else {
                    shaded = !shaded;
                    out += u"\r\r";
                    const TRevealSettings &settings = writer_.Settings();
                    AppendNumberGroup(out, kBackColor,
                                      shaded ? settings.ShadeColor : settings.PanelColor);
                }
            }
            TValues values;
            for (const TRevealedEntry *entry : group)
                values.Put(*entry, kind_.Kind);
            const QString description =
                values.Describe(writer_.Doc(), kind_.Kind, kGroupDescription);
            // The style name is part of the key so that the same formatting under two styles can
            // be opened separately. Outside direct mode the name is empty and the description
            // alone tells the lines apart.
            const QString key = kind_.KeyPrefix.toString() + description + u'/' + styleName;
            // The first entry's ranges can speak for the group, since TakeGroup adds only entries
            // with the same ranges.
            const TRangeList ranges = RangesOf(*group.front()->Ranges);
            const int32_t number = writer_.FragmentNumber(ranges);
            const QString availability = DescribeFontAvailability(writer_, values, kind_.Kind);
            if (linked) {
                writer_.Template(
                    kTextFormattedWith,
                    {QString::number(kRevealLinkSelectFragment), QString::number(number), key,
                     QString::number(ranges.size()), TRevealWriter::FragmentWord(ranges.size()),
                     QString::number(kind_.DescribeLink), QString::number(number), description});
                out += availability;
            } else {
                out += description + availability + u'.';
            }
            if (icons) {
                writer_.IconLink(kind_.RemoveLink, number, {}, glRemove);
                writer_.IconLink(kind_.IncludeLink, number, {}, glInclude);
            }
            // Without icons a 0 is passed in place of the link that removes formatting from a
            // single range.
            writer_.FragmentList(ranges, key, kind_.RangeLink, false,
                                 icons ? kind_.RemoveRangeLink : 0);
        }
    }

    TRevealWriter &writer_;
    const TRevealScopeFacts &scope_;
    const TFormatGroupKind &kind_;
    // Refers to the report's record for this kind, whose entries the candidate pointers lead into.
    const TRevealedFormatting &record_;
    bool direct_;
    bool selection_;
};

} // namespace

// The group object lives for this one call, and the flag does no more than pick which table drives
// it.
void AppendFormatGroup(TRevealWriter &writer, const TRevealScopeFacts &scope, bool paragraph)
{
    FormatGroup(writer, scope, paragraph ? kParagraphGroup : kFontGroup).Write();
}
