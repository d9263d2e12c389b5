// Typing and formatting in a letter: words typed, corrected and made bold, paragraph and
// size keys, a first session with undo and redo, a date and a footnote from the keyboard,
// the spelling menu, Replace All and a Fast Navigation mark.
#include "tests/app/EndToEndFixture.h"
#include "tests/app/ModelDump.h"

#include <QDeadlineTimer>
#include <QThread>

#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The sentence typed: its last word is made bold.
const QString kSentenceStart = "This sentence was typed by ";
const QString kBoldWord = "hand";

TEST_F(EndToEnd, ASentenceTypedWithABoldWordIsSavedAndTheRestOfTheLetterStays)
{
    const fs::path original = TestData("typing-letter.rtf");
    const fs::path letter = root_ / "letter.rtf";
    const std::string before = ReadFile(original);
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, letter));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", kSentenceStart + kBoldWord}));
    // The last word selected from its end and made bold; then a paragraph of its own.
    ASSERT_TRUE(Xdo({"key", "shift+ctrl+Left", "ctrl+b", "Right", "Return", "ctrl+s"}));
    ASSERT_TRUE(WaitForChange(letter, before)) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();

    const std::vector<DumpedParagraph> was = MainStory(Dump(original));
    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_EQ(saved.size(), was.size() + 1);
    // The sentence takes the format found where it was typed.
    Format bold = was.front().first;
    bold["bold"] = "1";
    EXPECT_EQ(saved.front().runs, FormatBlock(was.front().first) + kSentenceStart.toStdString() +
                                      FormatBlock(bold) + kBoldWord.toStdString() + "{par}");
    EXPECT_EQ(saved.front().attributes, was.front().attributes);
    for (size_t i = 0; i < was.size(); ++i) {
        EXPECT_EQ(saved[i + 1].runs, was[i].runs) << "paragraph " << i << " of the letter";
        EXPECT_EQ(saved[i + 1].attributes, was[i].attributes) << "paragraph " << i;
    }
}

// Ctrl+] grows a selected word by half a point and Ctrl+Shift+= makes it superscript; the
// word is saved so and the rest of the paragraph keeps its format.
TEST_F(EndToEnd, TheSizeStepAndSuperscriptKeysFormatASelectedWord)
{
    const fs::path original = TestData("typing-letter.rtf");
    const fs::path letter = root_ / "letter.rtf";
    const std::string before = ReadFile(original);
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, letter));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", kBoldWord + " "}));
    ASSERT_TRUE(
        Xdo({"key", "Left", "shift+ctrl+Left", "ctrl+bracketright", "ctrl+shift+equal", "ctrl+s"}));
    ASSERT_TRUE(WaitForChange(letter, before)) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const Format was = MainStory(Dump(original)).front().first;
    ASSERT_TRUE(was.count("size")) << "the letter gives its text a size";
    Format word = was;
    word["size"] = std::to_string(std::stoi(was.at("size")) + 2);
    word["vertpos"] = "1";
    const FormattedText saved = MainStory(Dump(letter)).front().characters;
    ASSERT_GT(saved.size(), 5u);
    // AutoCorrect may capitalise the typed word; its format is what counts.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(FormatBlock(saved[i].format), FormatBlock(i < 4 ? word : was)) << Shown(saved);
}

// The "par" line of each main-story paragraph of a model dump, with its "  list=" line
// appended when it has one.
std::vector<std::string> ParagraphLines(const std::string &dump)
{
    std::vector<std::string> paragraphs;
    std::istringstream lines(dump);
    std::string line;
    bool inMain = false;
    while (std::getline(lines, line)) {
        if (line.rfind("story ", 0) == 0)
            inMain = line.rfind("story main", 0) == 0;
        else if (inMain && line.rfind("par ", 0) == 0)
            paragraphs.push_back(line);
        else if (inMain && !paragraphs.empty() && line.rfind("  list=", 0) == 0)
            paragraphs.back() += line;
    }
    return paragraphs;
}

