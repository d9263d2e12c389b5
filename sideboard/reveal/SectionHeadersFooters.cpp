// The Headers/Footers group of the section report: for each of the six kinds whether the
// section has its own, blank or with text, or uses an earlier section's, with the links
// that create, view, create own or delete it; then the two switches that decide which
// pages get which kind.
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "sideboard/reveal/ReportMarkup.h"
#include "sideboard/reveal/SectionReportParts.h"

#include <array>

using namespace hyper;

namespace {

// The order the report lists the kinds in.
constexpr std::array<int32_t, kHeaderFooterSlotCount> kReportOrder{
    hfOddHeader, hfOddFooter, hfEvenHeader, hfEvenFooter, hfFirstHeader, hfFirstFooter};

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// Gives each kind a block of kHeaderFooterActions consecutive numbers, so an action must stay
// below that count or it would run into the next kind. Kind 2 with action 1 is the base plus two
// blocks plus 1.
int32_t LinkOf(int32_t kind, int32_t action)
{
    return kSectionLinkHeaderFooter + kHeaderFooterActions * kind + action;
}

QString ActionLink(int32_t kind, int32_t action, const QString &text)
{
    return MakeHyperLinkMarkup(LinkOf(kind, action), text);
}

// One empty paragraph, or no story at all.
bool IsBlank(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    // A field without a range has no text to show, so it counts as blank.
    if (!GetFieldRange(doc, field, range))
        return true;
    for (int32_t par = range.Start.Par; par <= range.End.Par; ++par) {
        // Only the first and last paragraphs are cut by the range. From offset 5 of paragraph 3 to
        // offset 2 of paragraph 5, the loop reads paragraph 3 from 5 on, all of paragraph 4 and
        // the first two characters of paragraph 5.
        const int32_t from = par == range.Start.Par ? range.Start.Offset : 0;
        const int32_t to = par == range.End.Par ? range.End.Offset : doc.ParagraphAt(par)->Length();
        // Spaces and control characters do not count as text, so several paragraphs holding
        // nothing else are still blank. A no-break space lies above the limit and does count.
        for (int32_t at = from; at < to; ++at)
            if (doc.ParagraphAt(par)->CharAt(at) > u' ')
                return false;
    }
    return true;
}

bool HasOwn(const TSection &section)
{
    for (ObjectHandle field : section.HeaderFooter)
        if (field != kNoHandle)
            return true;
    return false;
}

// The text id is the first of a run with one text per kind, in kind order; adding the kind picks
// the right one.
QString ViewOrDelete(int32_t textId, int32_t kind, const QString &view)
{
    return FilledText(textId + kind, {ActionLink(kind, hfaView, view),
                                      ActionLink(kind, hfaDelete, Text("Delete"))});
}

QString NoOwn(int32_t kind)
{
    // The texts that name a header or footer come once per kind, in kind order.
    return FilledText(kTextNoOwnEvenPageHeader + kind,
                      {ActionLink(kind, hfaCreate, Text("Create"))});
}

// Expects a kind whose slot is filled in this section; AppendHeadersFooters sends the empty ones
// to AppendInheritedKind.
void AppendOwnKind(TSectionReportWriter &w, int32_t kind)
{
    const ObjectHandle field = w.Section().HeaderFooter[kind];
    QString &out = w.Out;
    out += QChar(kLineBreak);
    const QString viewEdit = FilledText(kTextViewEdit);
    if (IsBlank(w.Doc, field)) {
        // The first section has nothing to inherit, so a blank story there reads as having none.
        // In a later section a blank story still replaces the inherited one, so it is listed and
        // can be deleted.
        out += w.Index > 0 ? ViewOrDelete(kTextBlankEvenPageHeaderOr, kind, viewEdit) : NoOwn(kind);
        return;
    }
    out += ViewOrDelete(kTextEvenPageHeaderOr, kind, viewEdit);
    // The callback is optional; without it the note is left out.
    if (w.Settings.PageUsesHeaderFooter && !w.Settings.PageUsesHeaderFooter(field))
        out += QChar(kLineBreak) +
               FilledText(kTextNoteCurrentlyNoneOfTheDocument,
                          {FilledText(IsFooterSlot(kind) ? kTextFooter2026 : kTextHeader2025)});
}

void AppendInheritedKind(TSectionReportWriter &w, int32_t kind)
{
    // Walks back to the nearest earlier section with its own story and stops at the first hit. For
    // index 3, with stories in sections 0 and 2, the owner is 2. For the first section the loop
    // does not run and the owner stays -1.
    int32_t owner = -1;
    for (int32_t i = w.Index - 1; i >= 0 && owner < 0; --i)
        if (w.Sections[size_t(i)]->HeaderFooter[kind] != kNoHandle)
            owner = i;
    QString &out = w.Out;
    out += QChar(kLineBreak);
    // A blank story in the first section counts as none, in step with AppendOwnKind. A blank one
    // in a later section is still named as the owner.
    if (owner < 0 || (owner == 0 && IsBlank(w.Doc, w.Sections.front()->HeaderFooter[kind]))) {
        out += NoOwn(kind);
        return;
    }
    const QString number = QString::number(w.Index + 1);
    out += FilledText(kTextSectionHasNoDefinedIndividualEvenPageHeader + kind,
                      {number, number, w.SectionLink(owner),
                       ActionLink(kind, hfaCreateOwn,
                                  FilledText(kTextCreateOwnEvenPageHeaderFor + kind, {number}))});
}

// The first-page switch belongs to the section itself, while the odd and even switch is read from
// the first section and stands for the whole document.
void AppendSwitches(TSectionReportWriter &w, bool firstPage)
{
    const QString number = QString::number(w.Index + 1);
    if (firstPage)
        w.Out += QStringLiteral("\r\r") +
                 w.CheckBox(kSectionLinkFirstPage, w.Section().PageSetup.DifferentFirstPage != 0) +
                 FilledText(kTextDifferentHeaderAndFooterOnThe, {number});
    w.Out += QStringLiteral("\r\r") +
             w.CheckBox(kSectionLinkOddEven, w.FirstSetup().DifferentOddEven != 0) +
             FilledText(kTextDifferentHeadersFootersOnOddAnd);
}

} // namespace

