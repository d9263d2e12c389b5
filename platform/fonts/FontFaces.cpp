#include "platform/fonts/FontFaces.h"

#include "platform/fonts/SymbolFaces.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QStandardPaths>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

struct Substitute
{
    std::u16string_view face;
    std::u16string_view family;
};

// Families made with the same advance widths as the faces they stand in for, so that
// documents lay out with the same line breaks.
constexpr Substitute kSubstitutes[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Courier", u"Liberation Mono"},
    {u"Calibri", u"Carlito"},
    {u"Cambria", u"Caladea"},
};

struct BundledFont
{
    const char *file;
    std::u16string_view family;
};

// Symbol fonts that documents use for bullets and symbols; their package installs them
// outside the folders fontconfig searches.
constexpr const char *kBundledFolder = "/usr/share/wine/fonts/";
constexpr BundledFont kBundledFonts[] = {
    {"symbol.ttf", u"Symbol"}, {"wingding.ttf", u"Wingdings"}, {"marlett.ttf", u"Marlett"}};

constexpr std::u16string_view kGenericFamilies[] = {u"Serif", u"Sans Serif", u"Monospace"};

constexpr std::u16string_view kSerifFamily = u"Liberation Serif";
constexpr std::u16string_view kSansFamily = u"Liberation Sans";
constexpr std::u16string_view kMonoFamily = u"Liberation Mono";
constexpr std::u16string_view kSymbolFamily = u"Symbol";

struct FaceState
{
    bool bundledAdded = false;
    bool loaded = false;
    QStringList families;
    // By case-folded face or family: what fontconfig chose, empty for none.
    std::map<std::pair<QString, uint8_t>, QString> scriptFamilies; // and character set
    std::map<std::pair<QString, char32_t>, QString> fallbacks;     // and character
    std::map<QString, bool> fixedPitchMatches;
};

FaceState &State()
{
    static FaceState state;
    return state;
}

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

void AddBundledFonts()
{
    const QStringList known = QFontDatabase::families();
    for (const auto &font : kBundledFonts) {
        if (!known.contains(ToQString(font.family), Qt::CaseInsensitive))
            QFontDatabase::addApplicationFont(QString::fromLatin1(kBundledFolder) + font.file);
    }
}

// A family made by several foundries (two versions of it installed side by side) is
// listed once for each as "Family [Foundry]"; documents name the family alone.
QString WithoutFoundry(const QString &family)
{
    const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
    return bracket > 0 && family.endsWith(u']') ? family.left(bracket) : family;
}

const QStringList &Families()
{
    FaceState &state = State();
    if (!state.bundledAdded) {
        state.bundledAdded = true;
        AddBundledFonts();
    }
    if (!state.loaded) {
        state.loaded = true;
        state.families.clear();
        for (const QString &family : QFontDatabase::families())
            state.families.append(WithoutFoundry(family));
        state.families.removeDuplicates();
        for (auto generic : kGenericFamilies)
            state.families.removeAll(ToQString(generic));
    }
    return state.families;
}

// The family as the database spells it; empty when not installed.
QString InstalledSpelling(std::u16string_view family)
{
    const QString name = ToQString(family);
    for (const QString &installed : Families()) {
        if (installed.compare(name, Qt::CaseInsensitive) == 0)
            return installed;
    }
    return {};
}

std::u16string_view ClassFamily(uint8_t pitchAndFamily)
{
    // Text set in a fixed pitch lines up in columns: the pitch outweighs the family.
    if ((pitchAndFamily & kPitchMask) == kFixedPitch)
        return kMonoFamily;
    switch (pitchAndFamily & kFamilyMask) {
    case kFamilyRoman:
    case kFamilyScript:
        return kSerifFamily;
    case kFamilyModern:
        // Modern means constant strokes; said to be proportional, that is a sans face.
        return (pitchAndFamily & kPitchMask) == kVariablePitch ? kSansFamily : kMonoFamily;
    default:
        return kSansFamily;
    }
}

