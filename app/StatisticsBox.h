#pragma once
// The Word count command: the statistics of the document or its selection shown in a plain
// message box with the file's facts, and the text and caption of that box.
#include "document/DocumentStatistics.h"
#include "platform/StringTypes.h"

class TDoc;

// The file size text: "(unsaved document)" while the document has no saved file or was
// changed since, else its stored size or the size on disk.
AnsiString StatisticsFileSizeText(const TDoc &doc);
// The box text as shown; the file size comes from StatisticsFileSizeText.
AnsiString StatisticsBoxText(const TDoc &doc, const TDocStatistics &statistics);
// "Selection Statistics", "Header/Footer Statistics" or "Document Statistics".
AnsiString StatisticsCaption(const TDoc &doc);
// A date as the box shows it: the short date and the long time.
AnsiString StatisticsDateText(double value);

// Counts with the progress meter and shows the box.
void ShowStatistics(TDoc &doc);
