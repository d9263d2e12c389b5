/*
 * Reads the access keys marked in menu captions and settles clashes within one menu level.
 * AssignAccessKeys handles the submenus, then collects the captions of its own level, has
 * AssignAccessKeysToCaptions change them and writes back those that differ. The clash test works
 * on a table with one key per caption, which is updated as captions get new keys.
 */
#include "app/core/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

constexpr QChar kMarker = u'&';

// The caption with every single "&" removed; "&&" stays.
QString WithoutMarkers(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != kMarker) {
            plain += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == kMarker) {
            plain += QStringLiteral("&&");
            ++i;
        }
    }
    return plain;
}

// Marks the first letter or digit before the first tab whose key is not in use.
QChar MarkFreeKey(QString &caption, const std::vector<QChar> &used)
{
    QString plain = WithoutMarkers(caption);
    qsizetype end = plain.indexOf(u'\t');
    if (end < 0)
        end = plain.size();
    for (qsizetype i = 0; i < end; ++i) {
        if (plain[i] == kMarker) {
            ++i; // the second half of a literal "&&"
            continue;
        }
        QChar key = plain[i].toUpper();
        if (plain[i].isLetterOrNumber() && std::find(used.begin(), used.end(), key) == used.end()) {
            plain.insert(i, kMarker);
            caption = plain;
            return key;
        }
    }
    caption = plain;
    return QChar();
}

} // namespace

QChar ExtractAccessKey(const QString &caption)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != kMarker)
            continue;
        if (i + 1 >= caption.size())
            return QChar();
        if (caption[i + 1] != kMarker)
            return caption[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

void AssignAccessKeysToCaptions(std::vector<QString> &captions)
{
    // Captions past the table size keep their text, and their keys are not seen by the clash test.
    const size_t count = std::min(captions.size(), static_cast<size_t>(kAccessKeyTableSize));
    std::vector<QChar> table(count);
    for (size_t i = 0; i < count; ++i)
        table[i] = ExtractAccessKey(captions[i]);
    for (size_t i = 0; i < count; ++i) {
        // A caption without a key stays without one, and the first holder of a key keeps it.
        if (table[i].isNull() || std::find(table.begin(), table.begin() + static_cast<ptrdiff_t>(i),
                                           table[i]) == table.begin() + static_cast<ptrdiff_t>(i))
            continue;
        // The whole table is passed, later keys included, so a new key does not take one that a
        // later item holds. With "&Cut", "&Copy" and "&Open", the second caption finds C and O in
        // use and becomes "Co&py".
        table[i] = MarkFreeKey(captions[i], table);
    }
}

void AssignAccessKeys(QWidget &menu)
{
    const QList<QAction *> items = menu.actions();
    std::vector<QString> captions;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (QMenu *submenu = (*it)->menu())
            AssignAccessKeys(*submenu);
    for (QAction *item : items)
        captions.push_back(item->text());
    AssignAccessKeysToCaptions(captions);
    for (size_t i = 0; i < captions.size(); ++i)
        if (items[static_cast<qsizetype>(i)]->text() != captions[i])
            items[static_cast<qsizetype>(i)]->setText(captions[i]);
}
