/*
 * Keeps the program responsive during a word count: ProcessInput handles waiting events with the
 * Esc hot key registered, and CountEnded gives the key back. Without a hot key manager both skip
 * the key.
 */
#include "app/ProgramWordFrequencyServices.h"

#include "docwindow/THotKeyManager.h"
#include "foundation/TOptionsHolder.h"

#include <QCoreApplication>

void ProgramWordFrequencyServices::ProcessInput()
{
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
