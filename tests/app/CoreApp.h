#pragma once
// The one QCoreApplication that the socket tests need, made on first use (the test main
// is GoogleTest's own) and closed after the last test.
void EnsureCoreApp();
