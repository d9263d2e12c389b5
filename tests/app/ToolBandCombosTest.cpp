// The style, font and size boxes of the composed program's tool band are preview combos:
// Up and Down open a closed list and leave the value, and opening it plays the
// dropped-list event.
#include "ComposedProgram.h"

#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TCommandBarComboBox.h"
#include "foundation/ProgramEvents.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordedEvents : public ProgramEventSink
{
public:
    void FireEvent(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};

using ToolBandCombosTest = ComposedProgram;

TEST_F(ToolBandCombosTest, ArrowsOpenTheClosedListOfTheStyleFontAndSizeBoxes)
{
    TMainForm &form = composition_->MainForm();
    form.resize(1200, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(ExecuteCommand(kCmdCreateANewDocument));
    form.UpdateUI();
    RecordedEvents events;
    ScopedService<ProgramEventSink> listening(ProgramEventSlot(), events);
    for (const TCommandId command : {kComboStyle, kComboFont, kComboFontSize}) {
        SCOPED_TRACE(command);
        auto *combo =
            form.findChild<TCommandBarComboBox *>(QStringLiteral("BarCombo%1").arg(command));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 1);
        combo->setCurrentIndex(1);
        const QString before = combo->currentText();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            events.ids.clear();
            combo->setFocus();
            QTest::keyClick(combo, key);
            EXPECT_TRUE(combo->IsDroppedDown()) << key;
            EXPECT_EQ(combo->currentText(), before) << key;
            EXPECT_EQ(events.ids, std::vector<int32_t>{evDropToolbarList}) << key;
            combo->hidePopup();
        }
    }
}

} // namespace
