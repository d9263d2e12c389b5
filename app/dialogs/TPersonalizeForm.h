#pragma once
// The quick personalization wizard's window: the view of PersonalizeWizardModel, one page
// at a time under its title, with Back, Next (Finish on the last page) and Cancel, which
// asks first, and "More Info..." on the pages with a help topic.
#include "app/dialogs/PersonalizeHighlight.h"
#include "app/dialogs/PersonalizeTypingDemo.h"
#include "app/dialogs/PersonalizeWizard.h"
#include "forms/TFormEx.h"

#include <QElapsedTimer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class TPersonalizePictureBox;

class TPersonalizeForm : public TFormEx
{
public:
    explicit TPersonalizeForm(PersonalizeWizardModel &model, QWidget *owner = nullptr);

    TPersonalizePictureBox *PictureBox;
    QLabel *TitleLbl;
    QLabel *StepLbl;
    QStackedWidget *PagesBox;
    QPushButton *BackBtn;
    QPushButton *NextBtn;
    QPushButton *InfoBtn;
    QPushButton *CancelBtn;

    // The control of that name on any page.
    template <class T> T *Control(const char *name) const
    {
        return findChild<T *>(QString::fromLatin1(name));
    }
    // Shows the model's page with its controls set from the program.
    void ShowPage();
    // Cancel's question; true when the wizard ends.
    bool AskCancel();
    // The text page's typing demonstration and the frame over the element other pages set
    // up, which the form's timer steps.
    PersonalizeTypingDemo &TypingDemo() { return demo_; }
    PersonalizeHighlight &Highlight() { return highlight_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *BuildPage(int32_t page);
    QRadioButton *Radio(QWidget *page, QButtonGroup *group, const char *name, const char *caption,
                        int id);
    void FillControls();
    void FillTypingControls();

    PersonalizeWizardModel &model_;
    PersonalizeTypingDemo demo_;
    PersonalizeHighlight highlight_;
    QTimer *demoTimer_;
    QElapsedTimer demoClock_;
    bool updating_ = false;
    bool closing_ = false;
};

// Runs the wizard; after installation it ends with a message saying where to find it.
// True when finished.
bool RunQuickPersonalization(bool afterInstallation = false);

// On the first run (a run count of 0 read from the settings) asks whether to set the
// program up now: Yes runs the wizard, No says where to find it later. Not when printing
// from the command line or started without settings.
void OfferQuickPersonalization();