QFontDatabase::WritingSystem WritingSystemOf(uint8_t charSet)
{
    switch (charSet) {
    case kShiftJisCharSet:
        return QFontDatabase::Japanese;
    case kHangulCharSet:
    case kJohabCharSet:
        return QFontDatabase::Korean;
    case kGb2312CharSet:
        return QFontDatabase::SimplifiedChinese;
    case kChineseBig5CharSet:
        return QFontDatabase::TraditionalChinese;
    case kGreekCharSet:
        return QFontDatabase::Greek;
    case kVietnameseCharSet:
        return QFontDatabase::Vietnamese;
    case kHebrewCharSet:
        return QFontDatabase::Hebrew;
    case kArabicCharSet:
        return QFontDatabase::Arabic;
    case kRussianCharSet:
        return QFontDatabase::Cyrillic;
    case kThaiCharSet:
        return QFontDatabase::Thai;
    default:
        return QFontDatabase::Any;
    }
}

// The family of a font Qt made; empty for a stand-in that is no font file (Qt's box
// font for text no font can show has no family to ask for).
QString FamilyOf(const QRawFont &raw)
{
    return raw.isValid() && !raw.fontTable("name").isEmpty() ? raw.familyName() : QString();
}

bool HasWritingSystem(const QString &family, QFontDatabase::WritingSystem system)
{
    return QFontDatabase::writingSystems(family).contains(system);
}

// The family fontconfig draws the script of the character set with when the face asked
// for is missing; empty when the class family has that script itself.
QString ScriptFamily(std::u16string_view face, uint8_t charSet, const QString &classFamily)
{
    const QFontDatabase::WritingSystem system = WritingSystemOf(charSet);
    if (system == QFontDatabase::Any || HasWritingSystem(classFamily, system))
        return {};
    const QString name = ToQString(face);
    const auto [at, added] =
        State().scriptFamilies.try_emplace({name.toCaseFolded(), charSet}, QString());
    if (added) {
        const QString family = FamilyOf(QRawFont::fromFont(QFont(name), system));
        if (!family.isEmpty() && HasWritingSystem(family, system))
            at->second = InstalledSpelling(family.toStdU16String());
    }
    return at->second;
}

// Whether fontconfig's rules stand a fixed-pitch family in for the missing face: its
// aliases know the common code faces that a style may name without saying their pitch.
bool FontconfigMatchIsFixedPitch(std::u16string_view face)
{
    const QString name = ToQString(face);
    const auto [at, added] = State().fixedPitchMatches.try_emplace(name.toCaseFolded(), false);
    if (added) {
        const QString family = FamilyOf(QRawFont::fromFont(QFont(name)));
        at->second = !family.isEmpty() && QFontDatabase::isFixedPitch(family);
    }
    return at->second;
}

// The file's pitch and family of a missing face, or fixed pitch when the file says nothing
// and fontconfig matches the name with a fixed-pitch family.
uint8_t KnownPitchAndFamily(std::u16string_view face, uint8_t pitchAndFamily)
{
    if ((pitchAndFamily & (kPitchMask | kFamilyMask)) != 0 || face.empty())
        return pitchAndFamily;
    return FontconfigMatchIsFixedPitch(face) ? uint8_t(pitchAndFamily | kFixedPitch)
                                             : pitchAndFamily;
}

void AddCandidate(std::vector<WideString> &list, const QString &family)
{
    const auto same = [&family](const WideString &f) {
        return family.compare(ToQString(f), Qt::CaseInsensitive) == 0;
    };
    if (!family.isEmpty() && std::none_of(list.begin(), list.end(), same))
        list.push_back(family.toStdU16String());
}

} // namespace

WideString SubstituteFamily(std::u16string_view face)
{
    const QString name = ToQString(face);
    for (const auto &s : kSubstitutes) {
        if (name.compare(ToQString(s.face), Qt::CaseInsensitive) == 0)
            return WideString(s.family);
    }
    return {};
}

