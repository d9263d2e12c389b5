// The language typed text takes in a running session: the keyboard layout's language as
// the input method names it, and the document's default language over everything.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/wiring/ProgramHotKeys.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "docwindow/TDocForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "platform/keyboard/InputLocale.h"
#include "proofing/LanguageChoice.h"

#include <QTest>

namespace {

constexpr int32_t kGerman = 0x0407;
constexpr int32_t kFrench = 0x040C;
constexpr int32_t kGreek = 0x0408;
constexpr int32_t kRussian = 0x0419;

class TypingLanguageTest : public SessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionFixture::SetUpTestSuite();
        CreateHotKeyManager();
        ConnectProgramHotKeys();
    }
    void SetUp() override { StartSession(dialogs_); }

    static int32_t LanguageOf(const TDoc &doc, int32_t offset)
    {
        TCharAttrs attrs;
        doc.ParagraphAt(0)->GetCharFormatAt(offset + 1, attrs);
        return attrs[caLanguage];
    }

    ScriptedFileDialogs dialogs_;
};

// German text at the caret; the keys go to the document window as the user types them,
// over the selected word when one is selected.
TEST_F(TypingLanguageTest, TypedTextTakesTheLayoutsLanguageUnlessTheDocumentHasADefault)
{
    struct Case
    {
        const char *name;
        const char *layout; // the input method's locale
        int32_t documentDefault;
        bool overSelection;
        int32_t typed;
    };
    const Case cases[] = {
        {"a Western layout keeps the text's language", "en-US", 0, false, kGerman},
        {"a Russian layout", "ru-RU", 0, false, kRussian},
        {"a Greek layout", "el-GR", 0, false, kGreek},
        {"no layout named", "", 0, false, kGerman},
        {"a Russian layout over a selection", "ru-RU", 0, true, kRussian},
        {"the default language over the layout's", "ru-RU", kFrench, false, kFrench},
        {"the default language over the text's", "en-US", kFrench, false, kFrench},
        {"the default language over a selection", "ru-RU", kFrench, true, kFrench},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedInputLocaleOverride layout(c.layout);
        TDoc &doc = OpenRtf(dialogs_, "text" + std::to_string(index++) + ".rtf", "\\lang1031 Haus");
        PerformChangeDefaultLanguage(doc, c.documentDefault);
        if (c.overSelection)
            DocSelection(doc).SetSelection(0, 0, 0, 4, 0);
        auto *form = dynamic_cast<TDocForm *>(doc.Window());
        ASSERT_NE(form, nullptr);
        form->setFocus();
        QTest::keyClicks(form, "ab");
        ASSERT_EQ(FirstParagraphText(doc), c.overSelection ? "ab" : "abHaus");
        EXPECT_EQ(LanguageOf(doc, 0), c.typed);
        EXPECT_EQ(LanguageOf(doc, 1), c.typed);
        if (!c.overSelection)
            EXPECT_EQ(LanguageOf(doc, 2), kGerman) << "the text that was there keeps its own";
        Dispatcher().CloseDocument(doc, true);
    }
}

} // namespace
