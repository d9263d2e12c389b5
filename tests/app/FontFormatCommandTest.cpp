// Format > Font in the running program: the dialog opens on the selection's format, OK
// applies what changed as one undo step and Cancel applies nothing; the find box's font
// command edits the search format in unset mode and keeps its language; with the Format
// Brush on the dialog edits the brush.
#include "OneLineDocumentFixture.h"

#include "dialogs/format/TFontFormatForm.h"
#include "document/TDocOpeningOptions.h"
#include "document/TPar.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "files/DocumentLoader.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"
#include "services/templates/Templates.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TFindReplaceForm.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QPushButton>

#include <functional>

namespace {

// Runs the font command with a scripted answer to its modal dialog and then looks at what was
// changed: the text, the undo history, the default template, the search formats or the brush. Each
// test hands its answer to WhenShown before it starts the command, because the dialog is modal and
// the answer has to be waiting when it opens. The search settings are shared between tests, so
// TearDown puts them back.
constexpr int32_t kFindFont = kCmdFontFormat + 1;
// These two ids go to RunFormatCommand of the find target, not to ExecuteCommand. The first edits
// FindFormat and the second ReplaceFormat.
constexpr int32_t kReplaceFont = kCmdFontFormat + 2;

void WhenShown(std::function<void(TFontFormatForm &)> answer)
{
    WhenModalShown<TFontFormatForm>(std::move(answer));
}

void BoldFourteenAndOk(TFontFormatForm &form)
{
    form.Checks[int(TFontCheck::Bold)]->click();
    form.FontSizeEdt->setText(QStringLiteral("14"));
    // In Qt setText does not raise textEdited, which is kept for the user's own edits, so the
    // signal is sent by hand to make the form take 14 as typed.
    form.FontSizeEdt->textEdited(form.FontSizeEdt->text());
    PressOk(form);
}

class FontFormatCommandTest : public OneLineDocumentFixture
{
protected:
    void TearDown() override
    {
        // Without this reset the bold and language set for the find box would still be there in
        // the next test.
        SearchSettings() = TSearchSettings{};
        OneLineDocumentFixture::TearDown();
    }

