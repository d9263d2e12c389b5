/*
 * Sets up what line layout needs in a test and offers helpers to build paragraphs, lay them out
 * and measure them. The measuring context and font manager are made once and kept for later
 * suites, while each test gets its own engine, installed for as long as the test runs.
 */
#include "LayoutFixture.h"

#include "document/TInlineCode.h"
#include "foundation/ScreenUnits.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/CharClasses.h"
#include "platform/DeviceContext.h"
#include "tests/support/GuiApp.h"

#include <QImage>

namespace {

QImage *image = nullptr;
platform::DeviceContext *measuring = nullptr;

} // namespace

TPar &FakeLayoutOwner::AddPar()
{
    pars_.push_back(std::make_unique<TPar>(this));
    // The cached index must match the position in the vector, which is what ParagraphAt looks up.
    pars_.back()->IndexCache = int32_t(pars_.size()) - 1;
    SetDefaultParAttrs(pars_.back()->Attrs());
    return *pars_.back();
}

void LayoutTest::SetUpTestSuite()
{
    EnsureGuiApp();
    SetScreenDpi(96);
    // This runs once for each suite, so the guards keep a second suite from making the context and
    // the font manager again.
    if (!measuring) {
        image = new QImage(64, 64, QImage::Format_RGB32);
        measuring = new platform::DeviceContext(*image);
    }
    if (!FontManagerExists())
        CreateFontManager(*measuring);
    InitDefaultCharFormats(1033, FontManager().DefaultFont());
    SetApostrophesWordClass(0);
}

void LayoutTest::SetUp()
{
    engine = std::make_unique<LineLayoutEngine>(*measuring, context);
    installedEngine.emplace(*engine);
}

void LayoutTest::TearDown()
{
    // Paragraphs go first, while the engine is still installed, and the engine is destroyed only
    // after it has been uninstalled.
    owner.Clear();
    installedEngine.reset();
    engine.reset();
}

void LayoutTest::AppendText(TPar &par, std::u16string_view text)
{
    size_t start = 0;
    // The extra round at i == size flushes the last run of text. For "a", tab, "b" the result is
    // text "a", a code for the tab, then text "b".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] >= u' ')
            continue;
        if (i > start)
            par.AppendText(text.substr(start, i - start));
        if (i < text.size())
            par.AppendCode(icSpecialChar, text[i]);
        start = i + 1;
    }
}

TPar &LayoutTest::AddPar(std::u16string_view text)
{
    TPar &par = owner.AddPar();
    AppendText(par, text);
    par.AppendCode(icSpecialChar, scParMark);
    return par;
}

std::vector<TLine *> &LayoutTest::Layout(TPar &par, int32_t width)
{
    par.ResetLayout(true, width);
    return par.Lines();
}

int32_t LayoutTest::ToTwips(int32_t units)
{
    return MeasureScale{}.ToTwips(units);
}

int32_t LayoutTest::FromTwips(int32_t twips)
{
    return MeasureScale{}.FromTwips(twips);
}

int32_t LayoutTest::CharWidth(char16_t ch)
{
    const TCharAttrs &format = DefaultCharAttrs();
    TSharedFont &font = FontManager().SelectSharedFont(
        FontAttrs(format.Attr), MeasureScale{}.FontHeight(format[caSize]), true, measuring);
    return font.GetCharWidth(ch);
}

std::u16string LayoutTest::LineText(const TLine &line)
{
    std::u16string text;
    for (int32_t i = 0; i < line.Length; ++i)
        text.push_back(line.Par->CharAt(line.StartOffset + i));
    return text;
}
