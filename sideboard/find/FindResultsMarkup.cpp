/*
 * Builds one document's block of the result list by appending mark-up to the caller's string.
 * Nothing is written until the hits are complete; then come the optional header, the note on
 * collapsed text, and either the rows or a one-line message. The links carry the document's index
 * and the hit's index, so they hold only while the open documents and the stored hits stay as they
 * were.
 */
#include "sideboard/find/FindResultsMarkup.h"

#include "document/DocSearchStates.h"
#include "document/view/CollapsedHeadings.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/text/TextArgs.h"
#include "sideboard/find/FindPanelScope.h"
#include "sideboard/find/PanelHits.h"

#include <string>

using namespace hyper;

namespace {

constexpr char16_t kLineEnd = 0x000D;

// The hit text keeps its own marks (grey context, bold found text, line breaks); any
// other control character of the document becomes a space.
QString HitMarkup(const WideString &text)
{
    // A control character left in the text would be read as mark-up by the list, so all but the
    // three permitted ones are replaced one for one.
    QString out = QString::fromStdU16String(text);
    for (QChar &c : out)
        if (c.unicode() < kSpace && c.unicode() != kSnippetMark && c.unicode() != kFoundMark &&
            c.unicode() != kLineEnd)
            c = QChar(kSpace);
    return out;
}

// The header's box link and the number group after it carry the same pair, the toggle link and the
// document index. The file name goes through MarkupSafeText because it is foreign text inside
// mark-up.
void AppendHeader(TDoc &doc, int32_t docIndex, const WideString &fileName,
                  const TFindResultsLook &look, QString &out)
{
    const bool expanded = !SearchStateOf(doc).ResultsCollapsed;
    // The rule separates this block from an earlier one, so the first block gets none.
    if (!out.isEmpty())
        out += QChar(kRule);
    out += QChar(kLineBreak);
    out += MakeHyperLinkMarkupEx(kLinkToggleDocument, docIndex,
                                 QString(QChar(expanded ? kMinusBox : kPlusBox)));
    out += QChar(kPassive);
    out += QChar(kNumbers);
    AppendDecimal(out, kLinkToggleDocument);
    out += QChar(kNumberSeparator);
    AppendDecimal(out, docIndex);
    out += QChar(kNumbersEnd);
    out += QChar(kBold);
    out += MarkupSafeText(QString::fromStdU16String(fileName));
    out += QChar(kBold);
    out += QChar(kSpace);
    AppendNumberGroup(out, kTextColor, look.SecondaryTextColor);
    out += u'(';
    AppendDecimal(out, PanelHitCount(doc));
    out += u')';
    out += QChar(kTextColor);
    out += QChar(kTextColor);
    if (expanded)
        out += u':';
    out += QChar(kPassive);
    out += QChar(kLineBreak);
    if (expanded)
        out += QChar(kLineBreak);
}

void AppendHitRows(TDoc &doc, int32_t docIndex, const TFindResultsLook &look, QString &out)
{
    // Texts and hit records are parallel lists: the count comes from the records but indexes the
    // texts, so both must be filled and cleared together.
    const std::vector<WideString> &texts = SearchStateOf(doc).PanelHitTexts;
    const int32_t count = PanelHitCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        const bool odd = i % 2 == 0; // rows are numbered from 1
        AppendNumberGroup(out, kBackColor, odd ? look.ShadeColor : look.PanelColor);
        out += QChar(kLineBreak);
        AppendDecimal(out, i + 1);
        out += u'.';
        out += QChar(kNoBreakSpace);
        // The document is coded in the link number and the hit in the item, which counts from zero
        // while the label counts from one. For document index 2, the third hit is labelled "3."
        // and has link 1002, item 2; its replace glyph has link 10002, item 2.
        out += MakeHyperLinkMarkupEx(kLinkSelectHit + docIndex, i, HitMarkup(texts[size_t(i)]));
        if (look.ReplaceLinks) {
            out += QChar(kSpace);
            QString glyph;
            AppendNumberGroup(glyph, kGlyph, kReplaceGlyph);
            out += MakeHyperLinkMarkupEx(kLinkReplaceHit + docIndex, i, glyph);
        }
        out += QChar(kLineBreak);
    }
    // Sets the panel colour again, so that the last row's shade does not run on into the next
    // document's block.
    if (look.SeveralDocuments)
        AppendNumberGroup(out, kBackColor, look.PanelColor);
}

// The note on the text the search left out under collapsed headings, with its two links.
void AppendCollapsedNote(TDoc &doc, int32_t docIndex, QString &out)
{
    const int32_t parts = CollapsedHeadings(doc).RebuildCollapsedRanges();
    if (parts == 0)
        return;
    // The index is passed twice, once for each of the note's two links, in the order the catalogue
    // text takes its arguments.
    const AnsiString index = std::to_string(docIndex);
    out += QString::fromUtf8(
        FormatUIText(kTextNoteTheSearchHasOmittedThe,
                     {std::to_string(kLinkSelectCollapsed), index, std::to_string(parts),
                      std::to_string(kLinkExpandCollapsed), index}));
    out += QChar(kLineBreak);
    out += QChar(kLineBreak);
}

} // namespace

bool AppendFindResults(TDoc &doc, int32_t docIndex, const WideString &fileName,
                       const TFindResultsLook &look, QString &out)
{
    if (!PanelHitsComplete(doc))
        return false;
    if (look.SeveralDocuments)
        AppendHeader(doc, docIndex, fileName, look, out);
    const int32_t count = PanelHitCount(doc);
    if (!look.SeveralDocuments || !SearchStateOf(doc).ResultsCollapsed) {
        AppendCollapsedNote(doc, docIndex, out);
        if (count == 0)
            out += QStringLiteral("No matches.") + QChar(kLineBreak);
        else if (count > kMostListedHits)
            out += QStringLiteral("Too many matches.") + QChar(kLineBreak);
        else
            AppendHitRows(doc, docIndex, look, out);
    }
    out += QChar(kLineBreak);
    // Depends on the count alone: a collapsed block that lists no rows still reports that its hits
    // can be selected.
    return count >= 1 && count <= kMostListedHits;
}
