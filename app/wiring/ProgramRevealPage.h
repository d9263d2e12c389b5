#pragma once
// The program's side of the Reveal formatting and Sections pages: the language chooser,
// the commands, the message box and the document window's focus they reach through their
// hooks.
class QWidget;

QWidget *CreateRevealPage(QWidget *host);
QWidget *CreateSectionsPage(QWidget *host);
