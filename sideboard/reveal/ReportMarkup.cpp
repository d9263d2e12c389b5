/*
 * Builds report markup: template arguments pass to FormatUIText as UTF-8, and a group heading is
 * put together from a link and formatting marks.
 */
#include "sideboard/reveal/ReportMarkup.h"

#include "forms/HyperBoxMarkup.h"
#include "foundation/text/TextArgs.h"

using namespace hyper;

QString FilledText(int32_t textId, const std::vector<QString> &args)
{
    std::vector<AnsiString> utf8;
    utf8.reserve(args.size());
    for (const QString &arg : args)
        utf8.push_back(arg.toStdString());
    return QString::fromStdString(FormatUIText(textId, utf8));
}

void AppendGroupHeading(QString &out, int32_t group, bool expanded, const QString &title)
{
    out += MakeHyperLinkMarkup(group, QString(QChar(expanded ? kMinusBox : kPlusBox)));
    out += QChar(kBold);
    out += QChar(kPassive);
    out += QChar(kNumbers);
    AppendDecimal(out, group);
    out += QChar(kNumbersEnd);
    out += title;
    if (expanded)
        out += u':';
    // Bold and passive have no end marks of their own; repeating them switches both off after the
    // title.
    out += QChar(kBold);
    out += QChar(kPassive);
}
