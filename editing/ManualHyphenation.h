#pragma once
// Manual hyphenation of the selection or of the caret's story: the layout, run with
// automatic hyphenation on as a probe, shows which line ends could split a word; the
// user is asked word by word where to put an optional hyphen. Every answer is its own
// operation, so a cancelled run keeps the hyphens put in before.
#include "document/TDoc.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

// A word the layout could split at the end of a line.
struct HyphenationQuestion
{
    WideString Word;               // without its optional hyphens
    std::vector<int32_t> Points;   // the engine's break offsets: split after Word[point]
    std::vector<int32_t> Existing; // characters before each optional hyphen already in it
    int32_t Suggested = -1;        // characters before the split the layout chose
};

struct HyphenationAnswer
{
    bool Ok = false;
    int32_t SplitAt = -1; // characters before the new optional hyphen; -1 none
};

// The Manual Hyphenation dialog, as the run asks it.
class ManualHyphenationDialog
{
public:
    virtual ~ManualHyphenationDialog() = default;
    virtual HyphenationAnswer Ask(const HyphenationQuestion &question) = 0;
};

struct HyphenationRunResult
{
    bool Cancelled = false;
    int32_t Skipped = 0; // paragraphs with the no-hyphenation attribute
};

HyphenationRunResult RunHyphenation(TDoc &doc, const THyphenationSettings &options,
                                    ManualHyphenationDialog &dialog);
// The message that ends a run that was not cancelled.
WideString HyphenationDoneMessage(int32_t skipped);
