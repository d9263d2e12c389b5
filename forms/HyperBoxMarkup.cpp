#include "forms/HyperBoxMarkup.h"

using namespace hyper;

QString MakeHyperLinkMarkup(int32_t number, const QString &text)
{
    return QString(QChar(kLink)) + QChar(kNumbers) + QString::number(number) + QChar(kNumbersEnd) + text +
           QChar(kLink);
}

QString MakeHyperLinkMarkupEx(int32_t number, int32_t second, const QString &text)
{
    return QString(QChar(kLink)) + QChar(kNumbers) + QString::number(number) + QChar(kNumberSeparator) +
           QString::number(second) + QChar(kNumbersEnd) + text + QChar(kLink);
}

QString MarkupSafeText(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < kSpace)
            c = QChar(kSpace);
    return text;
}
