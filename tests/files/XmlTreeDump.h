#pragma once
// A tree in one line, for comparing parsed trees in tests: name(attr=value,...)'text'[children].
// Text is UTF-8; a unit outside ASCII is written as U+XXXX so surrogates stay visible.
#include "files/xml/TXML.h"

#include <cstdio>
#include <string>

inline std::string XmlDumpText(const WideString &text)
{
    std::string out;
    for (char16_t u : text) {
        if (u >= 0x20 && u < 0x7F)
            out += static_cast<char>(u);
        else {
            char code[12];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
            out += code;
        }
    }
    return out;
}

inline std::string XmlDump(const TXML *node)
{
    if (node == TXML::EmptyNode())
        return "(empty)";
    std::string out = node->Name;
    if (node->FirstAttribute >= 0) {
        out += '(';
        for (int32_t i = node->FirstAttribute; i <= node->LastAttribute; ++i)
            out += (i > node->FirstAttribute ? "," : "") + TXML::AttributeName(i) + "=" +
                   XmlDumpText(TXML::AttributeValue(i));
        out += ')';
    }
    if (!node->Text.empty())
        out += "'" + XmlDumpText(node->Text) + "'";
    if (!node->Children.empty()) {
        out += '[';
        for (size_t i = 0; i < node->Children.size(); ++i)
            out += (i ? "," : "") + XmlDump(node->Children[i]);
        out += ']';
    }
    return out;
}
