#pragma once
// Where the Apply Document Template dialog takes formatting from: the templates of the
// Templates folder and the open documents. The program hands its sources to the dialog.
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

class TemplateSources
{
public:
    virtual ~TemplateSources() = default;
    // The template files, then the paths of the open documents.
    virtual std::vector<WideString> Names() const = 0;
    // The Templates folder's name for a path inside it, empty for any other path.
    virtual WideString TemplateName(const WideString &path) const = 0;
    // The source's document, nil when it cannot be had; give it back with Release.
    virtual TDoc *Open(const WideString &name) = 0;
    // Frees a document opened for the purpose; an open document stays.
    virtual void Release(TDoc *doc) = 0;
};

struct TTemplateSourceLine
{
    WideString Name;  // as Open takes it
    WideString Shown; // "Template "x"" or a file name
};

// The sources as the dialog lists them, the active document never among them.
std::vector<TTemplateSourceLine> TemplateSourceLines(const TemplateSources &sources,
                                                     const TDoc &active);
