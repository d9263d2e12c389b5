/*
 * Shortens a name for a button: "Delete Style" gives "DS", "Bookmarks" gives "Boo".
 */
#include "sideboard/board/ShortButtonText.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int kInitials = 3;
constexpr int kLetters = 3;

} // namespace

QString ShortButtonText(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"));
    // Empty parts are skipped, so word.front() below always has a character to read.
    const QStringList words = name.split(separators, Qt::SkipEmptyParts);
    if (words.size() < 2)
        return name.left(kLetters);
    QString initials;
    for (const QString &word : words.mid(0, kInitials))
        initials += word.front().toUpper();
    return initials;
}
