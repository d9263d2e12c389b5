// The section report: the group headings and the groups of breaks, page settings,
// columns, page numbering, line numbers and notes; headers and footers have a file of
// their own.
#include "sideboard/reveal/SectionReport.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/FieldCodes.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/MeasureUnits.h"
#include "sideboard/reveal/ReportMarkup.h"
#include "sideboard/reveal/SectionPaperText.h"
#include "sideboard/reveal/SectionReportParts.h"

using namespace hyper;

namespace {

constexpr int32_t kSampleNumbers = 5;

const QString kLineBreak2 = QStringLiteral("\r\r");

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// Shows the break that ends the given section, so the break before a section needs the previous
// section passed in.
QString BreakLink(int32_t link, const TSection &section)
{
    // The break texts follow one another in break kind order.
    return MakeHyperLinkMarkup(link,
                               FilledText(kTextContinuousSectionBreak + section.Format.BreakFlag));
}

// The first section has no break before it and the last has none after it, so a middle section
// gets both sentences.
void AppendBreaks(TSectionReportWriter &w)
{
    QString &out = w.Out;
    const int32_t k = w.Index;
    if (k > 0) {
        const TSection &previous = *w.Sections[size_t(k - 1)];
        out += Text("%1 before.").arg(BreakLink(kSectionLinkBreakBefore, previous));
        // SectionLink takes the index counted from 0 and adds 1 itself, while a plain number in
        // the text needs the 1 added here. For index 2 this note links Section 2 and prints 3.
        if (w.BottomAligned(previous))
            out += kLineBreak2 + FilledText(kTextNoteIncludesBottomAlignedFootnotesOn,
                                            {w.SectionLink(k - 1), QString::number(k + 1)});
    }
    if (k < int32_t(w.Sections.size()) - 1) {
        // Parts the two sentences, and is needed only when the first one was written.
        if (k > 0)
            out += QChar(kLineBreak);
        out += Text("%1 after.").arg(BreakLink(kSectionLinkBreakAfter, w.Section()));
        if (w.BottomAligned(w.Section()))
            out += kLineBreak2 + FilledText(kTextNoteSectionIncludesBottomAlignedFootnotes,
                                            {QString::number(k + 1), w.SectionLink(k + 1)});
    }
}

void AppendPageSettings(TSectionReportWriter &w)
{
    QString &out = w.Out;
    const TPageSetup &setup = w.Section().PageSetup;
    const QString orientation =
        Text(setup.Orientation == poLandscape ? "landscape orientation" : "portrait orientation");
    out += QChar(kLineBreak);
    // All three places are filled in one call, so a percent sign inside an inserted text is not
    // taken for another place.
    out += Text("Paper format: %1, %2. %3")
               .arg(SectionPaperText(setup), orientation, w.Change(kSectionLinkPaper));
    out += kLineBreak2;
    // The arguments must keep the order of the places in the catalogue text; the unit suffix is
    // passed once, right after the left margin.
    out += FilledText(kTextMarginsLeftTopRightBottomHeader,
                      {UnitNumber(setup.LeftMargin), QString::fromStdString(GetUnitSuffix()),
                       UnitNumber(setup.TopMargin), UnitNumber(setup.RightMargin),
                       UnitNumber(setup.BottomMargin), UnitNumber(setup.HeaderDistance),
                       UnitNumber(setup.FooterDistance), w.Change(kSectionLinkMargins)});
    const int32_t k = w.Index;
    // After a continuous break the section goes on within a page already begun, so the document is
    // asked which section's page setup holds at its first paragraph. The note links that section,
    // the previous one and the break between them, whose type can be changed there.
    if (k > 0 && w.Sections[size_t(k - 1)]->Format.BreakFlag == sbContinuous) {
        const TSection *governing = w.Doc.PageSetupSectionOf(w.Section().FirstPar);
        out += kLineBreak2;
        out += FilledText(kTextThePagesOfSectionUseThe,
                          {QString::number(k + 1), w.SectionLink(governing->Index),
                           w.SectionLink(k - 1),
                           MakeHyperLinkMarkup(kSectionLinkBreakBefore,
                                               Text("Click here to change break type."))});
    }
    out += kLineBreak2;
    // Ticked from the first section's setup, whichever section is reported, since the setting is
    // shown as one for the whole document.
    out += w.CheckBox(kSectionLinkMirrorMargins, w.FirstSetup().MirrorMargins != 0);
    out += Text("Mirror margins in all the document sections");
}

void AppendColumns(TSectionReportWriter &w)
{
    const TSectionFormat &format = w.Section().Format;
    w.Out += QChar(kLineBreak);
    // A count of 0 reads as one column too.
    if (format.ColumnCount <= 1) {
        w.Out += Text("1 column. %1").arg(w.Change(kSectionLinkColumns));
        return;
    }
    // The text about the line between columns brings its own semicolon, so the pattern has none
    // before that place.
    w.Out += Text("%1 columns; %2%3. %4")
                 .arg(QString::number(format.ColumnCount),
                      Text(format.EqualWidths ? "equal column width"
                                              : "columns can have different widths"),
                      Text(format.LineBetween ? "; line between columns" : ""),
                      w.Change(kSectionLinkColumns));
}

// "1, 2, 3, 4, 5, ..." in the number format.
QString NumberSample(TNumberFormat format)
{
    QString sample;
    // Each number is followed by a comma and a space, the last one included, so the dots can be
    // added directly.
    for (int32_t number = 1; number <= kSampleNumbers; ++number)
        sample +=
            QString::fromStdU16String(FormatNumberByNumberingType(number, format)) + Text(", ");
    return sample + Text("...");
}

QString FormattedNumber(int32_t number, TNumberFormat format)
{
    return QString::fromStdU16String(FormatNumberByNumberingType(number, format));
}

void AppendPageNumbering(TSectionReportWriter &w)
{
    const TSection &section = w.Section();
    const QString start =
        section.PageNumberStart == -1
            ? Text("numbering continues from previous section")
            : Text("numbering starts at %1")
                  .arg(FormattedNumber(section.PageNumberStart, section.PageNumberFormat));
    w.Out += QChar(kLineBreak);
    w.Out +=
        Text("Default number format: %1; %2. %3")
            .arg(NumberSample(section.PageNumberFormat), start, w.Change(kSectionLinkPageNumbers));
}

void AppendLineNumbers(TSectionReportWriter &w)
{
    const TPageSetup &setup = w.Section().PageSetup;
    // A step of 0 means that lines are not numbered, so the other line number settings are not
    // shown. The link to change them follows in both cases.
    if (setup.LineNumberStep == 0) {
        w.Out += Text("\rNo line numbers. ");
    } else {
        static const char *const restarts[] = {"restart numbering each page",
                                               "restart numbering each section",
                                               "continuous numbering"};
        // The value is used as an index into the table above, so it is clamped to keep a stored
        // value out of range from reading past the ends. The strings must stay in the order of the
        // restart values.
        const int32_t restart =
            std::clamp(setup.LineNumberRestart, int32_t(lrEachPage), int32_t(lrContinuous));
        // A distance of 0 stands for an automatic one and is not shown as a length.
        const QString distance =
            setup.LineNumberDistance == 0
                ? Text("Auto")
                : QString::fromStdString(FormatMeasure(setup.LineNumberDistance));
        w.Out += Text("\rStart at: %1; distance from text: %2; count by: %3; %4. ")
                     .arg(QString::number(setup.LineNumberStart), distance,
                          QString::number(setup.LineNumberStep), Text(restarts[restart]));
    }
    w.Out += w.Change(kSectionLinkLineNumbers);
}

void AppendNotes(TSectionReportWriter &w)
{
    const TSection &section = w.Section();
    const TNoteSettings &foot = section.Footnotes;
    QString &out = w.Out;
    out += QChar(kLineBreak);
    // The restart texts follow one another in the order of the restart values, and the cap at
    // nrEachPage keeps a larger value from reaching an unrelated text. A position other than the
    // bottom of the page reads as below text.
    out += FilledText(kTextFootnoteLocationNumberFormatFootnoteNumbering,
                      {Text(foot.Position == npBottomOfPage ? "bottom of page" : "below text"),
                       NumberSample(foot.NumberFormat),
                       FormattedNumber(foot.StartNumber, foot.NumberFormat),
                       FilledText(kTextNumberingContinuesFromPreviousSection +
                                  std::min<int32_t>(foot.Restart, nrEachPage)),
                       w.Change(kSectionLinkFootnotes)});
    const TNoteSettings &end = section.Endnotes;
    out += kLineBreak2;
    // Endnotes know only two restart texts, so the choice is a plain test and not an offset:
    // whatever is not nrEachSection reads as continuing.
    out += FilledText(
        kTextEndnoteLocationNumberFormatEndnoteNumbering,
        {Text(end.Position == npEndOfDocument ? "end of document" : "end of section"),
         NumberSample(end.NumberFormat), FormattedNumber(end.StartNumber, end.NumberFormat),
         FilledText(end.Restart == nrEachSection ? kTextNumberingRestartsWithEachNewSection
                                                 : kTextNumberingContinuesFromPreviousSection),
         w.Change(kSectionLinkEndnotes)});
    // Both separator boxes show bits of one byte kept by the document, so they look the same in
    // every section's report. Suppressing endnotes is a setting of the section.
    const uint8_t separators = w.Doc.NoteSeparators;
    out += kLineBreak2 +
           w.CheckBox(kSectionLinkSuppressEndnotes, section.PageSetup.SuppressEndnotes != 0) +
           Text("Suppress endnotes");
    out += kLineBreak2 +
           w.CheckBox(kSectionLinkFootnoteSeparator, (separators & kFootnoteSeparatorBit) != 0) +
           Text("Footnote separators in all the document sections");
    out += kLineBreak2 +
           w.CheckBox(kSectionLinkEndnoteSeparator, (separators & kEndnoteSeparatorBit) != 0) +
           Text("Endnote separators in all the document sections");
}

void AppendGroup(TSectionReportWriter &w, int32_t group)
{
    QString &out = w.Out;
    out += QChar(kLineBreak);
    // The break just added is already counted, so a size of 1 means that nothing was written
    // before. The first group thus gets no rule above it, and each later one does.
    if (out.size() > 1) {
        out += QChar(kLineBreak);
        out += QChar(kRule);
        out += QChar(kLineBreak);
    }
    // One bit per group, counted from the lowest. With flags of binary 10, only group 1 is
    // expanded.
    const bool expanded = (w.Settings.ExpandedGroups >> group & 1) != 0;
    // The group titles follow one another in group order.
    AppendGroupHeading(out, group, expanded, FilledText(kTextBreaks + group));
    if (!expanded)
        return;
    out += QChar(kLineBreak);
    using Writer = void (*)(TSectionReportWriter &);
    // Indexed by group number, so the order must match the section group values. A new group needs
    // an entry here, or its slot stays null and the call below goes through a null pointer.
    static const Writer writers[kSectionGroupCount] = {
        AppendBreaks,      AppendPageSettings,   AppendColumns, AppendPageNumbering,
        AppendLineNumbers, AppendHeadersFooters, AppendNotes};
    writers[group](w);
}

} // namespace