    // The position in the history, not its length. Tests compare it before and after a command:
    // one more means a single undo step, an equal value means no step.
    int32_t UndoDepth() const { return doc->History().Index(); }
};

TEST_F(FontFormatCommandTest, OkAppliesTheChangesToTheSelectionAsOneStep)
{
    // The end offset is excluded, so 4 to 7 is the three letters of "two".
    Select(4, 7);
    const int32_t depth = UndoDepth();
    WhenShown([](TFontFormatForm &form) {
        EXPECT_EQ(form.PreviewText(), u"two") << "the sample is the selected word";
        BoldFourteenAndOk(form);
    });
    ASSERT_TRUE(IsCommandEnabled(kCmdFontFormat));
    ExecuteCommand(kCmdFontFormat);
    const TCharAttrs word = FormatOf(4, 7);
    EXPECT_EQ(word[caBold], 1);
    // Sizes are stored in half points: 14 in the box becomes 14 * 2 = 28.
    EXPECT_EQ(word[caSize], 28);
    EXPECT_NE(FormatOf(0, 3)[caBold], 1) << "only the selection";
    EXPECT_EQ(UndoDepth(), depth + 1);
    EXPECT_EQ(doc->History().UndoEntry()->Name, onFontFormat);
}

TEST_F(FontFormatCommandTest, CancelAppliesNothing)
{
    Select(4, 7);
    const int32_t depth = UndoDepth();
    WhenShown([](TFontFormatForm &form) {
        // Gives Cancel a pending change to throw away; otherwise the unchanged undo position would
        // prove nothing.
        form.Checks[int(TFontCheck::Italic)]->click();
        form.SetModalResult(mrCancel);
    });
    ExecuteCommand(kCmdFontFormat);
    EXPECT_EQ(UndoDepth(), depth);
    EXPECT_NE(FormatOf(4, 7)[caItalic], 1);
}

// "&Default..." asks, then formats the default template's text and saves the template;
// the document itself is left alone when the dialog is cancelled.
TEST_F(FontFormatCommandTest, DefaultGivesTheDefaultTemplateTheFont)
{
    // Set before the command runs, since the Default button asks its question while the dialog is
    // still open.
    answer = mrYes;
    Select(4, 7);
    const int32_t depth = UndoDepth();
    WhenShown([](TFontFormatForm &form) {
        form.Checks[int(TFontCheck::Bold)]->click();
        form.DefaultBtn->click();
        form.SetModalResult(mrCancel);
    });
    ExecuteCommand(kCmdFontFormat);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves its remaining text open.
    EXPECT_EQ(messages[0].rfind("Do you want the current font settings to become the default "
                                "font settings?",
                                0),
              0u);
    EXPECT_EQ(UndoDepth(), depth);
    // The template is loaded from its file into a separate document, which shows that the bold was
    // saved and not just set in memory.
    std::unique_ptr<TDoc> normal = NewDocumentWithoutWindow();
    TDocOpeningOptions opening;
    opening.FileName = TemplatePath(GetFormatTemplateName(DefDocTemplates().DefDocFmt));
    opening.Format = dfDetect;
    ASSERT_TRUE(LoadDocument(*normal, opening)) << platform::WideToUtf8(opening.FileName);
    TCharAttrs format;
    GetParCharFormatAt(*normal, 0, normal->ParagraphAt(0)->Length(), format);
    EXPECT_EQ(format[caBold], 1);
}

TEST_F(FontFormatCommandTest, TheFindBoxesEditTheirSearchFormats)
{
    // Set before the dialog opens, so the check after OK can tell whether the edit kept it.
    SearchSettings().FindFormat.Chars[caLanguage] = 0x409;
    for (int32_t id : {kFindFont, kReplaceFont}) {
        SCOPED_TRACE(id);
        WhenShown([id](TFontFormatForm &form) {
            EXPECT_TRUE(form.Model().UnsetMode());
            EXPECT_EQ(form.Checks[int(TFontCheck::Bold)]->checkState(), Qt::PartiallyChecked);
            EXPECT_EQ((form.Model().Flags() & ffAnyHighlight) != 0, id == kFindFont);
            form.Checks[int(TFontCheck::Bold)]->click();
            PressOk(form);
        });
        ASSERT_TRUE(FindTargetsSlot().Get().RunFormatCommand(id));
    }
    const TSearchSettings &settings = SearchSettings();
    EXPECT_EQ(settings.FindFormat.Chars[caBold], 1) << "grey, then checked";
    EXPECT_EQ(settings.FindFormat.Chars[caLanguage], 0x409) << "the language is kept";
    EXPECT_EQ(settings.ReplaceFormat.Chars[caBold], 1);
    // An attribute nobody touched has to stay unset and not pick up a size from the dialog.
    EXPECT_EQ(settings.ReplaceFormat.Chars[caSize], kUnsetCharAttr);
}

TEST_F(FontFormatCommandTest, WithTheFormatBrushOnTheDialogEditsTheBrush)
{
    Select(0, 3);
    ExecuteCommand(kCmdFormatBrush);
    ASSERT_EQ(GetCommandManager().MouseMode(), mmFormatBrush);
    const int32_t depth = UndoDepth();
    WhenShown([](TFontFormatForm &form) {
        EXPECT_TRUE(form.Model().UnsetMode());
        // The box has three states and goes from unchecked to grey to checked, so two clicks are
        // needed here, while the grey Bold box of the search format needs one.
        form.Checks[int(TFontCheck::Italic)]->click();
        form.Checks[int(TFontCheck::Italic)]->click();
        ASSERT_EQ(form.Checks[int(TFontCheck::Italic)]->checkState(), Qt::Checked);
        PressOk(form);
    });
    ExecuteCommand(kCmdFontFormat);
    EXPECT_EQ(FormatBrush().CharAttrs[caItalic], 1);
    EXPECT_EQ(UndoDepth(), depth) << "the document is not changed";
}

} // namespace
