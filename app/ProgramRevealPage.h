#pragma once
// The program's side of the Reveal formatting page: the language chooser, the commands,
// the message box and the document window's focus it reaches through its hooks.
class QWidget;

QWidget *CreateRevealPage(QWidget *host);
