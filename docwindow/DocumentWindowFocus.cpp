/*
 * Gives the keyboard focus to a document's window when that window is a QWidget.
 */
#include "docwindow/DocumentWindowFocus.h"

#include "document/TDoc.h"

#include <QWidget>

void FocusDocumentWindow(const TDoc &doc)
{
    if (auto *window = dynamic_cast<QWidget *>(doc.Window()))
        window->setFocus();
}
