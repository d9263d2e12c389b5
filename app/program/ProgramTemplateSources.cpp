/*
 * Looks a name up first as the Revove Zedu, then among the open documents, then as a template
 * file, and owns only the documents it opened from a file.
 */
#include "app/program/ProgramTemplateSources.h"

#include "document/TDoc.h"
#include "services/clipboard/MadeRevoveZedu.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

// The Revove Zedu's document, when the program has made one.
TDoc *RevoveZeduDocument()
{
    TRevoveZedu *bank = MadeRevoveZedu();
    return bank != nullptr ? &bank->Document() : nullptr;
}

constexpr char16_t kRevoveZeduName[] = u"Revove Zedu";

} // namespace

std::vector<WideString> ProgramTemplateSources::Names() const
{
    std::vector<WideString> names = GetOpenDocumentNames();
    if (RevoveZeduDocument())
        names.emplace_back(kRevoveZeduName);
    return names;
}

WideString ProgramTemplateSources::TemplateName(const WideString &path) const
{
    return IsInTemplatesFolder(path) ? GetTemplateRelativeName(path) : WideString();
}

TDoc *ProgramTemplateSources::Open(const WideString &name)
{
    // This name does not fall through to the files: with no Revove Zedu made, the answer is null.
    if (name == kRevoveZeduName)
        return RevoveZeduDocument();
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
    // A document that was already open is not in the map, so erasing it does nothing and callers
    // may release whatever Open gave them.
    opened_.erase(doc);
}
