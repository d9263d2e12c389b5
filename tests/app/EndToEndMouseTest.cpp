// The mouse on one line of text: words dragged, copied with Ctrl, copied from the context
// menu and given a format with the Format Brush; text dragged to and files dragged from
// another program.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include <QDeadlineTimer>
#include <QPoint>
#include <QThread>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A one-line document in Times New Roman 16 pt, where the letter's first line stands,
// shown without the Control Board.
class EndToEndOneLine : public EndToEnd
{
protected:
    void ShowLine(const fs::path &file, const std::string &text)
    {
        ASSERT_NO_FATAL_FAILURE(
            OpenWritten(file, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                              "\\pard\\plain\\fs32 " +
                                  text + "\\par}"));
        Xdo({"key", "--delay", "200", "alt+v", "c"}); // the Control Board off
    }
    // The mouse x pixels into the line.
    QStringList At(int x) const
    {
        return {"mousemove", "--window", window_, QString::number(kTextLeft + x),
                QString::number(kFirstLineMiddle)};
    }
    // A double click there, and a wait past the double-click time.
    bool DoubleClickAt(int x)
    {
        const bool done = Xdo(At(x) << "click"
                                    << "--repeat"
                                    << "2"
                                    << "--delay"
                                    << "80"
                                    << "1")
                              .has_value();
        QThread::msleep(700);
        return done;
    }
};

// A word double-clicked and dragged past the end of its line goes to the end of its
// paragraph; dragged with Ctrl it is copied there.
TEST_F(EndToEndOneLine, ADoubleClickedWordIsDraggedToTheParagraphsEndAndCopiedWithCtrl)
{
    const fs::path letter = root_ / "drag.rtf";
    ASSERT_NO_FATAL_FAILURE(ShowLine(letter, "Alpha beta gamma"));
    const auto dragFirstWord = [&](bool copy) {
        ASSERT_TRUE(DoubleClickAt(12)); // the press then starts a drag
        ASSERT_TRUE(Xdo(At(12) << "mousedown"
                               << "1"));
        ASSERT_TRUE(Xdo(At(80)));
        ASSERT_TRUE(Xdo(At(400)));
        if (copy)
            ASSERT_TRUE(Xdo({"keydown", "ctrl"}));
        ASSERT_TRUE(Xdo(At(401) << "mouseup"
                                << "1"));
        if (copy)
            ASSERT_TRUE(Xdo({"keyup", "ctrl"}));
    };
    dragFirstWord(false);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    std::string text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_EQ(text.rfind("beta", 0), 0u) << text;
    EXPECT_NE(text.find("Alpha", text.find("gamma")), std::string::npos) << text;

    dragFirstWord(true);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_EQ(text.rfind("beta", 0), 0u) << "copied, not moved: " << text;
    EXPECT_NE(text.find("beta", 4), std::string::npos) << text;
}

