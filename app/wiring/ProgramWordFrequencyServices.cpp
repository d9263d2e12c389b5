/*
 * Lets the word count handle input while it runs, and supplies the unwanted phrases of a language.
 */
#include "app/wiring/ProgramWordFrequencyServices.h"

#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QCoreApplication>

void ProgramWordFrequencyServices::ProcessInput()
{
    // Registered before the events are handled, so that an Esc among them is noticed; CountEnded
    // takes the key back.
    if (HotKeyManagerExists())
        GetHotKeyManager().RegisterEscHotKey();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ProgramWordFrequencyServices::CountEnded()
{
    if (HotKeyManagerExists())
        GetHotKeyManager().UnregisterEscHotKey();
}

std::vector<WideString> ProgramWordFrequencyServices::UnwantedPhrases(int32_t language)
{
    return GetOptionsHolder().GetOverusedWordsData(language).UnwantedPhrases();
}
