/*
 * Works on a private array of answer bytes, filled from the stored answers at construction and
 * written back by Commit, so dropping the object cancels the edits. In each byte a flag says that
 * the message is switched off, and the low seven bits name the button assumed for it. Accessors
 * that use the array check the entry number through at(), which throws when it is out of range.
 */
#include "services/dialogs/OptionalMessagesModel.h"

#include "foundation/settings/OptionalMessageAnswers.h"
#include "foundation/text/UITextCatalogue.h"

#include <algorithm>

namespace {

constexpr uint8_t kAnswerMask = 0x7F;

// Grouped by what the messages are about: files, printing, editing and finding, proofing,
// fonts and styles, then the program's notices.
constexpr std::array<int32_t, kOptionalMessageCount> kDisplayOrder = {
    0,  1,  2,  3,  4,  11, 42, 8,  45, 5,  6,  13, 18, 19, 20, 9,  14,
    30, 36, 28, 15, 12, 31, 38, 27, 43, 10, 22, 23, 24, 25, 32, 33, 34,
    35, 39, 40, 41, 21, 7,  48, 29, 37, 44, 16, 17, 26, 46, 47,
};

// The search resumes behind the inserted text, so a replacement is never scanned again. from must
// not be empty, or the loop would not end.
void ReplaceAll(AnsiString &text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != AnsiString::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

OptionalMessagesModel::OptionalMessagesModel()
{
    for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
        answers_[entry] = GetOptionalMessageAnswer(entry);
}

const std::array<int32_t, kOptionalMessageCount> &OptionalMessagesModel::DisplayOrder()
{
    return kDisplayOrder;
}

AnsiString OptionalMessagesModel::LineText(int32_t entry)
{
    AnsiString text = GetUIText(GetOptionalMessage(entry).textId);
    // Each break character becomes its own blank, so a CR LF pair leaves two.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    ReplaceAll(text, "%s", "###");
    ReplaceAll(text, "%d", "#");
    return text;
}

bool OptionalMessagesModel::IsShown(int32_t entry) const
{
    return (answers_.at(entry) & kRememberedAnswerFlag) == 0;
}

void OptionalMessagesModel::SetShown(int32_t entry, bool shown)
{
    // Showing a message clears its whole byte, the assumed answer included; a later untick
    // therefore starts from answer 0.
    if (shown) {
        answers_.at(entry) = 0;
        return;
    }
    const std::vector<int32_t> allowed = AllowedAnswers(entry);
    int32_t answer = Answer(entry);
    // A message with no allowed answers keeps the answer it has, as there is no first one to take.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), answer) == allowed.end())
        answer = allowed.front();
    ChooseAnswer(entry, answer);
}

bool OptionalMessagesModel::AnswerBoxVisible(int32_t entry) const
{
    return !IsShown(entry) && GetOptionalMessage(entry).buttons != mbSetOK;
}

std::vector<int32_t> OptionalMessagesModel::AllowedAnswers(int32_t entry)
{
    std::vector<int32_t> allowed;
    const TMsgDlgButtons buttons = GetOptionalMessage(entry).buttons;
    // Button order decides which answer SetShown falls back to, because that takes the front of
    // this list.
    for (int32_t button = mbYes; button < MsgDlgBtnCount; ++button)
        if (button != mbCancel && HasButton(buttons, button))
            allowed.push_back(button);
    return allowed;
}

int32_t OptionalMessagesModel::Answer(int32_t entry) const
{
    return answers_.at(entry) & kAnswerMask;
}

void OptionalMessagesModel::ChooseAnswer(int32_t entry, int32_t answer)
{
    // Choosing an answer also switches the message off, since the flag is set with it.
    answers_.at(entry) = static_cast<uint8_t>(kRememberedAnswerFlag | (answer & kAnswerMask));
}

void OptionalMessagesModel::Commit() const
{
    for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
        SetOptionalMessageAnswer(entry, answers_[entry]);
}
