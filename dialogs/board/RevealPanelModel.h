#pragma once
// What the Reveal formatting page does, without its window: builds the report with the
// program's options, names each link in a hint, shows what a link refers to while the
// mouse rests on it, and carries a link out when it is clicked: selecting fragments,
// opening the format dialogs and applying their result, expanding groups and lists,
// changing languages and driving the comparison of two fragments.
#include "embedded/CommandIds.h"
#include "sideboard/reveal/RevealReport.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDoc;

// General "Flags" bits of the report.
constexpr int32_t kFlagRevealWholeDocument = 0x20;
constexpr int32_t kFlagRevealDirectOnly = 0x40;
// General "CBCats": the byte of the report's expanded groups.
constexpr size_t kRevealGroupsByte = 1;
constexpr uint8_t kAllRevealGroups = 0xFF;

class TRevealPanelModel
{
public:
    // The language chooser; false when cancelled. None: languages cannot be changed.
    std::function<bool(int32_t &language)> ChooseLanguage;
    std::function<void(int32_t command)> ExecuteCommand;
    // Set by the view for a click with Ctrl held: a fragment link locks the fragment
    // instead of selecting it.
    bool LockOnSelect = false;

    // The settings the program's options give.
    static TRevealSettings CurrentSettings();
    // Rebuilds the report of the document; its text is Report().Text.
    void Build(TDoc &doc);
    const TRevealReport &Report() const { return report_; }

    // The scope list's lines and the chosen one.
    static QStringList ScopeLines(TDoc &doc);
    static int32_t ScopeLine();
    static void ChooseScope(int32_t line);
    static void ExpandAll();
    static void CollapseAll();

    QString Hint(int32_t number, int32_t second) const;
    // Runs the link; a message for the user when it was refused, else empty. key is the
    // link's hidden text.
    QString Click(TDoc &doc, int32_t number, int32_t second, const QString &key);
    // The mouse rests on a link (number −1: on none).
    void Hover(TDoc &doc, int32_t number, int32_t second);

private:
    const TRangeList *Fragment(int32_t number, int32_t second) const;
    void Select(TDoc &doc, const TRangeList &ranges) const;
    void EditFont(TDoc &doc, const TRangeList &ranges, bool select) const;
    void EditParagraphs(TDoc &doc, const TRangeList &ranges, bool select) const;
    void EditLanguage(TDoc &doc, const TRangeList &ranges) const;
    void ChooseStyle(TDoc &doc, const TRangeList &ranges) const;
    void ApplyToOtherFragment(TDoc &doc, int32_t side) const;
    // Direct formatting of the fragment back to its paragraphs' styles (pars: paragraph
    // attributes, else character ones), or into those styles.
    void RemoveDirectFormatting(TDoc &doc, const TRangeList &ranges, bool pars) const;
    void IncludeInStyles(TDoc &doc, const TRangeList &ranges, bool pars) const;
    void DeleteUnusedStyles(TDoc &doc) const;
    void SelectPictures(TDoc &doc, std::vector<ObjectHandle> shapes) const;

    TRevealReport report_;
};
