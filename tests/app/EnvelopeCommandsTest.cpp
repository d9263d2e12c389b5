// Envelopes added to an opened document through the envelope dialog: three addressees make
// three envelope sections that one undo takes away, and the dialog opened again on them
// starts in the mode that prints the document's own envelopes.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandIds.h"
#include "foundation/settings/OptionRecords.h"
#include "output/dialogs/TEnvelopeForm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class EnvelopeCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        options_.Width = 9360;
        options_.Height = 5220;
        options_.DA_Left = 4000;
        options_.DA_Top = 5000;
        options_.RA_Left = 1000;
        options_.RA_Top = 1000;
        options_.RetAddr = u"Me";
    }

    ScriptedFileDialogs dialogs_;
    TEnvelopeOptions options_;
};

TEST_F(EnvelopeCommandsTest, AddToDocumentIsOneUndoStepAndTheEnvelopesAreFoundAgain)
{
    TDoc &doc = OpenRtf(dialogs_, "letter.rtf", "Dear reader");
    const size_t sections = doc.Sections().size();
    const int32_t paragraphs = doc.MainCount();
    EnvelopeFormHooks hooks;
    hooks.targetDocument = [&doc] {
        const int32_t last = doc.MainCount() - 1;
        doc.Caret = {last, doc.ParagraphAt(last)->Length() - 1, 0, 0};
        return &doc;
    };
    hooks.activeDocument = [&doc] { return &doc; };
    {
        TEnvelopeForm form(options_, hooks);
        EXPECT_FALSE(form.AddresseeRadBtn3->isEnabled()) << "the letter holds no envelope";
        form.AddresseeRadBtn2->setChecked(true);
        form.SetChosen({{u"Ann", u"Ann Able\r\n1 Elm St"},
                        {u"Bob", u"Bob Baker\r\n2 Oak Ave"},
                        {u"Cy", u"Cy Clark\r\n3 Pine Rd"}});
        form.AddToDocBtn->click();
    }
    EXPECT_EQ(doc.Sections().size(), sections + 3);

    // The caret on the last envelope: the dialog offers to print the document's envelopes.
    doc.Caret = {doc.MainCount() - 1, 0, 0, 0};
    {
        TEnvelopeForm form(options_, hooks);
        EXPECT_TRUE(form.AddresseeRadBtn3->isChecked());
        EXPECT_TRUE(form.ReturnPanel->isHidden());
        EXPECT_TRUE(form.AddressPanel->isHidden());
        EXPECT_TRUE(form.AddToDocBtn->isHidden());
    }

    ASSERT_TRUE(ExecuteCommand(kCmdUndo));
    EXPECT_EQ(doc.Sections().size(), sections) << "the three envelopes went in one step";
    EXPECT_EQ(doc.MainCount(), paragraphs);
    EXPECT_EQ(FirstParagraphText(doc), "Dear reader");
}

} // namespace
