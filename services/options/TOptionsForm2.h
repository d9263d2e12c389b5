#pragma once
// The "Options" dialog: the view of OptionsDialogModel. A list of eight categories on the
// left and one scrolling page per category on the right. Every control calls the one
// handler ControlChange, which reads all controls into the model, runs the control's
// action and fills the controls again. Controls carry their names as object names.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/OptionsDialogModel.h"

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TValEdit;

class TOptionsForm2 : public TStdDlgForm
{
public:
    TOptionsForm2(OptionsDialogModel &model, int32_t page, QWidget *owner = nullptr);

    OptionsDialogModel &Model() { return model_; }

    QListWidget *CatLstBx;
    std::array<QScrollArea *, opPageCount> Pages{};
    QPushButton *SaveBtn;
    QPushButton *LoadBtn;

    // The control of that name (a box, list, edit or button).
    template <class T> T *Control(const char *name) const
    {
        return findChild<T *>(QString::fromLatin1(name));
    }

    void ControlChange(QObject *sender);
    void ButtonClick(QObject *sender, int32_t index) override;
    // The swatch of a document-colour item: its current colour, or the slot's default.
    void ColItemLstBxDrawItem(int32_t slot);

private:
    QVBoxLayout *BeginPage(int32_t page, const char *name);
    QCheckBox *Box(QVBoxLayout *layout, const char *name, const char *caption);
    QComboBox *Combo(QVBoxLayout *layout, const char *name, const char *label,
                     std::initializer_list<const char *> items);
    TValEdit *Edit(QVBoxLayout *layout, const char *name, const char *label, int32_t min,
                   int32_t max, const char *tail = nullptr);
    QPushButton *Button(QVBoxLayout *layout, const char *name, const char *caption);
    QLabel *Label(QVBoxLayout *layout, const char *caption);
    void BuildGeneral();
    void BuildView();
    void BuildEdit();
    void BuildLoadSave();
    void BuildColors();
    void BuildSpellcheck();
    void BuildTextLayout();
    void BuildAccessibility();

    void ReadControls();
    void FillControls();
    void RunAction(QObject *sender);
    void ChooseLanguage();
    // "&My Favorite Fonts...": the string-list editor on the dialog's copy of the list.
    void EditFavoriteFonts();
    // Runs the font, paragraph or page dialog on the chosen kind's default template.
    void EditDefaultTemplate(const QString &button);
    bool ValidateNumbers();

    OptionsDialogModel &model_;
    bool updating_ = false;
};

// Runs the dialog at the page (-1: the page last shown). True when OK was pressed. The
// services are the program's, installed by the program.
bool ShowOptionsDialog(int32_t page = -1);
// What ShowOptionsDialog needs of the program beyond the model's services: those, and the
// restart question and close when a restart is due.
struct OptionsDialogProgram
{
    std::function<OptionsDialogServices()> services;
    // Asked when a restart is due after OK; true when the restart was scheduled.
    std::function<bool(const OptionsDialogModel &model)> restart;
    // The main window closes for a restart; a settings file loaded over the settings
    // ends the program without saving them.
    std::function<void(bool saveSettings)> closeForRestart;
    // "Address &Books...", enabled while the program can run it.
    std::function<void()> addressBooks;
    std::function<bool()> addressBooksEnabled;
    std::function<void()> viewBackups;
};
OptionsDialogProgram &GetOptionsDialogProgram();
