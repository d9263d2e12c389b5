#include "docwindow/SpellingMenu.h"

#include "document/DocSelection.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "embedded/CommandIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TLangManager.h"
#include "foundation/TOptionsHolder.h"
#include "layout/TLine.h"
#include "proofing/LanguageChoice.h"
#include "proofing/NewEditableLexicon.h"
#include "proofing/SpellConfigFile.h"
#include "proofing/SpellWordCase.h"
#include "proofing/SpellWordReplacement.h"
#include "proofing/TSpellcheckManager.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace {

QString MenuText(const WideString &text)
{
    return QString::fromStdU16String(text).replace(u'&', QStringLiteral("&&"));
}

void RecheckAll(TSpellcheckManager &manager, TDoc &doc)
{
    manager.RestartChecking();
    doc.ScheduleSpellRecheck();
    doc.RepaintSpellMarks();
}

void ToggleOption(uint32_t bit, TDoc &doc)
{
    GetOptionsHolder().General.SCFlags ^= static_cast<int32_t>(bit);
    if (TSpellcheckManager *manager = GetSpellcheckManager())
        manager->SetOptions(static_cast<uint32_t>(GetOptionsHolder().General.SCFlags));
    doc.ScheduleSpellRecheck();
    doc.RepaintSpellMarks();
}

void AddDictionaryItems(QMenu &menu, TSpellchecker &checker, TDoc &doc, TSpellcheckManager &manager,
                        const WideString &word, bool doubled)
{
    const std::vector<WideString> &dictionaries = checker.EditableLexiconPaths();
    auto add = [&checker, &doc, &manager, word](size_t index) {
        if (checker.EditableLexiconPaths().empty())
            checker.AddLexiconFile(NewEditableLexiconPath(GetProgramFolder(kSpellcheckFolder)), 2);
        (void)checker.AddToLexicon(word, index);
        RecheckAll(manager, doc);
    };
    const QString addCaption = doubled ? QStringLiteral("&Add Double to Dictionary")
                                       : QStringLiteral("&Add to Dictionary");
    if (dictionaries.size() > 1) {
        QMenu *sub = menu.addMenu(addCaption);
        for (size_t i = 0; i < dictionaries.size(); ++i) {
            WideString name = BareFileName(dictionaries[i]);
            name = name.substr(0, name.find_last_of(u'.'));
            sub->addAction(MenuText(name), [add, i] { add(i); });
        }
    } else {
        menu.addAction(addCaption, [add] { add(0); });
    }
}

// The selected word takes the language.
void SetWordLanguage(TDoc &doc, int32_t language)
{
    ApplyLanguageToSelection(doc, language);
    doc.ScheduleSpellRecheck();
    doc.RepaintSpellMarks();
}

// The recent languages (the word's own checked, and added when it is not among them),
// then the chooser of every language.
void AddLanguageItems(QMenu &menu, TDoc &doc, int32_t wordLanguage)
{
    constexpr size_t kRecentLanguages = 6;
    QMenu *languages = menu.addMenu(QStringLiteral("&Language"));
    std::vector<int32_t> recent = GetLangManager().History();
    if (recent.size() > kRecentLanguages)
        recent.resize(kRecentLanguages);
    if (std::find(recent.begin(), recent.end(), wordLanguage) == recent.end())
        recent.push_back(wordLanguage);
    for (int32_t language : recent) {
        QAction *item = languages->addAction(MenuText(GetLanguageName(language)),
                                             [&doc, language] { SetWordLanguage(doc, language); });
        item->setCheckable(true);
        item->setChecked(language == wordLanguage);
    }
    languages->addSeparator();
    QAction *more = languages->addAction(QStringLiteral("&More..."),
                                         [] { GetDocFormCommands().ExecuteCommand(kCmdLanguage); });
    more->setEnabled(DocFormCommandsSlot().Installed() &&
                     GetDocFormCommands().IsCommandEnabled(kCmdLanguage));
}

