#pragma once
// Hyper-box mark-up made readable for comparisons: codes as {N}, the no-break space as
// {nbsp}, and line breaks as the caller writes them.
#include <QString>

#include <string>
#include <string_view>

inline std::string ReadableMarkup(const QString &markup, std::string_view lineBreak = "{13}")
{
    std::string out;
    for (QChar c : markup) {
        if (c.unicode() == 13)
            out += lineBreak;
        else if (c.unicode() < 32)
            out += "{" + std::to_string(c.unicode()) + "}";
        else if (c.unicode() == 0xA0)
            out += "{nbsp}";
        else
            out += QString(c).toStdString();
    }
    return out;
}
