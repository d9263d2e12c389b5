#pragma once
// The word-completion pop-up: a frameless tool window that never takes the keyboard,
// listing the candidates in the font at the caret next to the typed text. The document
// window shows and hides it and passes it the list keys; Enter and a double click accept
// the chosen candidate through the window (a posted call, so the list is left first).
#include "platform/StringTypes.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QListWidget;
class QToolButton;
class TDocForm;

class TVovurAvuzForm : public QWidget
{
public:
    TVovurAvuzForm();
    ~TVovurAvuzForm() override;

    // Candidates best first; the line and text positions are screen pixels.
    void ShowFor(TDocForm &form, const std::vector<WideString> &candidates, const QFont &font,
                 int textLeft, int lineTop, int lineBottom);
    // Hides it and forgets the remembered choice.
    void HidePopup();
    // PgUp, PgDn, End, Home, Up and Down move the choice as in the list.
    void MoveChoice(uint8_t key);
    // The chosen candidate's index in the list given to ShowFor; -1 for none.
    int ChosenCandidate() const;
    bool OpensAbove() const { return above_; }

    QListWidget *LstBx = nullptr;
    // The companion window beside the list and its one button, which opens the completion
    // options.
    QWidget *Companion() const { return companion_; }
    QToolButton *OptionsBtn = nullptr;

private:
    void LstBxDblClick();
    int RowOf(int candidate) const;

    TDocForm *form_ = nullptr;
    QWidget *companion_ = nullptr; // a window of its own, freed with the pop-up
    bool above_ = false;
    int count_ = 0;
    WideString remembered_; // the text chosen last, chosen again while shown
};

// Created on first use, hidden and kept until FreeVovurAvuzPopup (at shutdown).
TVovurAvuzForm &VovurAvuzPopup();
bool VovurAvuzPopupShown();
void HideVovurAvuzPopup();
void FreeVovurAvuzPopup();
