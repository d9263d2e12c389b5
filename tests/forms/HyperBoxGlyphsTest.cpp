#include "forms/HyperBoxMarkup.h"
#include "forms/THyperBox.h"
#include "tests/forms/TestApplication.h"

#include <gtest/gtest.h>

namespace {

QImage Shown(const QString &text)
{
    THyperBox box;
    box.resize(120, 40);
    box.VisibleLines = 1;
    box.Text = text;
    box.LayoutText();
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int32_t DifferingPixels(const QImage &a, const QImage &b)
{
    int32_t count = 0;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

bool ShowsKeyColour(const QImage &image)
{
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0x80, 0x80, 0))
                return true;
    return false;
}

// A box made without a strip of its own draws code 18 images from the shared strip,
// leaving out the strip's key colour; a number beyond the strip draws nothing.
TEST(HyperBoxGlyphsTest, CodeEighteenDrawsTheSharedGlyphsWithoutTheirKeyColour)
{
    TestApplication();
    const QImage empty = Shown(QString());
    struct Case
    {
        int32_t glyph;
        bool drawn;
    };
    for (const Case c : {Case{14, true}, Case{19, true}, Case{20, true}, Case{99, false}}) {
        const QString glyph = QString(hyper::kGlyph) + QString::number(c.glyph) + hyper::kGlyph;
        const QImage shown = Shown(glyph);
        EXPECT_EQ(DifferingPixels(shown, empty) > 0, c.drawn) << c.glyph;
        EXPECT_FALSE(ShowsKeyColour(shown)) << c.glyph;
    }
}

} // namespace
