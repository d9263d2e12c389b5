#pragma once
// The program's side of the word-frequency count: pending input is handled with the Esc
// hot key registered, and the unwanted words and phrases come from the overused-words
// data of the options holder.
#include "editing/WordFrequencies.h"

class ProgramWordFrequencyServices : public WordFrequencyServices
{
public:
    void ProcessInput() override;
    void CountEnded() override;
    std::vector<WideString> UnwantedPhrases(int32_t language) override;
};
