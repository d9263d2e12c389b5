/*
 * Starts and stops the services that documents rely on. Start-up sets the default language and
 * font, registers the operations and then creates one object, whose constructor installs its
 * members as the program's services. Clean-up destroys that object, and its destructor clears what
 * was installed.
 */
#include "app/ProgramDocumentServices.h"

#include "document/OperationServices.h"
#include "document/SelectionServices.h"
#include "document/TDoc.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/TextOperationHandlers.h"
#include "foundation/LanguageTags.h"
#include "foundation/TFontManager.h"
#include "foundation/TServiceBitmap.h"

#include <QLocale>

#include <memory>
#include <stdexcept>

namespace {

constexpr int32_t kEnglishUnitedStates = 0x0409;

std::unique_ptr<ProgramDocumentServices> services;

// The user's language as the default formats take it; English when it is unknown.
int32_t UserLanguage()
{
    const int32_t lcid = LanguageIdFromTag(QLocale().bcp47Name().toStdString());
    return lcid > 0 ? lcid : kEnglishUnitedStates;
}

} // namespace

// The host's callback uses painting_, which is declared earlier and so is destroyed later than
// host_.
ProgramDocumentServices::ProgramDocumentServices()
    : lineLayout_(ServiceBitmap().DC(), lineContext_),
      host_([this](const TDoc &doc) { painting_.Forget(doc); })
{
    InstallLineLayout(&lineLayout_);
    InstallLinePaintContext(&paintContext_);
    SetDocumentLayout(&pageLayout_);
    SetPostEditLayout(&pageLayout_);
    SetOperationServices(&operations_);
    SetSelectionServices(&selection_);
    SetDocumentEditing(&editing_);
    SetDocumentHost(&host_);
    SetDocFormPainting(&painting_);
}

// Clears the pointers in the reverse of the order in which they were set. This body runs before
// the members are destroyed, so no installed pointer outlives its target.
ProgramDocumentServices::~ProgramDocumentServices()
{
    SetDocFormPainting(nullptr);
    SetDocumentHost(nullptr);
    SetDocumentEditing(nullptr);
    SetSelectionServices(nullptr);
    SetOperationServices(nullptr);
    SetPostEditLayout(nullptr);
    SetDocumentLayout(nullptr);
    InstallLinePaintContext(nullptr);
    InstallLineLayout(nullptr);
}

void StartDocumentUnit()
{
    DocumentUnitStartup(UserLanguage(), FontManager().DefaultFont());
    RegisterTextOperations();
    RegisterFormatOperationHandlers();
    services = std::make_unique<ProgramDocumentServices>();
}

void StopDocumentUnit()
{
    services.reset();
}

ProgramDocumentServices &GetProgramDocumentServices()
{
    // Fails loudly before start-up and after clean-up instead of dereferencing null.
    if (!services)
        throw std::logic_error("no document services");
    return *services;
}