// The paragraph keys on the letter: Ctrl+E centres the first paragraph, Alt+Shift+C and
// Alt+Shift+V give its format to the second, and Ctrl+Shift+B then makes the first a
// bulleted item; the second stays centred and out of the list.
TEST_F(EndToEnd, TheParagraphKeysCentreCopyTheFormatAndMakeABulletedItem)
{
    const fs::path original = TestData("typing-letter.rtf");
    const fs::path letter = root_ / "letter.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, letter));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+Home", "ctrl+e", "alt+shift+c", "Down",
                     "alt+shift+v", "Up", "ctrl+shift+b"}));
    const std::string saved = Save(letter);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::vector<std::string> was = ParagraphLines(Dump(original));
    const std::vector<std::string> pars = ParagraphLines(Dump(letter));
    ASSERT_EQ(pars.size(), was.size());
    ASSERT_GE(pars.size(), 2u);
    EXPECT_EQ(was[0].find(" align=1 "), std::string::npos) << "the letter starts left";
    EXPECT_NE(pars[0].find(" align=1 "), std::string::npos) << pars[0];
    EXPECT_NE(pars[0].find("list="), std::string::npos) << pars[0];
    EXPECT_NE(pars[1].find(" align=1 "), std::string::npos) << pars[1];
    EXPECT_EQ(pars[1].find("list="), std::string::npos) << pars[1];
}

// AutoCorrect as a person types: a replace-list word, straight quotes and a fraction are
// corrected as each word ends; one Ctrl+Z takes back only the last correction.
TEST_F(EndToEnd, TypedWordsAreAutoCorrectedAndOneUndoTakesBackTheLastCorrection)
{
    const fs::path original = TestData("typing-letter.rtf");
    const fs::path letter = root_ / "letter.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, letter));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "teh \"hi\" 1/2 teh "}));
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_FALSE(saved.empty());
    const std::string typed = "The \xE2\x80\x9Chi\xE2\x80\x9D 1/2 teh ";
    const FormattedText &characters = saved.front().characters;
    ASSERT_GE(characters.size(), typed.size());
    EXPECT_EQ(TextOf(FormattedText(characters.begin(), characters.begin() + typed.size())), typed);
    // The fraction's digits stand raised and lowered; the rest keeps the typed format.
    const size_t one = typed.find("1/2");
    EXPECT_NE(characters[one].format, characters[0].format);
    EXPECT_NE(characters[one + 2].format, characters[0].format);
    EXPECT_EQ(characters[typed.size() - 2].format, characters[0].format);
}

