#pragma once
// The Page Settings dialog's rules without its window: the edited page setup, how each
// control's change alters it, what the controls show, and the check of the margins
// against the default printer before OK closes. The view (TPageFormatForm) turns control
// events into these calls and shows PageFormatControls.
#include "document/TPageSetup.h"
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TDoc;

// The numeric edits, each bound to one length of the page setup.
enum TPageFormatEdit : int
{
    pePageWidth = 0,
    pePageHeight,
    peLeftMargin,
    peRightMargin,
    peTopMargin,
    peBottomMargin,
    peHeaderDistance,
    peFooterDistance,
};
constexpr int kPageFormatEditCount = 8;

// The check boxes, each bound to one option byte.
enum TPageFormatCheck : int
{
    pcMirrorMargins = 0,
    pcDifferentOddEven,
    pcDifferentFirstPage,
    pcSuppressEndnotes,
};
constexpr int kPageFormatCheckCount = 4;

constexpr int32_t kMinPageSide = 1440;    // twips
constexpr int32_t kMaxPageLength = 31680; // twips, every numeric edit
// The check box state of an unset option byte.
constexpr int kPageCheckGrey = 2;
// The Paper format box with nothing chosen.
constexpr int32_t kNoPaperChosen = -1;

struct PageFormatControls
{
    std::array<int32_t, kPageFormatEditCount> Lengths{}; // kUnsetPageSetupValue: blank
    std::array<int, kPageFormatCheckCount> Checks{};     // 0, 1 or kPageCheckGrey
    const char *SideLabels[2] = {};                      // left, right
    std::vector<AnsiString> PaperNames;                  // 36, or 37 with "custom"
    int32_t PaperIndex = kNoPaperChosen;
    bool Portrait = false;
    bool Landscape = false;
    bool PasteEnabled = false;
};

// What the margin check found.
enum TMarginVerdict : int
{
    mvPasses = 0,
    mvBelowPrinterMinimum,
};

// What OK asks the user, in the model's words; the view shows it.
struct PageFormatQuestions
{
    // Runs first, for the view to show the margins the question is about.
    std::function<void()> showMargins;
    // Yes (raise them), No (keep them) or Cancel on margins outside the default printer's
    // printable area: the modal result answered.
    std::function<int32_t(const AnsiString &question)> raiseMargins;
};

class PageFormatModel
{
public:
    void Init(const TPageSetup &setup);

    // Control changes (ControlChange).
    void LengthTyped(TPageFormatEdit edit, int32_t twips);
    void CheckSet(TPageFormatCheck check, int state);
    void PaperChosen(int32_t index);
    void OrientationChosen(TPageOrientation orientation);
    // The program-wide page-settings clipboard.
    void Copy() const;
    void Paste();

    PageFormatControls Controls() const;
    // Whether a check box may show grey: only an option that was unset when the record
    // came (or was pasted) may be left mixed.
    bool GreyAllowed(TPageFormatCheck check) const { return greyAllowed_[check]; }

    // The check before OK closes: every set margin at least the printer's minimum (left,
    // top, right, bottom), and with headers counting the header and footer distances at
    // least the top and bottom minimum.
    TMarginVerdict CheckMargins(const TRect &minimum, bool headersCount) const;
    // Yes to the question: every set value below its minimum is raised to it.
    void RaiseToMinimum(const TRect &minimum, bool headersCount);
    // The default printer's minimum margins for the edited paper; none for an unset size.
    TRect PrinterMinimum() const;
    // OK with every edit valid: whether the dialog may close. Margins outside the default
    // printer's printable area ask first: Yes raises them and stays, No closes, Cancel
    // stays.
    bool ConfirmClose(bool headersCount, const PageFormatQuestions &questions);

    TPageSetup Setup{};

private:
    std::array<bool, kPageFormatCheckCount> greyAllowed_{};
    void RenewGreyAllowed();
};

int32_t &PageSetupLength(TPageSetup &setup, TPageFormatEdit edit);
uint8_t &PageSetupOption(TPageSetup &setup, TPageFormatCheck check);

// Merging the page setups of several sections: every value of merged that other does not
// share becomes unset.
void UnsetDifferingValues(TPageSetup &merged, const TPageSetup &other);

// Whether any laid-out page of the document carries a header or a footer.
bool DocumentPagesHaveHeaders(TDoc &doc);
