#pragma once
// The whole-document AutoCorrect: walks the selection, or the text from the caret's
// paragraph round to it, word by word, runs ocAutoCorrectAtPosition for each rule and position and
// lets the user accept or reject each change. The history keeps only the accepted changes, chained
// so that one undo takes them all back.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TDoc;

// The confirmation pop-up's answers.
enum TAutocorrectAnswer : uint8_t
{
    aaAccept = 1,
    aaAcceptAll = 2,
    aaAutoCorrectAll = 3,
    aaReject = 4,
    aaRejectAll = 5,
    aaCancel = 6,
};

// Where the run asks: the program's pop-up, or scripted answers in tests.
class AutocorrectQuestions
{
public:
    virtual ~AutocorrectQuestions() = default;
    // The change is made and selected; label says what it was.
    virtual TAutocorrectAnswer Ask(TDoc &doc, const WideString &label, const WideString &word,
                                   int32_t language) = 0;
    // Between paragraphs, without waiting: the user cancelled on the pop-up that stays up.
    virtual bool CancelPressed() { return false; }
};

// The number of accepted changes; nothing when the user cancelled.
std::optional<int32_t> AutoCorrectDocument(TDoc &doc, AutocorrectQuestions &questions);

// What the pop-up shows for the last change of rule.
WideString AutocorrectChangeLabel(int32_t rule, int32_t language);
