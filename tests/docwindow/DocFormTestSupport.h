#pragma once
// A document window on a test document: the program's services answer from fields, and
// the document's painting is a recording stand-in that fills what it is asked to paint
// with one colour per call and hands out a plain caret.
#include "document/TPar.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "foundation/ProgramEvents.h"
#include "foundation/colors/BasicColors.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"
#include "tests/document/FakeDocumentServices.h"

#include <QApplication>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class FormDocumentHost : public FakeDocumentHost
{
public:
    std::unique_ptr<DocumentWindow> CreateWindow(TDoc &doc) override
    {
        return std::make_unique<TDocForm>(doc);
    }
};

class FakeDocFormHost : public DocFormHost, public ProgramEventSink
{
public:
    ScopedService<DocFormHost> installed_{DocFormHostSlot(), *this};
    ScopedService<ProgramEventSink> listening_{ProgramEventSlot(), *this};

    uint32_t ViewControls(const TDoc &) const override { return controls; }
    bool IsFullScreen() const override { return false; }
    uint32_t FullScreenGui() const override { return 128; }
    bool IsCustomizingToolbars() const override { return customizing; }
    uint32_t SpotlightOptions() const override { return spotlight; }
    bool IsTearingDownWindows() const override { return false; }
    bool CaretBlockedByDocument(const TDoc &) const override { return false; }
    bool IsClosingForDriveRemoval() const override { return driveRemoved; }
    void ActivateDocumentWindow(TDoc &) override { ++activations; }
    TSaveAnswer AskYesNoCancel(const WideString &text) override
    {
        questions.push_back(text);
        return answer;
    }
    bool SaveDocument(TDoc &) override
    {
        ++saves;
        return saveSucceeds;
    }
    void DocumentWindowClosed(TDoc &) override { ++closed; }
    void FireEvent(int32_t id) override { events.push_back(id); }
    void ShowStatusMessage(const WideString &text) override { status = text; }
    void SetActiveDocument(TDoc *doc) override { active = doc; }
    const QImage *PrintRunSnapshot() const override { return snapshot; }

    uint32_t controls = 0x01030000; // scroll bars, no rulers
    bool customizing = false;
    uint32_t spotlight = 0;
    bool driveRemoved = false;
    TSaveAnswer answer = TSaveAnswer::Cancel;
    bool saveSucceeds = true;
    std::vector<WideString> questions;
    int activations = 0, saves = 0, closed = 0;
    TDoc *active = nullptr;
    std::vector<int32_t> events;
    WideString status;
    const QImage *snapshot = nullptr;
};

// Records each update region and fills it with the colour of the moment: white like an
// empty page, or another colour when a test wants to see what was painted.
class RecordingPainting : public DocFormPainting
{
public:
    ScopedService<DocFormPainting> installed_{DocFormPaintingSlot(), *this};

    void Paint(TDoc &, platform::DeviceContext &dc, const platform::Region &update,
               const TRect &textArea) override
    {
        regions.push_back(update);
        textAreas.push_back(textArea);
        dc.FillRegion(update, color);
    }
    QImage UpdateCaretShape(TDoc &) override
    {
        ++shapes;
        QImage caret(caretSize.x, caretSize.y, QImage::Format_RGB32);
        caret.fill(Qt::white); // white XOR inverts what lies below
        return caret;
    }
    TPoint ComputeCaretPoint(TDoc &) override { return caretPoint; }
    int32_t ContentWidth(TDoc &) override { return contentWidth; }
    int32_t ContentHeight(TDoc &) override { return contentHeight; }

    static constexpr platform::ColorRef kTint = 0x00F0E0D0; // 0xD0E0F0 as a QRgb
    platform::ColorRef color = kWhite;
    std::vector<platform::Region> regions;
    std::vector<TRect> textAreas;
    TPoint caretSize{2, 18};
    TPoint caretPoint{30, 40};
    int32_t contentWidth = 100;
    int32_t contentHeight = 1000;
    int shapes = 0;
};

// The characters of a paragraph without its control characters and paragraph mark.
inline std::u16string ParagraphText(const TDoc &doc, int32_t par)
{
    std::u16string text;
    const TPar &p = *doc.ParagraphAt(par);
    for (int32_t at = 0; at < p.Length(); ++at) {
        if (p.CharAt(at) >= 0x20)
            text += p.CharAt(at);
    }
    return text;
}

inline void SendFocus(QWidget &widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(&widget, &event);
}

// A shown window of a fixed size on a new document, painted once.
class DocFormTest : public ::testing::Test
{
protected:
    DocFormTest() : doc(true)
    {
        doc.SetStateFlag(sfFreeWindow, true); // the window goes with the document
        Form().resize(400, 300);
        Form().show();
        // The platform's own activation and focus first; each test starts without focus.
        QApplication::processEvents();
        SendFocus(Form(), QEvent::FocusOut);
        Form().UpdateNow();
        painting.regions.clear();
        painting.shapes = 0;
    }

    TDocForm &Form() { return *static_cast<TDocForm *>(doc.Window()); }
    QRgb Pixel(int x, int y) { return Form().Surface().pixel(x, y) & 0xFFFFFF; }

    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    TDoc doc;
};
