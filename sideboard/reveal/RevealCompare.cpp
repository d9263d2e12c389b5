// The comparison tool of the Reveal formatting page: the prompts while the two fragments
// are recorded, then their differences, each side with a link that applies the other's.
#include "document/DescribeFormatting.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TParAttrs.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/reveal/RevealParts.h"

using namespace hyper;

namespace {

constexpr uint32_t kDifferenceDescription = dfNegativeStates | dfColorValues | dfNonBreakingBlanks;
constexpr QStringView kButtonGap = u"       ";

// One side of the comparison: the formatting common to its whole fragment, with an attribute left
// unset where the stretches disagree.
struct TComparedFormat
{
    TCharAttrs Chars;
    TParAttrs Pars;
    int32_t Number = 0; // the second number of its fragment links
    bool Mixed = false;
};

// The attributes a comparison ignores: the character style, the language and the list.
void DropIgnored(TComparedFormat &format)
{
    // Unset on both sides, these attributes compare as equal and never show up as a difference.
    format.Chars[caCharStyle] = kUnsetCharAttr;
    format.Chars[caLanguage] = kUnsetCharAttr;
    for (int field = pfList; field <= pfCollapsed; ++field)
        ClearParAttr(format.Pars, field);
}

// Mixed values of a format gathered over several stretches, the ignored ones aside.
bool HasMixedCharAttr(const TCharAttrs &chars)
{
    for (int attribute = 0; attribute < kCharAttrCount; ++attribute)
        if (attribute != caCharStyle && attribute != caLanguage &&
            chars[attribute] == kUnsetCharAttr)
            return true;
    return false;
}

bool HasMixedParAttr(const TParAttrs &pars)
{
    // The skipped range pfList to pfCollapsed is the one DropIgnored clears; keep the two in step,
    // or the note about mixed formatting would speak of attributes the comparison leaves out.
    for (int field = 0; field < kParAttrsFieldCount; ++field)
        if ((field < pfList || field > pfCollapsed) && IsParAttrUnset(pars, field))
            return true;
    return false;
}

// Turns recorded ranges into a comparable format. The fragment is only a temporary for the two
// queries and is handed back through ReleaseFragment once the values are in format.
TComparedFormat GatherFormat(TRevealWriter &writer, const TRangeList &ranges)
{
    TComparedFormat format;
    std::unique_ptr<TCompoundFragment> fragment = FragmentOf(ranges);
    TTextRange span;
    GetFragmentSpan(*fragment, span);
    GetCommonCharFormat(writer.Doc(), fragment.get(), span, format.Chars);
    GetCommonParFormat(writer.Doc(), fragment.get(), span, format.Pars);
    ReleaseFragment(std::move(fragment));
    // Worked out from the gathered values, where unset still means mixed; after DropIgnored an
    // unset value can also mean ignored.
    format.Mixed = HasMixedCharAttr(format.Chars) || HasMixedParAttr(format.Pars);
    DropIgnored(format);
    format.Number = writer.FragmentNumber(ranges);
    return format;
}

QString Link(int32_t number, int32_t second, const QString &text)
{
    return MakeHyperLinkMarkupEx(number, second, text);
}

// What side i has that the other has not, as links; false when nothing differs.
void AppendDifference(TRevealWriter &writer, const TComparedFormat &mine,
                      const TComparedFormat &other, int32_t side)
{
    // Works on copies, since the caller needs both formats again for the opposite direction. If
    // side 1 is bold and side 2 is not, at the same size, the size is removed and only the bold
    // state is left to describe.
    TCharAttrs chars = mine.Chars;
    RemoveEqualCharAttrs(chars, other.Chars);
    TParAttrs pars = mine.Pars;
    RemoveEqualParFields(pars, other.Pars);
    // The style is taken out of the paragraph attributes so that it gets a link of its own below
    // and is not described a second time among them.
    const int32_t style = GetParAttr(pars, pfStyle);
    ClearParAttr(pars, pfStyle);
    const TDoc &doc = writer.Doc();
    std::vector<QString> parts;
    if (const AnsiString text =
            DescribeFormatting(&chars, nullptr, ", ", kDifferenceDescription, &doc);
        !text.empty())
        parts.push_back(Link(kRevealLinkFontOfFragment, mine.Number, QString::fromStdString(text)));
    if (const AnsiString text =
            DescribeFormatting(nullptr, &pars, ", ", kDifferenceDescription, &doc);
        !text.empty())
        parts.push_back(Link(kRevealLinkParOfFragment, mine.Number, QString::fromStdString(text)));
    // Still set only when the styles differ, because RemoveEqualParFields has cleared an equal
    // one.
    if (style != kUnsetParAttr)
        parts.push_back(Link(kRevealLinkFragmentStyle, mine.Number,
                             TRevealWriter::Filled(kTextTheStyle, {QString::fromStdU16String(
                                                                      StyleName(doc, style))})));
    // Neither the opening sentence nor the offer to apply is written for a side with nothing to
    // list.
    if (parts.empty())
        return;
    writer.Template(kTextTheFragmentIsFormattedWith,
                    {QString::number(kRevealLinkSelectFragment), QString::number(mine.Number),
                     QString::number(side)});
    writer.Out() += parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        writer.Out() += QStringLiteral(", ") + parts[i];
    writer.Out() += u'.';
    // The target is the other side: 3 - 1 is 2 and 3 - 2 is 1.
    writer.Template(kTextApplyTheAboveFormattingToThe,
                    {QString::number(kRevealLinkCompareApply), QString::number(side),
                     QString::number(3 - side)});
}

void AppendResult(TRevealWriter &writer, const TBoardMemories &memory)
{
    const TComparedFormat first = GatherFormat(writer, memory.comparedFragments[0]);
    const TComparedFormat second = GatherFormat(writer, memory.comparedFragments[1]);
    // The ignored attributes are already dropped, so two fragments that differ only in language
    // are reported as the same.
    if (CharAttrsEqual(first.Chars, second.Chars) && ParAttrsEqual(first.Pars, second.Pars)) {
        writer.Template(kTextTheSelectedFragment1AndFragment,
                        {QString::number(kRevealLinkSelectFragment), QString::number(first.Number),
                         QString::number(kRevealLinkSelectFragment),
                         QString::number(second.Number)});
    } else {
        writer.Template(kTextFormattingDifferences);
        // Called once in each direction, because each call lists only its own side's values and
        // offers to apply them to the other.
        AppendDifference(writer, first, second, 1);
        AppendDifference(writer, second, first, 2);
    }
    // Follows both outcomes: fragments with equal common formatting can still hold mixed values,
    // which the comparison itself does not show.
    if (first.Mixed && second.Mixed)
        writer.Template(kTextNoteThatBothSelectedFragmentsInclude);
    else if (first.Mixed || second.Mixed) {
        // Exactly one side is mixed here, so testing the first is enough to tell which.
        const TComparedFormat &mixed = first.Mixed ? first : second;
        writer.Template(kTextNoteThatTheSelectedFragmentIncludes,
                        {QString::number(kRevealLinkSelectFragment), QString::number(mixed.Number),
                         QString::number(first.Mixed ? 1 : 2)});
    }
    // The centre and bold marks work as switches: the pair before the link turns them on and the
    // pair after it turns them off.
    QString &out = writer.Out();
    out += QChar(kCentre);
    out += u"\r\r\r\r";
    out += QChar(kBold);
    out += MakeHyperLinkMarkup(kRevealLinkCompareEnd, TRevealWriter::Filled(kTextClose2156));
    out += QChar(kBold);
    out += QChar(kCentre);
    out += u"\r\r";
}

void AppendRecording(TRevealWriter &writer, const TBoardMemories &memory)
{
    // The first fragment is looked up only in the other branch, as it is not recorded yet while
    // the state is csFirst.
    if (memory.compareState == csFirst)
        writer.Template(kTextPleaseSelectTheFirstFragmentIn);
    else
        writer.Template(kTextTheFirstSelectionFragmentHasBeen,
                        {QString::number(kRevealLinkSelectFragment),
                         QString::number(writer.FragmentNumber(memory.comparedFragments[0]))});
    writer.Template(kTextOrClickTheCancelButtonBelow);
    QString &out = writer.Out();
    out += QChar(kCentre);
    out += QChar(kLineBreak);
    out += QChar(kBold);
    const QString ok = TRevealWriter::Filled(kTextOK2154);
    // OK is a link only while there is a selection to record that is not merely a table row end;
    // otherwise the same word appears in grey and cannot be clicked.
    if (HasSelection(writer.Doc()) && !IsTableRowEndSelected(writer.Doc()))
        out += MakeHyperLinkMarkup(kRevealLinkCompareOk, ok);
    else
        out += QChar(kGreyText) + ok + QChar(kGreyText);
    out += kButtonGap;
    out += MakeHyperLinkMarkup(kRevealLinkCompareEnd, TRevealWriter::Filled(kTextCancel2155));
    out += QChar(kCentre);
    out += QChar(kBold);
    out += u"\r\r";
}

} // namespace

// The state in the document's board memories decides what is written. In csResult both compared
// fragments must already be recorded, since AppendResult reads the two; any other state counts as
// still recording.
void AppendCompareTool(TRevealWriter &writer)
{
    const TBoardMemories &memory = BoardMemoriesOf(writer.Doc());
    if (memory.compareState == csResult)
        AppendResult(writer, memory);
    else
        AppendRecording(writer, memory);
}
