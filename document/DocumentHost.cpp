/*
 * Gives document code access to the surrounding program through five separate slots, one per role
 * of DocumentHost. A caller fetches a role with its Get function, which asks the slot anew on each
 * call; the slot functions serve those who install an answer. As the roles have separate slots,
 * one can be answered by a different object than the others.
 */
#include "document/DocumentHost.h"

#include "platform/ServiceSlotListing.h"

namespace {

ServiceSlot<DocumentSettings> settingsSlot =
    ServiceSlot<DocumentSettings>::Required("document settings");
ServiceSlot<DocumentPlaces> placesSlot = ServiceSlot<DocumentPlaces>::Required("document places");
ServiceSlot<OpenDocuments> openDocumentsSlot =
    ServiceSlot<OpenDocuments>::Required("open documents");
ServiceSlot<InterfaceUpdates> interfaceUpdatesSlot =
    ServiceSlot<InterfaceUpdates>::Required("interface updates");
ServiceSlot<FontSpellingState> fontSpellingSlot =
    ServiceSlot<FontSpellingState>::Required("font and spelling state");

} // namespace

ServiceSlot<DocumentSettings> &DocumentSettingsSlot()
{
    return settingsSlot;
}
QM_LIST_SLOT(DocumentSettingsSlot)

DocumentSettings &GetDocumentSettings()
{
    return settingsSlot.Get();
}

ServiceSlot<DocumentPlaces> &DocumentPlacesSlot()
{
    return placesSlot;
}
QM_LIST_SLOT(DocumentPlacesSlot)

DocumentPlaces &GetDocumentPlaces()
{
    return placesSlot.Get();
}

ServiceSlot<OpenDocuments> &OpenDocumentsSlot()
{
    return openDocumentsSlot;
}
QM_LIST_SLOT(OpenDocumentsSlot)

OpenDocuments &GetOpenDocuments()
{
    return openDocumentsSlot.Get();
}

ServiceSlot<InterfaceUpdates> &InterfaceUpdatesSlot()
{
    return interfaceUpdatesSlot;
}
QM_LIST_SLOT(InterfaceUpdatesSlot)

InterfaceUpdates &GetInterfaceUpdates()
{
    return interfaceUpdatesSlot.Get();
}

ServiceSlot<FontSpellingState> &FontSpellingStateSlot()
{
    return fontSpellingSlot;
}
QM_LIST_SLOT(FontSpellingStateSlot)

FontSpellingState &GetFontSpellingState()
{
    return fontSpellingSlot.Get();
}

// One host goes into five slots, as a different base class each time. Members are destroyed in
// reverse order of declaration, so the font and spelling role is given up first and the settings
// role last.
ScopedDocumentHost::ScopedDocumentHost(DocumentHost &host)
    : settings_(DocumentSettingsSlot(), host), places_(DocumentPlacesSlot(), host),
      openDocuments_(OpenDocumentsSlot(), host), interfaceUpdates_(InterfaceUpdatesSlot(), host),
      fontSpelling_(FontSpellingStateSlot(), host)
{
}
