/*
 * Lends documents by name to whoever needs a template. One that is already open is handed out as
 * it is; others are opened and owned by opened_ until Release.
 */
#include "app/ProgramTemplateSources.h"

#include "services/TDocDispatcher.h"

std::vector<WideString> ProgramTemplateSources::Names() const
{
    return GetOpenDocumentNames();
}

WideString ProgramTemplateSources::TemplateName(const WideString &path) const
{
    return IsInTemplatesFolder(path) ? GetTemplateRelativeName(path) : WideString();
}

TDoc *ProgramTemplateSources::Open(const WideString &name)
{
    if (TDoc *open = FindOpenDocument(name, false))
        return open;
    TemplateDocument opened = OpenTemplateDocument(name);
    TDoc *doc = opened.Get();
    if (doc)
        opened_.emplace(doc, std::move(opened));
    return doc;
}

void ProgramTemplateSources::Release(TDoc *doc)
{
    // A document that was already open has no entry, so this leaves it alone.
    opened_.erase(doc);
}
