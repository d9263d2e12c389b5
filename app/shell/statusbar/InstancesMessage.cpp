/*
 * Builds the message that tells how many instances of the selected text were found.
 * InstancesFactsOf gathers the facts from a document's view marks; the other two functions work
 * from those facts alone, deciding whether to show the message and making its markup.
 */
#include "app/shell/statusbar/InstancesMessage.h"

#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/text/NumberFormatting.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

constexpr int32_t kMinProgressShown = 2;
constexpr int kEllipsisPlaces = 4;
constexpr int kSpacesBeforeLinks = 8;

QString Bracketed(int32_t link, const QString &text)
{
    return QStringLiteral("[") + MakeHyperLinkMarkup(link, text) + QStringLiteral("]");
}

// The number, and while searching a "..." that moves through four places.
QString CountText(const TInstancesFacts &facts)
{
    QString count = QString::fromUtf8(FormatIntSpaced(facts.count));
    if (!facts.searching)
        return count;
    // A counter of 5 gives place 1: one space, the dots, two spaces. The spaces add up to three at
    // each place, so the text behind the dots stays put.
    const int place = facts.progressCounter % kEllipsisPlaces;
    return count + QString(place, QChar(hyper::kNoBreakSpace)) + QStringLiteral("...") +
           QString(kEllipsisPlaces - 1 - place, QChar(hyper::kNoBreakSpace));
}

} // namespace

bool InstancesMessageShown(const TInstancesFacts &facts)
{
    // A running search shows from a counter of 3 on, whatever the count; a finished one needs at
    // least two matches.
    return facts.searching ? facts.progressCounter > kMinProgressShown : facts.count > 1;
}

QString InstancesMessageText(const TInstancesFacts &facts)
{
    // The found text, then "so far", then the same two for a header or footer.
    const int32_t textId = kTextInstancesOfTheSelectedTextInTheDocument +
                           (facts.headerFooter ? 2 : 0) + (facts.searching ? 1 : 0);
    // The four texts must have consecutive ids: a header or footer still being searched takes the
    // first id plus 3.
    const AnsiString format = GetUIText(textId);
    // The count goes in as a link; the rest of the text is the catalogue's.
    const QString filled = QString::fromUtf8(FillTextArgs(format, {"\x01"}));
    QString text = filled;
    // Character 1 only marks the place in the filled text, and the link markup replaces it
    // afterwards.
    text.replace(QChar(1), MakeHyperLinkMarkup(ilSelectAll, CountText(facts)));
    text += QString(kSpacesBeforeLinks, QChar(hyper::kNoBreakSpace));
    text += Bracketed(ilOptions, QString(QChar(0x2026))) + Bracketed(ilHelp, QStringLiteral("?")) +
            Bracketed(ilClose, QStringLiteral("X"));
    return text;
}

TInstancesFacts InstancesFactsOf(const TDoc &doc)
{
    const TSelectionMatches &matches = ViewMarksOf(doc).Matches;
    TInstancesFacts facts;
    facts.count = matches.MatchCount();
    // A negative search state means that no search is running.
    facts.searching = matches.SearchState >= 0;
    facts.progressCounter = matches.ProgressCounter;
    facts.headerFooter = doc.EditedHeaderFooter != kNoHandle;
    return facts;
}
