/*
 * Keeps one formatting report per document in a static map keyed by the document's address.
 */
#include "document/FormattingReport.h"

#include <map>

namespace {

std::map<const TDoc *, std::unique_ptr<TFormattingReport>> &Reports()
{
    static std::map<const TDoc *, std::unique_ptr<TFormattingReport>> reports;
    return reports;
}

} // namespace

void TFormattingReport::Clear()
{
    for (TRevealedFormatting &record : Records) {
        // Fragments go to ReleaseFragment before the entries are cleared, which would otherwise
        // just destroy them.
        for (TRevealedEntry &entry : record.Entries)
            ReleaseFragment(std::move(entry.Ranges));
        record.Entries.clear();
    }
    if (Tables)
        ReleaseFragment(std::move(Tables));
    Fields.clear();
    Shapes.clear();
    BrokenReferences.clear();
}

TFormattingReport &FormattingReportOf(const TDoc &doc)
{
    std::unique_ptr<TFormattingReport> &report = Reports()[&doc];
    // The lookup above adds a null pointer for a new document, filled here; FindFormattingReport
    // adds nothing.
    if (!report)
        report = std::make_unique<TFormattingReport>();
    return *report;
}

const TFormattingReport *FindFormattingReport(const TDoc &doc)
{
    auto it = Reports().find(&doc);
    return it == Reports().end() ? nullptr : it->second.get();
}

void FreeFormattingReport(const TDoc &doc)
{
    // Needed when a document ends, since a later one at the same address would find its report.
    Reports().erase(&doc);
}