std::vector<WideString> InstalledFaceNames()
{
    QStringList names = Families();
    for (const auto &s : kSubstitutes) {
        if (!InstalledSpelling(s.family).isEmpty())
            names.append(ToQString(s.face));
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    names.removeDuplicates();
    std::vector<WideString> list;
    list.reserve(size_t(names.size()));
    for (const QString &name : names)
        list.push_back(name.toStdU16String());
    return list;
}

bool IsFaceInstalled(std::u16string_view face)
{
    if (!InstalledSpelling(face).isEmpty())
        return true;
    const WideString substitute = SubstituteFamily(face);
    return !substitute.empty() && !InstalledSpelling(substitute).isEmpty();
}

std::vector<WideString> FaceCandidates(std::u16string_view face, uint8_t pitchAndFamily,
                                       uint8_t charSet)
{
    std::vector<WideString> list;
    AddCandidate(list, InstalledSpelling(face));
    AddCandidate(list, InstalledSpelling(SubstituteFamily(face)));
    // Symbol stands in for an unknown symbol face; a classic face of another set is
    // drawn through the characters its codes stand for, which Symbol does not carry.
    if (charSet == kSymbolCharSet && SymbolSetOfFace(face) == SymbolSet::None)
        AddCandidate(list, InstalledSpelling(kSymbolFamily));
    const bool missing = list.empty();
    const QString classFamily = ToQString(
        ClassFamily(missing ? KnownPitchAndFamily(face, pitchAndFamily) : pitchAndFamily));
    if (missing)
        AddCandidate(list, ScriptFamily(face, charSet, classFamily));
    AddCandidate(list, classFamily);
    return list;
}

bool HasOnlySymbolCoverage(std::u16string_view family)
{
    const QString installed = InstalledSpelling(family);
    if (installed.isEmpty())
        return false;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(installed);
    return systems.contains(QFontDatabase::Symbol) && !systems.contains(QFontDatabase::Latin);
}

WideString FallbackFamily(std::u16string_view family, char32_t code)
{
    const QString name = ToQString(family);
    const auto [at, added] = State().fallbacks.try_emplace({name.toCaseFolded(), code}, QString());
    if (added) {
        // Text layout draws a character its font lacks with fontconfig's fallbacks for
        // the font; the run that holds the character names the one chosen.
        QTextLayout layout(QString::fromUcs4(&code, 1), QFont(name));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QString runFamily = FamilyOf(run.rawFont());
            if (run.glyphIndexes().value(0) != 0 && !runFamily.isEmpty() &&
                runFamily.compare(name, Qt::CaseInsensitive) != 0)
                at->second = InstalledSpelling(runFamily.toStdU16String());
        }
    }
    return at->second.toStdU16String();
}

WideString FamilyWithCharacter(char32_t code)
{
    const QRawFont sans = QRawFont::fromFont(QFont(ToQString(kSansFamily)));
    if (FamilyOf(sans).compare(ToQString(kSansFamily), Qt::CaseInsensitive) == 0 &&
        sans.supportsCharacter(code))
        return WideString(kSansFamily);
    return FallbackFamily(kSansFamily, code);
}

void ReloadInstalledFaces()
{
    FaceState &state = State();
    state.loaded = false;
    state.scriptFamilies.clear();
    state.fallbacks.clear();
}

int32_t AddFontFile(const WideString &path)
{
    const int32_t id = QFontDatabase::addApplicationFont(ToQString(path));
    ReloadInstalledFaces();
    return id;
}

bool RemoveFontFile(int32_t id)
{
    const bool removed = QFontDatabase::removeApplicationFont(id);
    ReloadInstalledFaces();
    return removed;
}

std::vector<WideString> FontFolders()
{
    std::vector<WideString> folders;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::FontsLocation))
        folders.push_back(folder.toStdU16String());
    folders.push_back(QString::fromLatin1(kBundledFolder).toStdU16String());
    return folders;
}

} // namespace platform