// A person's first minutes with a letter: a click into the second paragraph and a word
// typed there; Ctrl+End and a sentence typed at the end, selected from its end with
// Shift+Left and Shift+Ctrl+Left (a Shift+Up and Shift+Down on the way keep the
// selection's anchor) and made bold; words of the first paragraph dragged over with the
// mouse and made bold; four steps undone and saved; a command that is not built yet;
// the steps redone, saved, and the program left through its File menu.
TEST_F(EndToEnd, AFirstSessionIsSavedAsItWasDone)
{
    const fs::path original = TestData("typing-letter.rtf");
    const fs::path letter = root_ / "letter.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(original, letter));
    // The clicks below are placed for the document area at the window's left edge: the
    // Control Board a first start shows there is switched off (View > Control Board).
    ASSERT_TRUE(Xdo({"key", "--delay", "200", "alt+v", "c"}));
    const auto at = [this](int x, int y) {
        return QStringList{"mousemove", "--window", window_, QString::number(x),
                           QString::number(y)};
    };
    const QString word = "mid";
    const QString sentence = " End typed.";
    const std::string boldPart = "End typed.";

    ASSERT_TRUE(Xdo(at(kTextLeft + 44, kSecondLineMiddle) << "click"
                                                          << "1"));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", word}));
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", sentence}));
    ASSERT_TRUE(Xdo({"key", "shift+Left", "shift+Left", "shift+Left", "shift+ctrl+Left",
                     "shift+ctrl+Left", "shift+Up", "shift+Down", "ctrl+b"}));
    ASSERT_TRUE(Xdo(at(kTextLeft + 54, kFirstLineMiddle) << "mousedown"
                                                         << "1"));
    ASSERT_TRUE(Xdo(at(kTextLeft + 124, kFirstLineMiddle)));
    ASSERT_TRUE(Xdo(at(kTextLeft + 194, kFirstLineMiddle) << "mouseup"
                                                          << "1"));
    ASSERT_TRUE(Xdo({"key", "ctrl+b"}));
    const std::string done = Save(letter);
    ASSERT_FALSE(done.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();

    const std::vector<DumpedParagraph> was = MainStory(Dump(original));
    const std::vector<DumpedParagraph> saved = MainStory(Dump(letter));
    ASSERT_EQ(was.size(), 2u);
    ASSERT_EQ(saved.size(), 2u);
    // The word went where the click was, inside the paragraph, in the format found there.
    const FormattedText &second = was[1].characters; // its last character is {par}
    const size_t clicked = TextOf(saved[1].characters).find(word.toStdString());
    ASSERT_NE(clicked, std::string::npos) << Shown(saved[1].characters);
    ASSERT_GT(clicked, 0u);
    ASSERT_LT(clicked, second.size() - 1);
    FormattedText typed(second.begin(), second.begin() + long(clicked));
    const FormattedText wordTyped = InFormat(word.toStdString(), second[clicked - 1].format);
    typed.insert(typed.end(), wordTyped.begin(), wordTyped.end());
    typed.insert(typed.end(), second.begin() + long(clicked), second.end() - 1);
    // The sentence took the format of the paragraph's end; its words were made bold.
    const Format end = second[second.size() - 2].format;
    FormattedText expected = typed;
    expected.push_back({" ", end});
    for (const FormattedChar &c : InFormat(boldPart, Bold(end)))
        expected.push_back(c);
    expected.push_back(second.back());
    EXPECT_EQ(Shown(saved[1].characters), Shown(expected));
    EXPECT_EQ(saved[1].attributes, was[1].attributes);
    // The mouse made a run of the first paragraph bold, inside it, and changed nothing else.
    const FormattedText &first = was[0].characters;
    const FormattedText &firstSaved = saved[0].characters;
    ASSERT_EQ(TextOf(firstSaved), TextOf(first));
    size_t boldFrom = firstSaved.size();
    size_t boldTo = 0;
    for (size_t i = 0; i < firstSaved.size(); ++i) {
        const bool bold = firstSaved[i].format.count("bold") > 0;
        EXPECT_EQ(firstSaved[i].format, bold ? Bold(first[i].format) : first[i].format) << i;
        if (bold) {
            boldFrom = std::min(boldFrom, i);
            boldTo = i + 1;
        }
    }
    EXPECT_GT(boldFrom, 0u) << Shown(firstSaved);
    EXPECT_LT(boldTo, first.size() - 1) << Shown(firstSaved);
    EXPECT_GE(boldTo, boldFrom + 8) << "a few words dragged over: " << Shown(firstSaved);
    for (size_t i = boldFrom; i < boldTo; ++i)
        EXPECT_EQ(firstSaved[i].format.count("bold"), 1u) << "one run: " << Shown(firstSaved);

    // Four steps back: the two bold runs, and the sentence a word with its space at a time;
    // the word typed first stays.
    ASSERT_TRUE(Xdo({"key", "ctrl+z", "ctrl+z", "ctrl+z", "ctrl+z"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S after undo saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> undone = MainStory(Dump(letter));
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(Shown(undone[0].characters), Shown(first));
    FormattedText onlyWord = typed;
    onlyWord.push_back(second.back());
    EXPECT_EQ(Shown(undone[1].characters), Shown(onlyWord));

    // F7 checks from the caret on, then the part before it: the spelling dialog shows the
    // word typed into the letter when the checker does not know it, else the closing
    // message does; Escape closes either (the dialog stops the run) and the program goes
    // on. The window takes the focus first: on a loaded machine the key can come before it
    // has it.
    const QString f7Answer = "^(Information$|Spellcheck - )";
    ASSERT_TRUE(Xdo({"key", "F7"}));
    ASSERT_FALSE(Focus(f7Answer).isEmpty()) << "no answer to F7\n" << ProgramErrors();
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    ASSERT_TRUE(WaitForNoWindow(f7Answer));
    ASSERT_FALSE(Focus("letter\\.rtf").isEmpty());

    ASSERT_TRUE(Xdo({"key", "ctrl+y", "ctrl+y", "ctrl+y", "ctrl+y"}));
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S after redo saved nothing\n" << ProgramErrors();
    const std::vector<DumpedParagraph> redone = MainStory(Dump(letter));
    ASSERT_EQ(redone.size(), 2u);
    EXPECT_EQ(Shown(redone[0].characters), Shown(firstSaved));
    EXPECT_EQ(Shown(redone[1].characters), Shown(saved[1].characters));

    // All is saved: File > Exit asks nothing.
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    EXPECT_EQ(ProgramExitCode(), 0) << ProgramErrors();
}

// Alt+Shift+D puts today's date at the start of the letter and Ctrl+Alt+F a footnote at
// the end of its first line, whose typed text goes into the note; the saved file holds
// both.
TEST_F(EndToEnd, TodaysDateAndAFootnoteTypedIntoItAreSaved)
{
    const fs::path letter = root_ / "letter.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenCopy(TestData("typing-letter.rtf"), letter));
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    ::localtime_r(&now, &today);
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "ctrl+Home", "alt+shift+d"}));
    ASSERT_TRUE(Xdo({"key", "--delay", "150", "End", "ctrl+alt+f"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "A note typed"}));
    const std::string saved = Save(letter);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());

    const std::string dump = Dump(letter);
    const std::vector<DumpedParagraph> story = MainStory(dump);
    ASSERT_FALSE(story.empty()) << dump;
    const std::string first = std::regex_replace(story.front().runs, std::regex("\\{[^}]*\\}"), "");
    const size_t letterText = first.find("The first paragraph");
    ASSERT_NE(letterText, std::string::npos) << first;
    // Whatever the date format, the date before the letter's text names the day and year.
    const std::string date = first.substr(0, letterText);
    EXPECT_NE(date.find(std::to_string(today.tm_mday)), std::string::npos) << date;
    EXPECT_NE(date.find(std::to_string((today.tm_year + 1900) % 100)), std::string::npos) << date;
    const std::vector<std::string> notes = DumpedLines(dump, "  note ");
    ASSERT_EQ(notes.size(), 1u) << dump;
    EXPECT_NE(notes[0].find("A note typed\""), std::string::npos) << notes[0];
}

