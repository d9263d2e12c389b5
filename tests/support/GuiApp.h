#pragma once
// The one QGuiApplication that font and drawing tests need, made on first use (the test
// main is GoogleTest's own) and closed after the last test.
void EnsureGuiApp();
