#pragma once
// A shown document window on a real document of several pages: the real line layout
// and pagination, the document's painting a recording stand-in sized by the laid-out
// view, and the window's commands recorded (or routed as the program routes them).
#include "DocFormTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/ZoomStep.h"
#include "embedded/CommandIds.h"
#include "foundation/ScreenUnits.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/CharClasses.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "support/QuietPageLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The scroll range is the laid-out view, as in the program.
class ExtentPainting : public RecordingPainting
{
public:
    int32_t ContentWidth(TDoc &doc) override { return doc.Extent.x; }
    int32_t ContentHeight(TDoc &doc) override { return doc.Extent.y; }
};

class RecordingFormCommands : public DocFormCommands
{
public:
    ScopedService<DocFormCommands> installed_{DocFormCommandsSlot(), *this};

    void ExecuteCommand(int32_t id) override
    {
        run.push_back(id);
        if (onCommand)
            onCommand(id);
    }
    void ExecuteCommandWithParam(int32_t id, void *data) override
    {
        run.push_back(id);
        if (id == kCmdZoomByStep)
            zoomAt.push_back(*static_cast<TZoomAtRecord *>(data));
        if (onZoomAt)
            onZoomAt(*static_cast<TZoomAtRecord *>(data));
    }
    void StampLastUserAction() override { ++stamps; }
    void ShowContextMenu(const std::vector<ContextMenuPart> &parts, TPoint) override
    {
        menus.push_back(parts);
    }

    AnsiString CommandNameWithHotKey(int32_t id) override
    {
        return "name of " + std::to_string(id);
    }
    void PopupCommandMenu(const AnsiString &menu, int32_t x, int32_t y) override
    {
        popupMenus.push_back(menu + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void EditSymbol(const WideString &font, uint32_t code) override
    {
        symbols.emplace_back(font, code);
    }

    std::vector<int32_t> run;
    std::vector<std::vector<ContextMenuPart>> menus; // the context menus shown
    std::vector<std::string> popupMenus;             // the pop-up menus of the bars
    std::vector<TZoomAtRecord> zoomAt;
    std::vector<std::pair<WideString, uint32_t>> symbols; // symbol fields shown
    std::function<void(int32_t)> onCommand;
    std::function<void(const TZoomAtRecord &)> onZoomAt;
    int stamps = 0;
};

// A paragraph of a test document.
struct ParSpec
{
    std::u16string text;
    bool pageBreakBefore = false;
    int heading = 0;  // 1-9: of that built-in heading style
    int32_t size = 0; // half-points; 0 keeps the default
    bool bold = false;
    bool italic = false;
};

class ScrollingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetScreenDpi(96);
        // Kept to the end of the run: the font manager may measure with it.
        if (!measuring)
            measuring = new platform::DeviceContext(*new QImage(64, 64, QImage::Format_RGB32));
        if (!FontManagerExists())
            CreateFontManager(*measuring);
        InitDefaultCharFormats(1033, FontManager().DefaultFont());
        SetApostrophesWordClass(0);
    }

    ScrollingTest() : engine(*measuring, lineContext) {}
    ~ScrollingTest() override { doc.reset(); }

    // A document of pages pages (a page break before each paragraph after the first),
    // shown in a 400 x 300 window; laid out up to paginated pages (all by default).
    void MakeDocument(int32_t pages, int32_t paginated = kAllPages)
    {
        std::vector<ParSpec> pars;
        for (int32_t i = 0; i < pages; ++i)
            pars.push_back({u"Page", i > 0});
        MakeDocument(pars, paginated);
    }
    void MakeDocument(const std::vector<ParSpec> &pars, int32_t paginated = kAllPages)
    {
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true); // the window goes with the document
        if (doc->Styles().Count() == 0)
            doc->Styles().AddDefaultNormal(); // style 0 of plain paragraphs
        for (size_t i = 0; i < pars.size(); ++i) {
            TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
            par.Attrs() = DefaultParAttrs();
            par.Attrs().PageBreakBefore = pars[i].pageBreakBefore ? 1 : 0;
            if (pars[i].heading > 0)
                par.Attrs().Style = HeadingStyle(pars[i].heading);
            if (pars[i].size > 0)
                par.AppendCode(caSize, uint32_t(pars[i].size));
            if (pars[i].bold)
                par.AppendCode(caBold, 1);
            if (pars[i].italic)
                par.AppendCode(caItalic, 1);
            par.AppendText(pars[i].text);
            par.AppendCode(icSpecialChar, scParMark);
        }
        Paginate(*doc, 0, paginated == kAllPages ? kAllPages : paginated - 1);
        Form().resize(400, 300);
        Form().show();
        QApplication::processEvents();
        Form().ArrangeControls();
    }
    int32_t HeadingStyle(int level)
    {
        auto style = std::make_unique<TStyle>(&doc->Styles());
        style->BuiltInId = static_cast<TBuiltInStyleId>(bsHeading1 + level - 1);
        style->Name = u"heading " + std::u16string(1, char16_t(u'0' + level));
        return doc->Styles().AddStyle(std::move(style));
    }

    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }
    int32_t ScrollY() const { return doc->ScrollPos().y; }

    void Wheel(int delta, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at(100, 100);
        QWheelEvent event(at, Form().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Form(), &event);
    }

    static inline platform::DeviceContext *measuring = nullptr;
    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    ExtentPainting painting;
    QuietPageLayout pageLayout;
    FakeDocumentEditing editing;
    TDocLineContext lineContext;
    LineLayoutEngine engine;
    ScopedLineLayout installedEngine{engine};
    RecordingFormCommands commands;
    std::unique_ptr<TDoc> doc;
};
