#pragma once
// A document window without a screen for tests and tools that need a document with a
// window (collapsed headings, for one, only hide text in a window): a fixed client size
// and nothing drawn. The host gives every document it makes such a window; a document
// frees it when it carries sfFreeWindow.
#include "document/view/DocumentWindow.h"
#include "support/HeadlessDocumentHost.h"

#include <memory>

class QuietDocumentWindow : public DocumentWindow
{
public:
    QuietDocumentWindow(int32_t width, int32_t height) : width(width), height(height) {}

    int32_t ClientWidth() const override { return width; }
    int32_t ClientHeight() const override { return height; }
    void ReadSize() override {}
    void ArrangeControls() override {}
    void Relayout() override {}
    void RefreshRulers() override {}
    void ScrollContents(int32_t, int32_t) override {}
    void UpdateNow() override {}
    void SetScrollBarPositions(int32_t, int32_t) override {}
    void BringToFront() override {}
    void DetachDocument() override {}

    int32_t width;
    int32_t height;
};

class WindowedDocumentHost : public HeadlessDocumentHost
{
public:
    explicit WindowedDocumentHost(int32_t width = 800, int32_t height = 600)
        : width_(width), height_(height)
    {
    }
    std::unique_ptr<DocumentWindow> CreateWindow(TDoc &) override
    {
        return std::make_unique<QuietDocumentWindow>(width_, height_);
    }

private:
    int32_t width_;
    int32_t height_;
};
