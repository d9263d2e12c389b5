/*
 * Offers three note conversions and carries out the chosen one. The constructor collects the
 * document's notes only to decide which choices are enabled. After the form ends with OK,
 * ShowConvertNotesDialog gathers the notes again, sorts them by the place of their references and
 * hands them to Perform in a single request.
 */
#include "dialogs/page/TConvertNotesForm.h"

#include "dialogs/page/NoteOptionsModel.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteNumberText.h"
#include "document/notes/NoteSelection.h"
#include "editing/notes/NoteOperations.h"
#include "foundation/ModalResult.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace {

constexpr int kClientWidth = 330, kClientHeight = 130;
constexpr int kSwapChoice = 2;
constexpr const char *kChoiceTexts[] = {"Convert all &footnotes to endnotes",
                                        "Convert all &endnotes to footnotes",
                                        "&Swap footnotes and endnotes"};

bool HasNotes(TDoc &doc, uint8_t story)
{
    return !CollectNotes(doc, story).empty();
}

// A note is placed by the field that refers to it, which makes footnotes and endnotes comparable
// although they are collected from different stories.
TTextPos ReferenceStart(TDoc &doc, ObjectHandle note)
{
    TTextRange range;
    GetFieldRange(doc, ReferenceOfNote(doc, note), range);
    return range.Start;
}

// The notes of the chosen stories in the order of their references.
std::vector<ObjectHandle> NotesToConvert(TDoc &doc, int choice)
{
    std::vector<ObjectHandle> notes;
    // Each test rules out the one choice that does not need the story: 0 takes footnotes only, 1
    // takes endnotes only, and 2 passes both.
    if (choice != 1)
        notes = CollectNotes(doc, spFootnotes);
    if (choice != 0)
        for (ObjectHandle note : CollectNotes(doc, spEndnotes))
            notes.push_back(note);
    // A swap appends the endnotes after all footnotes, so the list must be merged into text order:
    // footnotes referenced at 10 and 50 and an endnote at 30 become 10, 30, 50.
    std::stable_sort(notes.begin(), notes.end(), [&doc](ObjectHandle a, ObjectHandle b) {
        return ComparePos(ReferenceStart(doc, a), ReferenceStart(doc, b)) < 0;
    });
    return notes;
}

} // namespace

TConvertNotesForm::TConvertNotesForm(TDoc &doc, QWidget *owner) : TFormEx(owner)
{
    setWindowTitle("Convert Notes");
    setFixedSize(kClientWidth, kClientHeight);
    const TConvertNotesChoices choices =
        ConvertNotesChoices(HasNotes(doc, spFootnotes), HasNotes(doc, spEndnotes));
    for (size_t i = 0; i < ChoiceBtns.size(); ++i) {
        ChoiceBtns[i] = new QRadioButton(kChoiceTexts[i], this);
        ChoiceBtns[i]->move(10, 10 + int(i) * 25);
        ChoiceBtns[i]->setEnabled(choices.Enabled[i]);
        // The button index is also the choice number that NotesToConvert tests, so texts, Enabled
        // and that function must keep one order.
        ChoiceBtns[i]->setChecked(int(i) == choices.Preselected);
    }
    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(150, 95, 80, 24);
    ok->setDefault(true);
    // A document without notes preselects -1, which leaves only Cancel.
    ok->setEnabled(choices.Preselected >= 0);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(240, 95, 80, 24);
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

int TConvertNotesForm::Chosen() const
{
    for (size_t i = 0; i < ChoiceBtns.size(); ++i)
        if (ChoiceBtns[i]->isChecked() && ChoiceBtns[i]->isEnabled())
            return int(i);
    return -1;
}

bool ShowConvertNotesDialog(TDoc &doc)
{
    TConvertNotesForm form(doc);
    if (form.exec() != mrOk || form.Chosen() < 0 || form.Chosen() > kSwapChoice)
        return false;
    std::vector<ObjectHandle> notes = NotesToConvert(doc, form.Chosen());
    if (notes.empty())
        return false;
    // The request names the notes but not the choice, which takes effect solely through the notes
    // collected.
    Perform(doc, TConvertNotesRequest{notes});
    return true;
}
