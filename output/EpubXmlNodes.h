#pragma once
// Elements and attributes of the package documents the ePub writer builds as XML trees.
#include "files/xml/TXML.h"
#include "platform/StringTypes.h"

namespace epub_xml {

inline TXML *Element(TXML *parent, const char *name, const WideString &text = {})
{
    TXML *node = TXML::AddElement(parent, name);
    node->Text = text;
    return node;
}

inline void Attr(TXML *node, const char *name, const AnsiString &value)
{
    TXML::AddAttribute(node, name, value);
}

} // namespace epub_xml
