/*
 * Holds the one ProgramSpelling object and connects spell checking and hyphenation to the options,
 * the message boxes, the dictionary downloads and line painting. The order is create, Start, Stop,
 * free: Start publishes the manager, Stop withdraws it and saves. Painting asks for the object
 * each time and does without it when it is null.
 */
#include "app/program/ProgramSpelling.h"

#include "app/program/ProgramDictionaryDownloads.h"
#include "docwindow/TVovurAvuzForm.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "proofing/SpellWordCase.h"

#include <algorithm>

namespace {

std::unique_ptr<ProgramSpelling> program;

AnsiString Filled(const char16_t *text, const WideString &argument)
{
    // Only the first %s is filled, and a text without one keeps its words. Line ends are changed
    // after the filling, so a carriage return inside the argument becomes a line feed too.
    WideString message(text);
    if (const size_t at = message.find(u"%s"); at != WideString::npos)
        message.replace(at, 2, argument);
    for (char16_t &c : message)
        if (c == u'\r')
            c = u'\n';
    return platform::WideToUtf8(message);
}

// A language whose spell checker or hyphenation patterns are missing waits for the offer
// of its dictionary package (once; nothing without a server address).
void QueueDictionaryOffer(int32_t language)
{
    DictionaryDownloadQueue &queue = ProgramDictionaryDownloads();
    const std::vector<int32_t> &queued = queue.Languages();
    if (std::find(queued.begin(), queued.end(), language) == queued.end())
        queue.Add(language, ProductWebServer());
}

} // namespace

// The manager is declared before the hyphenation in the class, so it exists when its address is
// passed here and is destroyed later. Keep that order.
ProgramSpelling::ProgramSpelling(std::function<void(int32_t language)> unsupportedHyphenation)
    : manager_(GetProgramFolder(kSpellcheckFolder), {kSystemHunspellFolder}),
      hyphenation_(GetSettingsStore, &manager_, kSystemHyphenFolder)
{
    hyphenation_.OnUnsupportedLanguage = std::move(unsupportedHyphenation);
    manager_.OnMissingLanguage = QueueDictionaryOffer;
    hyphenation_.OnMissingPatterns = QueueDictionaryOffer;
}

void ProgramSpelling::Start()
{
    GetOptionsHolder().RegisterOwner(
        TOptionOwner::Hyphenation,
        {{}, [this](TSettingsStorage &file) { hyphenation_.Save(file); }});
    // Options come before the scan and publishing comes last, so whoever gets the manager through
    // SetSpellcheckManager finds both done.
    TakeOptions();
    manager_.ScanConfigs();
    SetSpellcheckManager(&manager_);
}

void ProgramSpelling::LoadProgramLanguageChecker()
{
    manager_.GetSpellchecker(kEnglishUnitedStates, true);
}

void ProgramSpelling::Stop()
{
    // The registered callback holds this object's address, so it must be gone before
    // FreeProgramSpelling runs.
    GetOptionsHolder().RemoveOwner(TOptionOwner::Hyphenation);
    SetSpellcheckManager(nullptr);
    manager_.SaveChanged();
}

void ProgramSpelling::TakeOptions()
{
    // The case bit is added before comparing, so stored flags that differ from the manager's only
    // by lacking it count as unchanged and spare a restart. Stored flags of 0 stand for the
    // defaults.
    const uint32_t flags = static_cast<uint32_t>(GetOptionsHolder().General.SCFlags);
    if ((flags | kScCaseSensitive) == manager_.Options())
        return;
    manager_.SetOptions(flags == 0 ? kScDefaultFlags : flags);
    manager_.RestartChecking();
}

void ProgramSpelling::ShowError(const char16_t *text, const WideString &argument)
{
    ShowErrorMessage(Filled(text, argument));
}

bool ProgramSpelling::AskRetainLexicon(const WideString &path)
{
    return AskYesNo(Filled(kErrorLoadingLexiconQuestion, path));
}

void CreateProgramSpelling(std::function<void(int32_t language)> unsupportedHyphenation)
{
    program = std::make_unique<ProgramSpelling>(std::move(unsupportedHyphenation));
}

void FreeProgramSpelling()
{
    program.reset();
}

ProgramSpelling *GetProgramSpelling()
{
    return program.get();
}

TSpellcheckManager *ProgramSpellcheckManager()
{
    ProgramSpelling *spelling = GetProgramSpelling();
    return spelling != nullptr ? &spelling->Manager() : nullptr;
}

LinePaintView SpellingPaintContext::View(const ParagraphOwner &owner) const
{
    LinePaintView view = DocumentPaintContext::View(owner);
    if (ProgramSpelling *spelling = GetProgramSpelling()) {
        const uint32_t both = kScCheckAsYouType | kScUnderlineMisspellings;
        // Both bits are needed: with just one of them set, the masked value differs from the pair
        // and nothing is underlined.
        view.UnderlineMisspellings = (spelling->Manager().Options() & both) == both;
    }
    return view;
}

void SpellingPaintContext::CheckSpelling(TPar &par, int32_t a, int32_t b)
{
    if (ProgramSpelling *spelling = GetProgramSpelling())
        spelling->Documents().CheckForPainting(par, a, b);
}