void AppendHeadersFooters(TSectionReportWriter &w)
{
    const int32_t k = w.Index;
    const TSection &section = w.Section();
    // A section's break flag describes the break at its end, so the break before this section is
    // found in the previous one. After a continuous break the group lists only the stories the
    // section has, with no links to create any, and drops the first-page switch.
    if (k > 0 && w.Sections[size_t(k - 1)]->Format.BreakFlag == sbContinuous) {
        const QString number = QString::number(k + 1);
        w.Out += FilledText(kTextTheDocumentPagesOfSectionUse, {number, number});
        if (HasOwn(section)) {
            w.Out += FilledText(kTextButSectionStillHasItsOwn, {number});
            // The report order decides only the sequence. The kind itself remains the index into
            // the slots and the offset into the texts.
            for (int32_t kind : kReportOrder)
                if (section.HeaderFooter[kind] != kNoHandle)
                    w.Out +=
                        QChar(kLineBreak) + ViewOrDelete(kTextEvenPageHeaderOr, kind, Text("View"));
        }
        AppendSwitches(w, false);
        return;
    }
    for (size_t i = 0; i < kReportOrder.size(); ++i) {
        // Each kind begins with a line break of its own, so this one makes an empty line between
        // kinds.
        if (i > 0)
            w.Out += QChar(kLineBreak);
        const int32_t kind = kReportOrder[i];
        if (section.HeaderFooter[kind] != kNoHandle)
            AppendOwnKind(w, kind);
        else
            AppendInheritedKind(w, kind);
    }
    AppendSwitches(w, true);
}
