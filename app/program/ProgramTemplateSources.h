#pragma once
// The program's template sources: the Templates folder's files and the open documents,
// a template opened for the purpose being freed when it is given back.
#include "dialogs/styles/TemplateSources.h"

#include "services/templates/Templates.h"
#include <map>

class ProgramTemplateSources : public TemplateSources
{
public:
    std::vector<WideString> Names() const override;
    WideString TemplateName(const WideString &path) const override;
    TDoc *Open(const WideString &name) override;
    void Release(TDoc *doc) override;

private:
    std::map<TDoc *, TemplateDocument> opened_;
};
