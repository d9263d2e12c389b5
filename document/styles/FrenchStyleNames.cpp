/*
 * Translates a French style name into the name of the corresponding built-in style. The literal
 * table is indexed by built-in style number; the first lookup turns it into a list of name and
 * number pairs sorted without regard to case, which later lookups reuse. A binary search in that
 * list yields the number, and the number yields the built-in name.
 */
#include "document/styles/FrenchStyleNames.h"

#include "foundation/text/BuiltInStyleNames.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// In built-in order: entry i names built-in style i.
constexpr std::array<const char *, kBuiltInStyleCount> kFrenchNames = {
    "Normal",
    "Titre 1",
    "Titre 2",
    "Titre 3",
    "Titre 4",
    "Titre 5",
    "Titre 6",
    "Titre 7",
    "Titre 8",
    "Titre 9",
    "Index 1",
    "Index 2",
    "Index 3",
    "Index 4",
    "Index 5",
    "Index 6",
    "Index 7",
    "Index 8",
    "Index 9",
    "TM 1",
    "TM 2",
    "TM 3",
    "TM 4",
    "TM 5",
    "TM 6",
    "TM 7",
    "TM 8",
    "TM 9",
    "Retrait normal",
    "Note de bas de page",
    "Annotation",
    "En-tête",
    "Pied de page",
    "Titre d'index",
    "Légende",
    "Table des illustrations",
    "Adresse destinataire",
    "Adresse expéditeur",
    "Appel de note de bas de page",
    "Appel d'annotation",
    "Numéro de ligne",
    "Numéro de page",
    "Appel de note de fin",
    "Note de fin",
    "Table de références juridiques",
    "Texte de macro",
    "Titre de table de références",
    "Liste",
    "Liste 2",
    "Liste 3",
    "Liste 4",
    "Liste 5",
    "Liste à puces",
    "Liste à puces 2",
    "Liste à puces 3",
    "Liste à puces 4",
    "Liste à puces 5",
    "Liste à numéros",
    "Liste à numéros 2",
    "Liste à numéros 3",
    "Liste à numéros 4",
    "Liste à numéros 5",
    "Titre",
    "Salutations",
    "Signature",
    "Police par défaut",
    "Corps de texte",
    "Retrait corps de texte",
    "Liste continue",
    "Liste continue 2",
    "Liste continue 3",
    "Liste continue 4",
    "Liste continue 5",
    "En-tête de message",
    "Sous-titre",
    "Salutation",
    "Date",
    "Retrait corps et 1re ligne",
    "Retrait corps et 1re ligne 2",
    "Titre de note",
    "Corps de texte 2",
    "Corps de texte 3",
    "Retrait corps de texte 2",
    "Retrait corps de texte 3",
    "Normal centré",
    "Lien hypertexte",
    "Lien hypertexte suivi",
    "Gras",
    "Italique",
    "Plan de document",
    "Texte brut",
    "Titre TM"};

using SortedName = std::pair<WideString, int>;

// Compares an entry with a bare name, as lower_bound needs. It must order names exactly as the
// sort in SortedNames does, or the search would miss entries.
bool NameLess(const SortedName &a, std::u16string_view b)
{
    return platform::CompareIgnoreCase(a.first, b) < 0;
}

const std::vector<SortedName> &SortedNames()
{
    // A function-local static is initialised once, even if several threads make the first call
    // together.
    static const std::vector<SortedName> names = [] {
        std::vector<SortedName> list;
        // The index travels with the name, because sorting destroys the table order that
        // identifies the style. A table with too few names would still compile and leave null
        // pointers at its end.
        for (int i = 0; i < kBuiltInStyleCount; ++i)
            list.emplace_back(platform::Utf8ToWide(kFrenchNames[static_cast<size_t>(i)]), i);
        // Two names differing only in case would tie here and make the style found arbitrary, so
        // table entries must differ in more than case.
        std::sort(list.begin(), list.end(), [](const SortedName &a, const SortedName &b) {
            return platform::CompareIgnoreCase(a.first, b.first) < 0;
        });
        return list;
    }();
    return names;
}

} // namespace

// Returns an empty string for a name not in the table. "titre 1" matches entry 1 despite its small
// letter and gives the name of built-in style 1.
WideString FrenchStyleNameToBuiltIn(std::u16string_view name)
{
    const std::vector<SortedName> &names = SortedNames();
    auto it = std::lower_bound(names.begin(), names.end(), name, NameLess);
    // lower_bound gives only the first entry not below the name, so equality has to be checked,
    // and the end test must come before the entry is read.
    if (it == names.end() || !platform::EqualIgnoreCase(it->first, name))
        return {};
    return platform::Utf8ToWide(BuiltInStyleName(it->second));
}
