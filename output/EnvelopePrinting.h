#pragma once
// Printing envelope pages: the envelope print dialog of its own (printer, print to file,
// copies, collation; its printer kept apart from the document print dialog's), and the run
// that puts each envelope page on a paper of the envelope's size, landscape for feed
// methods 3 to 5, placed on the printer's page as the feed method says. A PDF file has no
// feed: each of its pages is the envelope page itself.
#include "platform/StringTypes.h"
#include "platform/printing/Printers.h"

#include <cstdint>
#include <vector>

class TDoc;

class EnvelopePrintDialogModel
{
public:
    EnvelopePrintDialogModel(std::vector<AnsiString> printers, const AnsiString &firstPrinter);

    const std::vector<AnsiString> &Printers() const { return printers_; }
    AnsiString PrinterName() const;
    platform::PrinterDetails PrinterDetails() const;
    // The number of copies read from the box; 1 when it holds no number.
    int32_t Copies() const;

    int32_t PrinterIndex = 0;
    bool PrintToFile = false;
    WideString CopiesText = u"1"; // the box starts at one copy each time
    bool Collate = true;

private:
    std::vector<AnsiString> printers_;
};

struct EnvelopeFeed
{
    int32_t Method = 5; // 0-5
    bool FaceUp = false;
};

// Pages first..last of the laid-out document after the envelope print dialog; copies
// collated repeat the range, else each page. A device that fails stops the run with
// "Cannot initialize printer."; false when nothing was printed.
bool PrintEnvelopePages(TDoc &doc, int32_t first, int32_t last, const EnvelopeFeed &feed);

// Envelope paragraphs in the selection, or on the caret's page when nothing is selected;
// the document is laid out in print layout for the question.
bool SelectionHasEnvelopes(TDoc &doc);
// The envelope pages the selection covers (one range), else the caret's page, printed in
// print layout; false when nothing was printed.
bool PrintSelectedEnvelopes(TDoc &doc, const EnvelopeFeed &feed);
// What the envelope dialog asks as it opens: envelopes selected, or on the caret's page;
// when neither and nothing is selected, the caret moves to the end of the main text if
// envelope pages end the document, and they are looked for there. False with the caret
// outside the main text.
bool FindEnvelopesToPrint(TDoc &doc);