// A letter with a misspelled word, checked with the system's English dictionary: Tools >
// Show Next Misspelling opens the spelling menu at the word once the background check has
// found it, its first suggestion replaces the word (saved so), and one Ctrl+Z puts the
// word back.
TEST_F(EndToEnd, ASuggestionFromTheSpellingMenuReplacesTheMisspelledWord)
{
    if (!fs::exists("/usr/share/hunspell/en_US.dic"))
        GTEST_SKIP() << "the hunspell-en-us dictionary is needed";
    const fs::path letter = root_ / "spelling.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(
        letter,
        "{\\rtf1\\ansi\\deflang1033{\\fonttbl{\\f0 Times New Roman;}}\\f0 {\\lang1033 We will "
        "recieve the parcel today.}\\par}"));
    ASSERT_TRUE(Xdo({"key", "ctrl+Home"}));
    ASSERT_TRUE(Xdo({"key", "alt+t"}));
    ASSERT_TRUE(Xdo({"key", "n"}));
    // The menu opens once the background check has found the word.
    QThread::msleep(1500);
    ASSERT_TRUE(Xdo({"key", "Down", "Return"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    const std::string dump = Dump(letter);
    EXPECT_NE(dump.find("We will receive the parcel today."), std::string::npos) << dump;
    EXPECT_EQ(dump.find("recieve"), std::string::npos) << dump;
    ASSERT_TRUE(Xdo({"key", "ctrl+z"}));
    QThread::msleep(300);
    ASSERT_FALSE(Save(letter).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    EXPECT_NE(Dump(letter).find("We will recieve the parcel today."), std::string::npos)
        << "one undo puts the word back";
}

// Replace All from the Find/Replace dialog opened with Ctrl+H: the count is reported, one
// Ctrl+Z takes both replacements back, and a second Replace All is saved.
TEST_F(EndToEnd, ReplaceAllFromTheDialogIsCountedUndoneInOneStepAndSaved)
{
    const fs::path file = root_ / "pets.rtf";
    // The default edit options without "use the find panel instead of the dialog": Ctrl+H
    // then opens the dialog.
    constexpr uint32_t kDefaultEditFlags = 0x20D5BF;
    constexpr uint32_t kFindPanelInsteadOfDialog = 0x200000;
    fs::create_directories(root_ / "config" / "Quillmar");
    std::ofstream(root_ / "config" / "Quillmar" / "Quillmar.ini", std::ios::binary)
        << "[General]\r\nRunCount=1\r\n\r\n[Edit]\r\nFlags="
        << (kDefaultEditFlags & ~kFindPanelInsteadOfDialog) << "\r\n";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file,
                                        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}"
                                        "\\f0\\fs24 The old cat and the old dog.\\par}"));
    const auto replaceAll = [this] {
        if (!Xdo({"key", "ctrl+h"}) || Focus("Find/Replace").isEmpty())
            return false;
        // The word at the caret fills "Find what"; it is typed over.
        Xdo({"key", "ctrl+a"});
        Xdo({"type", "--delay", "60", "old"});
        Xdo({"key", "Tab", "ctrl+a"});
        Xdo({"type", "--delay", "60", "young"});
        Xdo({"key", "alt+a"});
        // Each pass that replaced something, or that began behind the start, asks to go on
        // from the other end: yes, until the count is reported.
        const auto showing = [this](const QString &title) {
            const std::optional<QString> found = Xdo({"search", "--onlyvisible", "--name", title});
            return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
        };
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (showing("Information").isEmpty() && !deadline.hasExpired()) {
            const QStringList questions = showing("Confirm");
            if (!questions.isEmpty() && Xdo({"windowfocus", "--sync", questions.front()}))
                Xdo({"key", "Return"});
            QThread::msleep(200);
        }
        // Without a window manager the keyboard does not go back to the dialog by itself.
        return !Focus("Information").isEmpty() && Xdo({"key", "Return"}) &&
               WaitForNoWindow("Information") && !Focus("Find/Replace").isEmpty() &&
               Xdo({"key", "Escape"}) && WaitForNoWindow("Find/Replace");
    };
    ASSERT_TRUE(replaceAll()) << "windows: " << VisibleWindows() << "\n" << ProgramErrors();
    ASSERT_FALSE(Focus("pets\\.rtf").isEmpty());
    // A mark typed at the end makes the undone text differ from the file that was opened.
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+z", "ctrl+End", "exclam"}));
    std::string saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    std::vector<DumpedParagraph> paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "The old cat and the old dog.!{par}");

    ASSERT_TRUE(replaceAll()) << "windows: " << VisibleWindows() << "\n" << ProgramErrors();
    ASSERT_FALSE(Focus("pets\\.rtf").isEmpty());
    saved = Save(file);
    ASSERT_FALSE(saved.empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    paragraphs = MainStory(Dump(file));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(TextOf(paragraphs.front().characters), "The young cat and the young dog.!{par}");
}

