// The Document Properties dialog: all eight properties shown and written back, each
// edit held to 2048 characters (the comments memo too).
#include "dialogs/TDocPropertiesForm.h"
#include "document/TDoc.h"
#include "tests/support/GuiApp.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(DocPropertiesForm, EightPropertiesRoundTripWithinTheLimit)
{
    EnsureGuiApp();
    TDocProps props;
    props.Title = u"Title";
    props.Subject = u"Subject";
    props.Author = u"Ann";
    props.Manager = u"Bob";
    props.Company = u"Firm";
    props.Category = u"Notes";
    props.Keywords = u"a, b";
    props.Description = u"Line one\nline two";
    TDocPropertiesForm form(props);
    const char16_t *shown[] = {u"Title", u"Subject", u"Ann", u"Bob", u"Firm", u"Notes", u"a, b"};
    for (size_t i = 0; i < form.Edits.size(); ++i) {
        EXPECT_EQ(form.Edits[i]->text().toStdU16String(), shown[i]);
        EXPECT_EQ(form.Edits[i]->maxLength(), kDocPropertyMaxLength);
    }
    EXPECT_EQ(form.CommentsMemo->toPlainText().toStdU16String(), props.Description);

    form.Edits[2]->setText(QString(3000, u'x')); // held to the limit
    form.CommentsMemo->setPlainText(QString(3000, u'y'));
    form.Edits[6]->setText("changed");
    TDocProps out;
    out.Revision = 7; // the other fields are not the dialog's
    form.CopyTo(out);
    EXPECT_EQ(out.Title, u"Title");
    EXPECT_EQ(out.Author.size(), size_t(kDocPropertyMaxLength));
    EXPECT_EQ(out.Keywords, u"changed");
    EXPECT_EQ(out.Description.size(), size_t(kDocPropertyMaxLength));
    EXPECT_EQ(out.Revision, 7);
}

} // namespace
