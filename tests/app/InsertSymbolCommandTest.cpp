// Insert > Symbol in the running program: the window opens once, stays open beside the
// document and inserts the chosen character, in the chosen font, at the caret.
#include "OneLineDocumentFixture.h"

#include "dialogs/insert/TCharMap.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "document/TPar.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr uint32_t kCopyright = 0xA9;

class InsertSymbolCommandTest : public OneLineDocumentFixture
{
protected:
    // The program makes the hot key manager, which keeps the favourites, at start-up.
    void SetUp() override
    {
        CreateHotKeyManager();
        OneLineDocumentFixture::SetUp();
    }
    void TearDown() override
    {
        delete InsertSymbolWindow();
        OneLineDocumentFixture::TearDown();
    }
};

TEST_F(InsertSymbolCommandTest, TheChosenCharacterGoesInInItsFont)
{
    GetOptionsHolder().General.InsSymbol_Font = u"Times New Roman";
    GetOptionsHolder().General.InsSymbol_Char = kCopyright;
    ASSERT_TRUE(ExecuteCommand(kCmdInsertSymbol));
    TInsertSymbolForm *form = InsertSymbolWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->FontCmbBx->currentText(), "Times New Roman");
    EXPECT_EQ(form->CharMap->Grid().SelectedCode(), kCopyright);
    form->InsertBtn->click();
    form->InsertBtn->click();

    // At the caret, twice: the window stays for more.
    EXPECT_EQ(FirstParagraphText(*doc), "One two three\xA9\xA9");
    TPar &par = *doc->ParagraphAt(0);
    TCharAttrs format;
    par.GetCharFormatAt(par.Length() - 1, format); // the character before the mark
    EXPECT_EQ(FontManager().Font(format[caFont])->name, u"Times New Roman");
    ASSERT_TRUE(ExecuteCommand(kCmdInsertSymbol));
    EXPECT_EQ(InsertSymbolWindow(), form) << "made once";
}

} // namespace