// Three taps of Ctrl open Fast Navigation, where 1 marks the caret's place; from the end
// of the text Ctrl+1 goes back there and a typed letter lands at the mark.
TEST_F(EndToEnd, AFastNavigationMarkTakesTheCaretBackWithCtrlAndItsDigit)
{
    const fs::path file = root_ / "marks.rtf";
    ASSERT_NO_FATAL_FAILURE(OpenWritten(file, "{\\rtf1\\ansi First line\\par Second line\\par}"));
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+Home", "Right", "Right", "Right"}));
    QThread::msleep(700); // past the double-click time, so the taps count from one
    // Taps well within the double-click time.
    ASSERT_TRUE(Xdo({"key", "--delay", "60", "Control_L", "Control_L", "Control_L"}));
    ASSERT_FALSE(Focus("^Fast Navigation$").isEmpty()) << "windows: " << VisibleWindows();
    ASSERT_TRUE(Xdo({"key", "1"}));
    ASSERT_TRUE(WaitForNoWindow("^Fast Navigation$")) << "windows: " << VisibleWindows();
    ASSERT_FALSE(Focus("marks\\.rtf").isEmpty());
    ASSERT_TRUE(Xdo({"key", "--delay", "100", "ctrl+End", "ctrl+1"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "10", "X"}));
    ASSERT_FALSE(Save(file).empty()) << "Ctrl+S saved nothing\n" << ProgramErrors();
    ASSERT_NO_FATAL_FAILURE(ExitThroughFileMenu());
    const std::vector<DumpedParagraph> saved = MainStory(Dump(file));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(TextOf(saved[0].characters), "FirXst line{par}");
    EXPECT_EQ(TextOf(saved[1].characters), "Second line{par}");
}

} // namespace
