#pragma once
// The one QGuiApplication that the font tests need, made on first use (the test main is
// GoogleTest's own).
void EnsureGuiApp();