// The menu for the word at pos, whose line's top is at client y lineTop; x is the click's
// or the caret's.
bool ShowSpellingMenu(TDocForm &form, TDoc &doc, const TTextPos &pos, int32_t x, int32_t lineTop)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    const uint32_t both = kScCheckAsYouType | kScUnderlineMisspellings;
    if (manager == nullptr || (manager->Options() & both) != both)
        return false;
    if (pos.Par < 0 || pos.Par >= doc.ParagraphCount())
        return false;
    TPar &par = *doc.ParagraphAt(pos.Par);
    const CaretWordState state = manager->CheckWordAtCaret(ReadSpellParagraph(par), pos.Offset);
    if (state.Word.Length == 0 || state.Word.Language == kNeutralLanguage ||
        !(state.Misspelled || state.NoChecker))
        return false;
    const TSpellRun word{pos.Par, state.Word.Start, state.Word.Length};
    DocSelection(doc).SelectInPar(word.Par, word.Offset, word.Length, 0);

    QMenu menu(&form);
    if (state.NoChecker) {
        menu.addAction(QStringLiteral("< no spellchecker for %1 >").arg(state.Word.Language))
            ->setEnabled(false);
    } else if (state.Doubled) {
        menu.addAction(QStringLiteral("Delete Dou&bled Word"), [&doc, word, &par] {
            int32_t start = word.Offset;
            while (start > 0 && par.CharAt(start - 1) == u' ')
                --start;
            ReplaceSpellWord(doc, word.Par, start, word.Offset + word.Length - start, u"");
        });
    } else if (state.Suggestions.empty()) {
        menu.addAction(QStringLiteral("(no spelling suggestions)"))->setEnabled(false);
    } else {
        for (const WideString &suggestion : state.Suggestions)
            menu.addAction(MenuText(suggestion), [&doc, word, suggestion] {
                ReplaceSpellWord(doc, word.Par, word.Offset, word.Length, suggestion);
            });
    }
    if (state.Checker != nullptr) {
        TSpellchecker &checker = *state.Checker;
        const WideString text = state.Word.Text;
        menu.addSeparator();
        menu.addAction(QStringLiteral("&Ignore All"), [&checker, manager, &doc, text] {
            checker.IgnoreWord(text);
            RecheckAll(*manager, doc);
        });
        menu.addAction(QStringLiteral("Clear I&gnored Words"), [&checker, manager, &doc] {
            checker.ClearIgnoredWords();
            RecheckAll(*manager, doc);
        });
        AddDictionaryItems(menu, checker, doc, *manager, state.Doubled ? text + u" " + text : text,
                           state.Doubled);
    }
    menu.addSeparator();
    if (!state.Doubled)
        AddLanguageItems(menu, doc, state.Word.Language);
    QMenu *options = menu.addMenu(QStringLiteral("Spellcheck &Options"));
    QAction *asYouType = options->addAction(QStringLiteral("Spellcheck As-You-&Type"),
                                            [&doc] { ToggleOption(kScCheckAsYouType, doc); });
    asYouType->setCheckable(true);
    asYouType->setChecked(true);
    QAction *underline = options->addAction(QStringLiteral("&Underline Misspellings"), [&doc] {
        ToggleOption(kScUnderlineMisspellings, doc);
    });
    underline->setCheckable(true);
    underline->setChecked(true);
    options->addSeparator();
    options->addAction(QStringLiteral("&More Options..."),
                       [] { RunDocFormCommand(kCmdMoreSpellcheckOptions); });

    // Below the word's line, or above it when the menu does not fit there.
    const std::vector<TLine *> &lines = par.Lines();
    const int32_t lineIndex = par.FindLine(pos.Offset, 0, false);
    const int32_t lineHeight = lineIndex >= 0 && lineIndex < static_cast<int32_t>(lines.size())
                                   ? doc.TwipsToPixelsY(lines[lineIndex]->Height)
                                   : 0;
    const QPoint below = form.mapToGlobal(QPoint(x + 1, lineTop + lineHeight + 1));
    const QScreen *screen = form.screen();
    const int32_t menuHeight = menu.sizeHint().height();
    QPoint at = below;
    if (screen != nullptr && below.y() + menuHeight > screen->availableGeometry().bottom())
        at = form.mapToGlobal(QPoint(x + 1, lineTop - menuHeight - 1));
    menu.exec(at);
    return true;
}

} // namespace

bool ShowSpellingMenuAt(TDocForm &form, TDoc &doc, const THitTestInfo &info, int32_t x, int32_t y)
{
    return ShowSpellingMenu(form, doc, info.CaretPos, x, y - info.LineY);
}

bool ShowSpellingMenuAtCaret(TDocForm &form, TDoc &doc)
{
    if (!DocFormPaintingSlot().Installed())
        return false;
    const TPoint at = form.DocToClient(GetDocFormPainting().ComputeCaretPoint(doc));
    return ShowSpellingMenu(form, doc, doc.Caret, at.x, at.y);
}
