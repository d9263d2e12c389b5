#pragma once
// The one QApplication of the forms tests: the test program's headless application.
#include <QApplication>

#include <functional>

class QTimer;

QApplication &TestApplication();

// Runs action on the next modal window that shows up, from the event loop, so a test
// can drive a dialog it is about to open with exec(). Deleting the returned timer
// withdraws the action.
QTimer *OnNextModalWindow(std::function<void(QWidget *)> action);
