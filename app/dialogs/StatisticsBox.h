#pragma once
// The Word count command: the statistics of the document or its selection shown in a plain
// message box with the file's facts, and the text and caption of that box.
#include "document/DocumentStatistics.h"
#include "platform/StringTypes.h"

class TDoc;

// The file size text: "(unsaved document)" while the document has no saved file or was
// changed since, else its stored size or the size on disk.
AnsiString StatisticsFileSizeText(const TDoc &doc);
// The stored size of the document's file, else its size on disk; below 1 when unknown.
int64_t StoredFileSize(const TDoc &doc);
// "%s bytes" with the size's digit groups apart; a negative size reads as 0.
AnsiString StatisticsBytesText(int64_t size);
// The counts from "Words:" to "Format:", after "Pages:" when withPages.
AnsiString StatisticsCountsText(const TDocStatistics &statistics, bool withPages,
                                const AnsiString &size, const AnsiString &format);
// The box text as shown; the file size comes from StatisticsFileSizeText.
AnsiString StatisticsBoxText(const TDoc &doc, const TDocStatistics &statistics);
// "Selection Statistics", "Header/Footer Statistics" or "Document Statistics".
AnsiString StatisticsCaption(const TDoc &doc);
// A date as the box shows it: the short date and the long time.
AnsiString StatisticsDateText(double value);

// Counts with the progress meter and shows the box.
void ShowStatistics(TDoc &doc);