// Settings that hold for the whole document are read from the first section. There must be at
// least one section.
const TPageSetup &TSectionReportWriter::FirstSetup() const
{
    return Sections.front()->PageSetup;
}

// The callback is optional; without it no section counts as having such footnotes and the notes
// about them are left out.
bool TSectionReportWriter::BottomAligned(const TSection &section) const
{
    return Settings.BottomAlignedFootnotes && Settings.BottomAlignedFootnotes(section);
}

// The link number uses the index counted from 0 and the text counts from 1: index 2 links to the
// base plus 2 and reads Section 3.
QString TSectionReportWriter::SectionLink(int32_t index) const
{
    return MakeHyperLinkMarkup(kSectionLinkSection + index, Text("Section %1").arg(index + 1));
}

QString TSectionReportWriter::Change(int32_t link)
{
    return MakeHyperLinkMarkup(link, FilledText(kTextChange));
}

QString TSectionReportWriter::CheckBox(int32_t link, bool ticked)
{
    return MakeHyperLinkMarkup(link, QString(QChar(ticked ? kChecked : kUnchecked)));
}

// Takes the section's index counted from 0, which must lie within the document's sections. The
// writer collects the text while the groups are appended in order, and each group sees what came
// before it to decide on its rule.
QString BuildSectionReport(TDoc &doc, int32_t section, const TSectionReportSettings &settings)
{
    TSectionReportWriter writer{doc, doc.Sections(), section, settings, {}};
    // A document with a single section has no section breaks, so that group is left out and the
    // page settings open the report.
    if (writer.Sections.size() > 1)
        AppendGroup(writer, sgBreaks);
    for (int32_t group = sgPageSettings; group < kSectionGroupCount; ++group)
        AppendGroup(writer, group);
    writer.Out += kLineBreak2;
    return writer.Out;
}
