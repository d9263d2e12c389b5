#pragma once
// The text a board button shows while its command has no picture: the initials of a
// name of several words, else its first three letters; the full name is the button's hint.
#include <QString>

QString ShortButtonText(const QString &name);
