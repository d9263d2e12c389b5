#pragma once
// The one application object of the app tests, made on first use (the test main is
// GoogleTest's own) and closed after the last test. It is a QApplication: the main
// window tests need widgets, the socket tests only its event loop.
void EnsureCoreApp();
