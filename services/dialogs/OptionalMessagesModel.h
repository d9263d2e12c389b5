#pragma once
// The "Optional Messages" dialog's rules: a working copy of the 49 remembered answers,
// each message switched on or off with the answer assumed while it is off, copied back to
// the options only on OK.
#include "foundation/MessageBoxTables.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class OptionalMessagesModel
{
public:
    OptionalMessagesModel(); // copies the remembered answers

    // The entry numbers in the order the dialog lists them.
    static const std::array<int32_t, kOptionalMessageCount> &DisplayOrder();
    // The message text on one line: breaks as blanks, "%s" as "###" and "%d" as "#".
    static AnsiString LineText(int32_t entry);

    bool IsShown(int32_t entry) const;
    // Ticking shows the message; unticking keeps the assumed answer when the message
    // offers it, else takes the first answer it offers.
    void SetShown(int32_t entry, bool shown);
    // The answer box appears for a switched-off message that offers more than OK.
    bool AnswerBoxVisible(int32_t entry) const;
    // The answers the message may assume, in button order; never Cancel.
    static std::vector<int32_t> AllowedAnswers(int32_t entry);
    int32_t Answer(int32_t entry) const;
    void ChooseAnswer(int32_t entry, int32_t answer);

    // OK: the working copy becomes the remembered answers.
    void Commit() const;

private:
    std::array<uint8_t, kOptionalMessageCount> answers_{};
};
