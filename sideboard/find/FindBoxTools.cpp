#include "sideboard/find/FindBoxTools.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/ScreenInfo.h"
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/TFindReplaceForm.h"
#include "sideboard/find/TFindReplaceModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cstdint>

namespace {

// Font, paragraph, style and language of the find and of the replace format.
constexpr int32_t kFindFormatCommands[] = {12001, 9001, 9301, 12441};
constexpr int32_t kReplaceFormatCommands[] = {12002, 9002, 9302, 12442};
constexpr const char *kFormatButtonNames[] = {"Font", "Paragraph", "Style", "Language"};
// The symbol window is asked for through the format command hook with this tag.
// Button lengths at 96 DPI.
constexpr int kFormatButtonStep = 62;
constexpr int kFormatButtonWidth = 60;
constexpr int kFormatButtonHeight = 20;

int Scaled(int length)
{
    return length * platform::PrimaryScreenInfo().dpi / 96;
}

} // namespace

QWidget *MakeFindFormatBar(QWidget *parent, bool replace, const std::function<void()> &afterCommand)
{
    auto *bar = new QWidget(parent);
    const int32_t *ids = replace ? kReplaceFormatCommands : kFindFormatCommands;
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(bar);
        button->setText(kFormatButtonNames[i]);
        button->setAutoRaise(true);
        button->setGeometry(Scaled(i * kFormatButtonStep), 0, Scaled(kFormatButtonWidth),
                            Scaled(kFormatButtonHeight));
        const int32_t id = ids[i];
        QObject::connect(button, &QToolButton::clicked, bar, [id, afterCommand] {
            if (!FindTargetsSlot().Get().RunFormatCommand(id))
                ShowInfoMessage(GetUIText(kTextItIsNotPartOfThis));
            if (afterCommand)
                afterCommand();
        });
    }
    bar->resize(Scaled(4 * kFormatButtonStep), Scaled(kFormatButtonHeight));
    return bar;
}

void ShowSpecialSymbolMenu(QToolButton &button, QComboBox &box, bool replaceBox)
{
    QMenu menu(&button);
    for (const int32_t index : TFindReplaceModel::SpecialSymbols(replaceBox)) {
        QAction *action = menu.addAction(GetUIText(kTextParagraphEndMark + index));
        const QString code = QString("^") + QChar(SpecialCodeTable()[index].ch);
        QObject::connect(action, &QAction::triggered, &box,
                         [&box, code] { box.lineEdit()->insert(code); });
    }
    menu.addSeparator();
    QAction *symbols = menu.addAction("Symbols && Characters...");
    QObject::connect(symbols, &QAction::triggered, &box, [&box] {
        // The chooser starts where it was left the last time.
        static uint32_t last = 0;
        if (const uint32_t code = FindTargetsSlot().Get().ChooseCharacter(last); code != 0) {
            last = code;
            const auto character = static_cast<char32_t>(code);
            box.lineEdit()->insert(QString::fromUcs4(&character, 1));
        }
    });
    menu.exec(button.mapToGlobal(QPoint(button.width(), 0)));
    box.setFocus();
}