// A word selected with a double click and right-clicked: the menu's Copy, chosen by its
// access key, copies it, and Ctrl+V puts it at the text's end.
TEST_F(EndToEndOneLine, ARightClickedWordIsCopiedFromItsContextMenu)
{
    const fs::path letter = root_ / "right.rtf";
    ASSERT_NO_FATAL_FAILURE(ShowLine(letter, "Copy me here"));
    ASSERT_TRUE(DoubleClickAt(12));
    const QStringList shownBefore = ShownWindows();
    ASSERT_TRUE(Xdo(At(12) << "click"
                           << "3"));
    ASSERT_TRUE(WaitForNewWindow(shownBefore)) << "no context menu";
    ASSERT_TRUE(Xdo({"key", "c"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({"key", "ctrl+End", "ctrl+v"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string text = TextOf(MainStory(Dump(letter)).front().characters);
    EXPECT_EQ(text.rfind("Copy me here", 0), 0u) << text;
    EXPECT_NE(text.find("Copy", 4), std::string::npos) << "pasted at the end: " << text;
}

// A bold word selected, Tools > Mouse Mode > Format Brush, then a drag over a plain word:
// the plain word is saved bold and the words after it stay plain.
TEST_F(EndToEndOneLine, TheFormatBrushDraggedOverAWordGivesItTheBoldFormat)
{
    const fs::path letter = root_ / "brush.rtf";
    ASSERT_NO_FATAL_FAILURE(ShowLine(letter, "{\\b Bold} plain words"));
    ASSERT_TRUE(DoubleClickAt(12));
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+t", "m", "f"}));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo(At(62) << "mousedown"
                           << "1"));
    ASSERT_TRUE(Xdo(At(80)));
    ASSERT_TRUE(Xdo(At(95)));
    ASSERT_TRUE(Xdo(At(96) << "mouseup"
                           << "1"));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_FALSE(saved.empty());
    const std::string &runs = saved.front().runs;
    const size_t plain = runs.find("plain");
    ASSERT_NE(plain, std::string::npos) << runs;
    const size_t lastFormat = runs.rfind('{', plain);
    ASSERT_NE(lastFormat, std::string::npos) << runs;
    EXPECT_NE(runs.substr(lastFormat, plain - lastFormat).find("bold=1"), std::string::npos)
        << "the brushed word is bold: " << runs;
    const size_t words = runs.find("words");
    ASSERT_NE(words, std::string::npos) << runs;
    const size_t after = runs.find('{', plain);
    ASSERT_LT(after, words) << "the brush stopped at the dragged word: " << runs;
    EXPECT_EQ(runs.substr(after, words - after).find("bold=1"), std::string::npos) << runs;
}

// The one-line document beside another program: a small window of its own right of the
// main window, which writes the plain text dropped on it to a file and drags a file from
// it when pressed.
class EndToEndOtherProgram : public EndToEndOneLine
{
protected:
    void TearDown() override
    {
        peer_.reset();
        EndToEndOneLine::TearDown();
    }

    // The other program's window, or nothing when it did not show in time.
    std::optional<QRect> StartPeer(const fs::path &offered)
    {
        peer_ = std::make_unique<OwnProcess>();
        peer_->process.setProcessEnvironment(Environment());
        peer_->process.start(QM_DRAG_PEER_FILE, {QString::fromStdString(Received().string()),
                                                 QString::fromStdString(offered.string())});
        if (!peer_->process.waitForStarted(kStepTimeoutMs))
            return std::nullopt;
        const QStringList windows = Windows("^Drag Peer$");
        if (windows.isEmpty())
            return std::nullopt;
        return GeometryOf(Xdo({"getwindowgeometry", "--shell", windows.front()}));
    }

    // The mouse pressed where the mousemove arguments put it, taken to a point of the
    // screen and released there. The toolkits see a drag only from moves they can follow, so it
    // goes in steps with short pauses.
    bool DragTo(const QStringList &from, const QPoint &to)
    {
        if (!Xdo(from) || !Xdo(QStringList(from) << "mousedown"
                                                 << "1"))
            return false;
        // getmouselocation answers X and Y as getwindowgeometry does.
        const std::optional<QRect> start = GeometryOf(Xdo({"getmouselocation", "--shell"}));
        if (!start)
            return false;
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const QPoint at = start->topLeft() + (to - start->topLeft()) * step / kSteps;
            if (!Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}))
                return false;
            QThread::msleep(60);
        }
        // A last small move over the target, where the drop goes, seen before the release.
        QThread::msleep(200);
        if (!Xdo({"mousemove", QString::number(to.x() + 1), QString::number(to.y())}))
            return false;
        QThread::msleep(200);
        return Xdo({"mouseup", "1"}).has_value();
    }

    // What the other program received; empty when nothing came in time.
    std::string WaitForReceived()
    {
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (!fs::exists(Received()) && !deadline.hasExpired())
            QThread::msleep(50);
        return ReadFile(Received());
    }
    fs::path Received() const { return root_ / "received.txt"; }

    std::string SavedText(const fs::path &file)
    {
        return TextOf(MainStory(Dump(file)).front().characters);
    }

    std::unique_ptr<OwnProcess> peer_;
};

// A word dragged out of the document onto the other program arrives there as plain text and
// leaves the document; Ctrl+Z brings it back.
TEST_F(EndToEndOtherProgram, TextDraggedOntoAnotherProgramArrivesAsPlainTextAndLeavesTheDocument)
{
    const fs::path letter = root_ / "out.rtf";
    ASSERT_NO_FATAL_FAILURE(ShowLine(letter, "Alpha beta gamma"));
    const std::optional<QRect> peer = StartPeer(root_ / "none.txt");
    ASSERT_TRUE(peer && peer->isValid()) << "the other program shows no window";
    ASSERT_TRUE(DoubleClickAt(12));
    ASSERT_TRUE(DragTo(At(12), peer->center())) << ProgramErrors();
    const std::string received = WaitForReceived();
    EXPECT_EQ(received, "Alpha") << ProgramErrors();
    // The move's delete follows the drop once the drag is over.
    QThread::msleep(500);
    ASSERT_FALSE(Focus("out\\.rtf").isEmpty());
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    std::string text = SavedText(letter);
    // The double click selects the word without the space after it.
    EXPECT_EQ(text.rfind(" beta gamma", 0), 0u) << "moved out: " << text;
    EXPECT_EQ(text.find("Alpha"), std::string::npos) << text;

    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    text = SavedText(letter);
    EXPECT_EQ(text.rfind("Alpha beta gamma", 0), 0u) << "back after Ctrl+Z: " << text;
}

// A text file dragged from the other program and released past the end of the line puts
// the file's text at the paragraph's end.
TEST_F(EndToEndOtherProgram, AFileDraggedFromAnotherProgramInsertsItsText)
{
    const fs::path letter = root_ / "in.rtf";
    const fs::path offered = root_ / "offered.txt";
    std::ofstream(offered, std::ios::binary) << " and dropped words";
    ASSERT_NO_FATAL_FAILURE(ShowLine(letter, "Alpha beta gamma"));
    const std::optional<QRect> peer = StartPeer(offered);
    ASSERT_TRUE(peer && peer->isValid()) << "the other program shows no window";
    const std::optional<QRect> window = GeometryOf(Xdo({"getwindowgeometry", "--shell", window_}));
    ASSERT_TRUE(window.has_value());
    // The end of the line, past its text, in screen coordinates.
    const QPoint lineEnd = window->topLeft() + QPoint(kTextLeft + 400, kFirstLineMiddle);
    ASSERT_TRUE(DragTo(
        {"mousemove", QString::number(peer->center().x()), QString::number(peer->center().y())},
        lineEnd));
    QThread::msleep(500);
    ASSERT_FALSE(Focus("in\\.rtf").isEmpty());
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string text = SavedText(letter);
    EXPECT_EQ(text.rfind("Alpha beta gamma and dropped words", 0), 0u) << text;
}

} // namespace
