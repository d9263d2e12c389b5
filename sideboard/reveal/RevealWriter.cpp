/*
 * Appends hyper-box mark-up to the text of a report that the caller owns, and fills the report's
 * fragment table along the way. A link carries two numbers; for a fragment, FragmentNumber stores
 * the ranges first and the index it returns becomes the second number. What is expanded comes from
 * two places: a bit per group in the settings, and a set of keys in the document's board memories
 * for the fragment lists. The writer keeps references to the document, settings and report, so
 * they must outlive it. The free functions turn fragments into plain range lists and back.
 */
#include "sideboard/reveal/RevealWriter.h"

#include "document/selection/TCompoundFragment.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/reveal/ReportMarkup.h"

#include <algorithm>

using namespace hyper;

namespace {

constexpr QStringView kFragmentLineIndent = u"      ";

} // namespace

// Binds to the document's own set of expanded keys, not to a copy, so KeyExpanded sees its current
// content.
TRevealWriter::TRevealWriter(TDoc &doc, const TRevealSettings &settings, TRevealReport &report)
    : doc_(doc), settings_(settings), report_(report),
      expandedKeys_(BoardMemoriesOf(doc).revealExpandedKeys)
{
}

QString TRevealWriter::Filled(int32_t textId, const std::vector<QString> &args)
{
    return FilledText(textId, args);
}

void TRevealWriter::Template(int32_t textId, const std::vector<QString> &args)
{
    report_.Text += Filled(textId, args);
}

// Appends without looking for an equal entry, so the same ranges given twice get two numbers. The
// first entry is number 0, and earlier numbers stay valid as the table grows.
int32_t TRevealWriter::FragmentNumber(const TRangeList &ranges)
{
    report_.Fragments.push_back(ranges);
    return static_cast<int32_t>(report_.Fragments.size() - 1);
}

QString TRevealWriter::Pair(int32_t number, int32_t second)
{
    return QString::number(number) + QChar(kNumberSeparator) + QString::number(second);
}

// The same character opens and closes the link, and likewise the hidden key, so each must be
// written in pairs. The numbers come first, then the key, then the glyph.
QString TRevealWriter::IconLinkText(int32_t number, int32_t second, const QString &key,
                                    int32_t glyph)
{
    QString out{QChar(kNoBreakSpace)};
    out += QChar(kLink);
    out += QChar(kNumbers);
    out += Pair(number, second);
    out += QChar(kNumbersEnd);
    out += QChar(kHidden);
    out += key;
    out += QChar(kHidden);
    AppendNumberGroup(out, kGlyph, glyph);
    out += QChar(kLink);
    return out;
}

void TRevealWriter::IconLink(int32_t number, int32_t second, const QString &key, int32_t glyph)
{
    report_.Text += IconLinkText(number, second, key, glyph);
}

void TRevealWriter::FragmentList(const TRangeList &ranges, const QString &key, int32_t perRangeLink,
                                 bool trailingBreak, int32_t secondRangeLink)
{
    // Leaves before the trailing break too, so a single range adds nothing to the text.
    if (ranges.size() < 2)
        return;
    const bool expanded = KeyExpanded(key);
    // The icon offers the opposite of the present state, and the hidden key tells which list it
    // belongs to.
    IconLink(expanded ? kRevealLinkCollapse : kRevealLinkExpand, 0, key,
             expanded ? glCollapse : glExpand);
    QString &out = report_.Text;
    if (expanded) {
        out += u':';
        out += QChar(kLineBreak);
        for (size_t i = 0; i < ranges.size(); ++i) {
            // Each range becomes a fragment of its own, shared by its line and its icon links.
            // With 4 entries already in the table, three ranges get the numbers 4, 5 and 6 but are
            // shown as #1, #2 and #3.
            const int32_t range = FragmentNumber({ranges[i]});
            FragmentNumberLine(kRevealLinkRange, range, static_cast<int32_t>(i + 1));
            if (perRangeLink != 0)
                IconLink(perRangeLink, range, {}, glEdit);
            if (secondRangeLink != 0)
                IconLink(secondRangeLink, range, {}, glRemove);
        }
    }
    if (trailingBreak)
        out += QChar(kLineBreak);
}

void TRevealWriter::FragmentNumberLine(int32_t link, int32_t second, int32_t number)
{
    QString &out = report_.Text;
    out += QChar(kLineBreak);
    out += kFragmentLineIndent;
    out += QChar(kLink);
    out += QChar(kNumbers);
    out += Pair(link, second);
    out += QChar(kNumbersEnd);
    out += u'#';
    out += QChar(kBold);
    AppendDecimal(out, number);
    out += QChar(kBold);
    out += QChar(kLink);
}

bool TRevealWriter::Expanded(int32_t group) const
{
    // The shift binds tighter than the mask. With flags of binary 101, groups 0 and 2 are expanded
    // and group 1 is not.
    return (settings_.ExpandedGroups >> group & 1) != 0;
}

void TRevealWriter::GroupHeading(int32_t group, int32_t title)
{
    AppendGroupHeading(report_.Text, group, Expanded(group), Filled(title));
}

QString TRevealWriter::FragmentWord(size_t count)
{
    return Filled(count > 1 ? kTextFragments : kTextFragment);
}

TRangeList RangesOf(const TCompoundFragment &fragment)
{
    TRangeList ranges;
    for (int32_t i = 0; i < fragment.Count(); ++i)
        ranges.push_back(*fragment.GetRange(i));
    return ranges;
}

std::unique_ptr<TCompoundFragment> FragmentOf(const TRangeList &ranges)
{
    std::unique_ptr<TCompoundFragment> fragment = AcquireFragment();
    // Emptied first, so that inserting at Count appends and the ranges keep the order of the list.
    fragment->SetCount(0);
    for (const TTextRange &range : ranges)
        fragment->InsertRange(fragment->Count(), range);
    return fragment;
}

bool SameRanges(const TRangeList &a, const TRangeList &b)
{
    // Lists of different length are unequal, and order counts: the same ranges in another order do
    // not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TTextRange &x, const TTextRange &y) {
                          return ComparePos(x.Start, y.Start) == 0 && ComparePos(x.End, y.End) == 0;
                      });
}

QString NoBreakBlanks(QString text)
{
    return text.replace(QChar(kSpace), QChar(kNoBreakSpace));
}
