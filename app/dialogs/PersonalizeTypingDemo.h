#pragma once
// The quick personalization wizard's demonstration on its text page: a sentence types
// itself into the active document one character at a time, each after a pause of 100 to
// 799 milliseconds; after the last one every change of the document is undone, the chosen
// font given again, and the typing starts over. Stopping undoes what it typed. The form's
// timer steps it; tests step it with their own clock and pauses.
#include <cstdint>
#include <functional>

class PersonalizeWizardModel;
class TDoc;

constexpr char16_t kPersonalizeDemoText[] =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit.";

class PersonalizeTypingDemo
{
public:
    // pause: the next pause in milliseconds; random ones from 100 to 799 when not given.
    explicit PersonalizeTypingDemo(PersonalizeWizardModel &model,
                                   std::function<int32_t()> pause = {});

    // A timer tick at now (milliseconds): types the next character once its pause is over.
    void Step(uint64_t now);
    // Takes the typed text away again; the next step starts afresh.
    void Stop();
    // Characters of the sentence typed so far.
    int32_t Typed() const { return typed_; }

private:
    void UndoTyping();

    PersonalizeWizardModel &model_;
    std::function<int32_t()> pause_;
    TDoc *doc_ = nullptr; // the document typed into
    int32_t typed_ = 0;
    uint64_t due_ = 0;
    bool started_ = false;
};
