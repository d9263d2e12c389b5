/*
 * Builds the tools beside a find or replace box: a bar of format buttons, a button for special
 * symbols and the menu it opens. The format buttons run their commands through the find targets,
 * while the menu writes straight into the box's line edit. The menu runs modally inside
 * ShowSpecialSymbolMenu, so its actions may hold the box by reference.
 */
#include "sideboard/find/FindBoxTools.h"

#include "embedded/UITextIds.h"
#include "forms/CommandPictureButton.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/board/ControlBoardGeometry.h"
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
// Must keep the order of kFindFormatCommands and kFormatButtonNames: one index picks the command,
// its picture and its name.
constexpr int32_t kReplaceFormatCommands[] = {12002, 9002, 9302, 12442};
constexpr int kFormatCommandCount = 4;
constexpr const char *kFormatButtonNames[] = {"Font", "Paragraph", "Style", "Language"};
constexpr int32_t kSpecialSymbolPicture = 1000000019;
constexpr char kSpecialSymbolHint[] = "Add special symbol";

// A square button of the command bars showing the command's picture; its text, while it
// has none.
QToolButton *PictureButton(QWidget *parent, int32_t picture, const QString &text)
{
    auto *button = new QToolButton(parent);
    if (!ShowCommandPicture(*button, picture))
        button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QWidget *MakeFindFormatBar(QWidget *parent, bool replace, const std::function<void()> &afterCommand)
{
    auto *bar = new QWidget(parent);
    const int32_t *ids = replace ? kReplaceFormatCommands : kFindFormatCommands;
    const int32_t size = CommandBarButtonSize();
    const int32_t gap = CommandBarButtonGap();
    for (int i = 0; i < kFormatCommandCount; ++i) {
        const int32_t id = ids[i];
        QToolButton *button = PictureButton(bar, id, kFormatButtonNames[i]);
        button->setToolTip(kFormatButtonNames[i]);
        button->setObjectName(QString::number(id));
        button->setGeometry(i * (size + gap), 0, size, size);
        // Both values are captured by copy because the click comes long after this function has
        // returned.
        QObject::connect(button, &QToolButton::clicked, bar, [id, afterCommand] {
            if (!FindTargetsSlot().Get().RunFormatCommand(id))
                ShowInfoMessage(GetUIText(kTextItIsNotPartOfThis));
            if (afterCommand)
                afterCommand();
        });
    }
    // The last gap is dropped: with size 24 and gap 2 the buttons sit at 0, 26, 52 and 78, and the
    // bar is 102 wide.
    bar->resize(kFormatCommandCount * (size + gap) - gap, size);
    return bar;
}

QToolButton *MakeSpecialSymbolButton(QWidget *parent)
{
    QToolButton *button = PictureButton(parent, kSpecialSymbolPicture, QStringLiteral("^"));
    button->setToolTip(kSpecialSymbolHint);
    return button;
}

void ShowSpecialSymbolMenu(QToolButton &button, QComboBox &box, bool replaceBox)
{
    QMenu menu(&button);
    for (const int32_t index : TFindReplaceModel::SpecialSymbols(replaceBox)) {
        // The index serves both the text ids and SpecialCodeTable, so the ids from
        // kTextParagraphEndMark on must run in the table's order.
        QAction *action = menu.addAction(GetUIText(kTextParagraphEndMark + index));
        const QString code = QString("^") + QChar(SpecialCodeTable()[index].ch);
        // insert writes at the cursor and replaces selected text. The box must be editable, since
        // lineEdit() is null otherwise.
        QObject::connect(action, &QAction::triggered, &box,
                         [&box, code] { box.lineEdit()->insert(code); });
    }
    menu.addSeparator();
    QAction *symbols = menu.addAction("Symbols && Characters...");
    QObject::connect(symbols, &QAction::triggered, &box, [&box] {
        // The chooser starts where it was left the last time.
        static uint32_t last = 0;
        // A code of 0 inserts nothing and leaves the remembered character as it was. That memory
        // is shared by all boxes.
        if (const uint32_t code = FindTargetsSlot().Get().ChooseCharacter(last); code != 0) {
            last = code;
            const auto character = static_cast<char32_t>(code);
            // Going through UCS-4 lets a character above 0xFFFF arrive as its two UTF-16 units.
            box.lineEdit()->insert(QString::fromUcs4(&character, 1));
        }
    });
    menu.exec(button.mapToGlobal(QPoint(button.width(), 0)));
    box.setFocus();
}
