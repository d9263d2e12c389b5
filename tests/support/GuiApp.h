#pragma once
// The test program's headless application, made on first use (the test main is
// GoogleTest's own) and closed after the last test.
class QApplication;

QApplication &EnsureGuiApp();
