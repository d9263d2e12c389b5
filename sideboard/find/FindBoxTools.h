#pragma once
// What the Find/Replace dialog and the find panel give each of their two boxes alike: the
// menu of special symbols that writes a symbol's code into the box, and the bar of format
// commands under it.
#include <functional>

class QComboBox;
class QToolButton;
class QWidget;

// A row of command-bar buttons with the pictures of the font, paragraph, style and language
// commands of the find (or replace) format, each named by its command id; afterCommand runs
// after each, whether or not it ran.
QWidget *MakeFindFormatBar(QWidget *parent, bool replace,
                           const std::function<void()> &afterCommand);

// The button beside a box that opens the menu of special symbols.
QToolButton *MakeSpecialSymbolButton(QWidget *parent);

// The menu opens at the button's right edge; the box takes the focus afterwards.
void ShowSpecialSymbolMenu(QToolButton &button, QComboBox &box, bool replaceBox);
