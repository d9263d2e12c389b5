#pragma once
// How the find engine asks and tells: the program answers with its message boxes, status
// bar meter and event pump; tests script the answers.
#include "platform/StringTypes.h"

#include <cstdint>

class FindUi
{
public:
    virtual ~FindUi() = default;
    // A confirmation with a "Do not show again" entry; true for "yes".
    virtual bool AskToContinue(const AnsiString &question, int32_t dontShowEntry) = 0;
    virtual void Tell(const AnsiString &message) = 0;
    // The dialog (or the find panel) shown with the focus in the find or replace box.
    virtual void ShowWithFocus(bool replaceBox) { (void)replaceBox; }
    // A search starts or ends: wait cursor, Esc taken for cancelling, input held off.
    virtual void SearchStarted() {}
    virtual void SearchEnded() {}
    // Lets the interface run; Esc meanwhile cancels the search.
    virtual void Pump() {}
    virtual bool Cancelled() const { return false; }
    virtual void BeginProgress(int32_t maximum, const AnsiString &caption)
    {
        (void)maximum;
        (void)caption;
    }
    virtual void SetProgress(int32_t position) { (void)position; }
    virtual void EndProgress() {}
    // Program event 2500, "Found text".
    virtual void FoundText() {}
};
