#pragma once
// The one Qt application of a program without a main window of its own (tests,
// benchmarks, tools): made on first use on the offscreen platform unless another is
// chosen, so fonts, drawing and widgets work without a screen. A QApplication, so widgets
// can be built too.
class QApplication;

QApplication &EnsureHeadlessApplication();
// Deletes it; a test program does so after its last test, while Qt's own statics exist.
void CloseHeadlessApplication();
