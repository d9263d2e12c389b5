/*
 * Checks how OpenUrlOrFile decides between opening a target at once, asking first, handing it to
 * the program and refusing it. The fixture supplies the services as lambdas: its fields set how
 * they answer and log what was asked, so each test sets the answers, opens a target and reads the
 * logs. Web and mail addresses go straight to the desktop, other schemes and some files need a
 * Yes, and programs are refused whatever the answer.
 */
#include "foundation/OpenUrlOrFile.h"

#include "ScratchFolders.h"
#include "foundation/Shell.h"
#include "platform/Desktop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Records what opening asked of the program and the desktop.
class OpenUrlOrFileTest : public ScratchFolders
{
protected:
    // The lambdas capture the fixture and read its fields when called, so a later change to
    // answerYes or openDocument also affects services already made. They must not outlive the
    // test. openInProgram stays unset unless a test fills it in.
    LinkOpeningServices Services()
    {
        LinkOpeningServices s;
        s.activateOpenDocument = [this](const WideString &p) { return p == openDocument; };
        s.isPictureFile = [](const WideString &p) { return p.ends_with(u".png"); };
        s.confirm = [this](const UserMessage &q) {
            questions.push_back(q);
            return answerYes;
        };
        s.openOnDesktop = [this](const WideString &url) {
            opened.push_back(url);
            return desktopWorks;
        };
        s.copyToClipboard = [this](const WideString &text) { clipboard = text; };
        s.mightRunAsProgram = [](const WideString &p) {
            return platform::MightRunAsProgram(platform::WideToUtf8(p));
        };
        return s;
    }

    // The one path that counts as already open; while it is empty, no real path matches.
    WideString openDocument;
    bool answerYes = false;
    bool desktopWorks = true;
    std::vector<UserMessage> questions;
    // Targets handed to the desktop, in order, including those for which it then reports failure.
    std::vector<WideString> opened;
    WideString clipboard;
};

TEST_F(OpenUrlOrFileTest, WebAndMailAddressesGoToTheDesktop)
{
    struct Case
    {
        const char16_t *target;
        const char16_t *opened;
    };
    const Case cases[] = {
        {u" example.com ", u"http://example.com"},
        {u"www.example.com", u"http://www.example.com"},
        {u"https://example.com/a?b", u"https://example.com/a?b"},
        {u"ann@example.com", u"MAILTO:ann@example.com"},
        {u"mailto:ann@example.com", u"mailto:ann@example.com"},
    };
    for (const Case &c : cases) {
        // The log grows with each call, so it is emptied for the comparison with a single entry.
        opened.clear();
        EXPECT_TRUE(OpenUrlOrFile(c.target, Services()));
        EXPECT_EQ(opened, std::vector<WideString>{c.opened});
    }
    EXPECT_TRUE(questions.empty());
}

TEST_F(OpenUrlOrFileTest, ADesktopFailureIsReported)
{
    desktopWorks = false;
    Status web = OpenUrlOrFile(u"http://example.com", Services());
    // A web address the desktop could not open is copied to the clipboard, so the user can still
    // paste it. Mail addresses report a message of their own.
    EXPECT_EQ(web.message().textId, 295);
    EXPECT_EQ(clipboard, u"http://example.com");
    EXPECT_EQ(OpenUrlOrFile(u"ann@example.com", Services()).message().textId, 296);
}

TEST_F(OpenUrlOrFileTest, OtherSchemesAreOpenedOnlyAfterConfirmation)
{
    // Answering No is no error: the status is still good, only nothing is opened.
    EXPECT_TRUE(OpenUrlOrFile(u"ftp://files.example.com/a.zip", Services()));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].textId, 1805);
    answerYes = true;
    EXPECT_TRUE(OpenUrlOrFile(u"ftp://files.example.com/a.zip", Services()));
    EXPECT_EQ(opened, std::vector<WideString>{u"ftp://files.example.com/a.zip"});
}

TEST_F(OpenUrlOrFileTest, FilesOpenInTheProgramOrAfterConfirmation)
{
    std::string doc = root_ + "/a.rtf";
    std::string sheet = root_ + "/b.ods";
    std::string page = root_ + "/c.html";
    for (const std::string &path : {doc, sheet, page})
        WriteFile(path, "x");
    openDocument = W(doc);
    EXPECT_TRUE(OpenUrlOrFile(W(doc), Services())); // activated, nothing else
    EXPECT_TRUE(opened.empty());

    std::vector<WideString> inProgram;
    LinkOpeningServices services = Services();
    services.openInProgram = [&inProgram](const WideString &p) { inProgram.push_back(p); };
    openDocument.clear();
    // With no open document to activate, the file goes to openInProgram, and so does a picture.
    // The picture is not created in this test; its name alone decides.
    EXPECT_TRUE(OpenUrlOrFile(W(doc), services));
    EXPECT_TRUE(OpenUrlOrFile(W(root_ + "/pic.png"), services));
    EXPECT_EQ(inProgram, (std::vector<WideString>{W(doc), W(root_ + "/pic.png")}));

    EXPECT_TRUE(OpenUrlOrFile(W(page), Services())); // a safe type: no question
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(OpenUrlOrFile(W(sheet), Services())); // answered No
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(opened, std::vector<WideString>{W("file://" + page)});
    answerYes = true;
    // A file URL is treated like the plain path, and its prefix is not added a second time.
    EXPECT_TRUE(OpenUrlOrFile(W("file://" + sheet), Services()));
    EXPECT_EQ(opened.back(), W("file://" + sheet));
}

TEST_F(OpenUrlOrFileTest, ProgramsAreNeverRun)
{
    // With Yes as the standing answer, a refusal below cannot come from a declined question.
    answerYes = true;
    std::string script = root_ + "/run.sh";
    WriteFile(script, "#!/bin/sh\necho hi\n");
    chmod(script.c_str(), 0755);
    std::string python = root_ + "/tool.py";
    WriteFile(python, "print('hi')\n");
    std::string entry = root_ + "/app.desktop";
    WriteFile(entry, "[Desktop Entry]\nType=Application\nExec=sh\n");
    // Four ways to be a program: a script with the execute bit, a Python source, a desktop entry
    // and a system binary without an extension. Each is tried as a path and as a file URL, so that
    // the prefix does not get round the check.
    for (const std::string &path : {script, python, entry, std::string("/bin/ls")}) {
        Status status = OpenUrlOrFile(W(path), Services());
        EXPECT_EQ(status.message().textId, 297) << path;
        status = OpenUrlOrFile(W("file://" + path), Services());
        EXPECT_EQ(status.message().textId, 297) << path;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(ShellOpen(W(script))); // refused before the desktop is asked
    EXPECT_FALSE(ShellOpen(W("file://" + script)));
}

} // namespace
