/*
 * Simulates typing on a timer. Step waits for the due time, types one character and draws the next
 * pause; once the sentence is complete, the following due tick clears it and the cycle restarts.
 */
#include "app/dialogs/PersonalizeTypingDemo.h"

#include "app/core/DocumentFormOf.h"
#include "app/dialogs/PersonalizeWizard.h"
#include "document/undo/UndoRedo.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QRandomGenerator>

#include <iterator>

namespace {

// Leaves out the terminating zero.
constexpr int32_t kTextLength = int32_t(std::size(kPersonalizeDemoText)) - 1;

int32_t RandomPause()
{
    // bounded excludes its limit, so the longest pause is 100 + 699 = 799.
    return 100 + int32_t(QRandomGenerator::global()->bounded(700));
}

} // namespace

PersonalizeTypingDemo::PersonalizeTypingDemo(PersonalizeWizardModel &model,
                                             std::function<int32_t()> pause)
    : model_(model), pause_(pause ? std::move(pause) : RandomPause)
{
}

void PersonalizeTypingDemo::Step(uint64_t now)
{
    if (!started_) {
        // The first tick only sets the deadline, so typing starts after a pause.
        started_ = true;
        due_ = now + uint64_t(pause_());
        return;
    }
    if (now < due_)
        return;
    due_ = now + uint64_t(pause_());
    TDoc *doc = GetActiveDocument();
    TDocForm *form = doc ? DocumentFormOf(*doc) : nullptr;
    if (!form)
        return;
    if (doc != doc_) {
        UndoTyping();
        doc_ = doc;
    }
    if (typed_ == kTextLength) {
        UndoTyping();
        // Undoing everything also took back the font change, so it is applied again before the
        // next round.
        model_.SetFont(model_.Font(), model_.FontSize());
        return;
    }
    form->TypeChar(kPersonalizeDemoText[typed_++]);
}

void PersonalizeTypingDemo::Stop()
{
    UndoTyping();
    started_ = false;
}

void PersonalizeTypingDemo::UndoTyping()
{
    // The stored pointer is compared with the active document before it is followed.
    if (doc_ && typed_ > 0 && GetActiveDocument() == doc_)
        UndoAll(*doc_);
    typed_ = 0;
    doc_ = nullptr;
}
