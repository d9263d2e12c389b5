// The language chooser in the composed program draws its items itself: the spelling glyph
// before the languages the program has a spell checker for, and a line under the last
// recent language.
#include "tests/app/ComposedProgram.h"
#include "tests/support/WhenModalShown.h"

#include "app/dialogs/LanguageDialogs.h"
#include "app/program/ProgramSpelling.h"
#include "forms/LanguageItemDelegate.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/TLangManager.h"

#include <QListWidget>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kEnglishUs = 0x0409;
constexpr int32_t kGerman = 0x0407;
// Where the glyph stands: a few pixels in from the item's left edge.
constexpr int kGlyphLeft = 3;
constexpr int kGlyphRight = 19;

struct DrawnItem
{
    bool glyph = false;
    bool lineBelow = false;
};

// A pixel of colour, not of the grey text: the spelling glyph is drawn in colour.
bool Coloured(QRgb pixel)
{
    constexpr int kSaturation = 60;
    const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    return *std::ranges::max_element(channels) - *std::ranges::min_element(channels) > kSaturation;
}

// Whether the item's glyph column holds colour, and the row 3 pixels above its bottom ink.
DrawnItem Inspect(const QImage &view, const QRect &item, QRgb base)
{
    DrawnItem drawn;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left() + kGlyphLeft; x < item.left() + kGlyphRight; ++x)
            drawn.glyph = drawn.glyph || Coloured(view.pixel(x, y));
    const int lineRow = item.bottom() - 2;
    drawn.lineBelow = view.pixel(item.center().x(), lineRow) != base;
    return drawn;
}

using LanguageListDrawingTest = ComposedProgram;

TEST_F(LanguageListDrawingTest, GlyphWhereTheProgramHasACheckerAndALineUnderTheRecentLanguages)
{
    // The history is the program's: later tests find it as they would at start.
    struct ClearedHistory
    {
        ClearedHistory() { GetLangManager().ClearHistory(); }
        ~ClearedHistory() { GetLangManager().ClearHistory(); }
    } clearedHistory;
    GetLangManager().AddToHistory(kGerman);
    std::map<int32_t, DrawnItem> drawn;
    WhenModalShown<TChooseLangForm>([&drawn](TChooseLangForm &form) {
        QListWidget &list = *form.LangLstBx;
        list.setCurrentRow(-1);
        const QRgb base = list.palette().base().color().rgb();
        for (int row = 0; row < list.count(); ++row) {
            QListWidgetItem *item = list.item(row);
            const int32_t language = item->data(LanguageItemDelegate::kLanguageRole).toInt();
            // The first German is the recent one; the list names it again in its place.
            if ((language != kGerman && language != kEnglishUs) || drawn.contains(language))
                continue;
            list.scrollToItem(item);
            drawn[language] =
                Inspect(list.viewport()->grab().toImage(), list.visualItemRect(item), base);
        }
        form.SetModalResult(mrCancel);
    });
    int32_t language = kGerman;
    EXPECT_FALSE(ChooseLanguageDialog(language, 0, QStringLiteral("Language")));
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(ProgramSpellcheckManager()->HasSpellchecker(kEnglishUs))
        << "the machine's English dictionary";
    for (const auto &[id, item] : drawn)
        EXPECT_EQ(item.glyph, ProgramSpellcheckManager()->HasSpellchecker(id)) << id;
    EXPECT_TRUE(drawn[kGerman].lineBelow) << "German ends the recent languages";
    EXPECT_FALSE(drawn[kEnglishUs].lineBelow);
}

} // namespace
