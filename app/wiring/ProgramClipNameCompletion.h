#pragma once
// The clip name completion of the running program: its list made on first need and wired
// to the Clip Library page and the Insert clip command.
#include "docwindow/ClipNameCompletionHook.h"

#include <memory>

class TReplaceClipFileNameForm;

class ProgramClipNameCompletion : public ClipNameCompletionHook
{
public:
    ProgramClipNameCompletion();
    ~ProgramClipNameCompletion() override;

    void Typed(TDoc &doc, QWidget &window, const QRect &caretLine) override;
    bool KeyDown(TDoc &doc, uint8_t shift, uint8_t key) override;
    void Hide() override;

private:
    std::unique_ptr<TReplaceClipFileNameForm> form_;
};
