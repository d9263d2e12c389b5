#pragma once
// Access keys of menu captions: the character after a single "&" ("&&" is a literal
// ampersand), made distinct among the items of one menu level.
#include <QChar>
#include <QString>

#include <vector>

class QWidget;

// Only this many items of one level take part in automatic access keys.
constexpr int kAccessKeyTableSize = 128;

// The upper-cased access character of a caption; a null QChar when it has none (a final
// "&" counts as none).
QChar ExtractAccessKey(const QString &caption);

// The captions of one menu level, in order: each item whose key an earlier item already
// has gets the first free letter or digit of its caption (before any tab) instead, or
// no key when none is free.
void AssignAccessKeysToCaptions(std::vector<QString> &captions);

// The same for every level of a menu (a QMenu or a QMenuBar), deepest levels first.
void AssignAccessKeys(QWidget &menu);
