#pragma once
// The word-frequency count: every word and phrase of the main text and the notes with
// all their places, phrases that say little dropped. It runs on the user-interface thread,
// lets the program handle input every 50 paragraphs and every 50 entries, and ends without
// a table when Esc was pressed meanwhile. It is a long operation (foundation/LongOperation.h):
// the program-wide busy bit is set while it runs, so key handlers, commands and closing
// refuse work.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

constexpr int32_t kWordFrequencyProgressMax = 410;

// What the count asks of the program. Optional: the null object handles no input (so Esc
// never cancels) and knows no unwanted words.
class WordFrequencyServices
{
public:
    virtual ~WordFrequencyServices() = default;
    // Lets the program handle pending input with the Esc hot key registered; Esc asks the
    // running long operation to stop (LongOperation.h).
    virtual void ProcessInput() {}
    // The count is over: the Esc hot key goes.
    virtual void CountEnded() {}
    // The unwanted words and phrases of the language's overused-word data.
    virtual std::vector<WideString> UnwantedPhrases(int32_t /*language*/) { return {}; }
};

ServiceSlot<WordFrequencyServices> &WordFrequencyServicesSlot();
WordFrequencyServices &GetWordFrequencyServices();

// Fills the document's table unless it is current; false when the count was cancelled
// (the table is freed) or the document was closed meanwhile.
bool GetWordFrequencies(TDoc &doc);
