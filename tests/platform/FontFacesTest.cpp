#include "platform/fonts/FontFaces.h"

#include "GuiAppFixture.h"
#include "platform/fonts/FontTables.h"
#include "platform/fonts/SfntDirectory.h"

#include <QFile>
#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

bool Contains(const std::vector<WideString> &list, const WideString &name)
{
    // Compares exactly, including case, unlike IsFaceInstalled, which finds ARIAL.
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Lies in Wine's font folder, yet the face does not count as installed until the file is added.
constexpr const char16_t *kTahomaFile = u"/usr/share/wine/fonts/tahoma.ttf";

} // namespace

TEST(FontFaces, FacesOfAnotherSystemHaveStandIns)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Arial", u"Liberation Sans"},
        {u"times new roman", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono"},
        {u"Calibri", u"Carlito"},
        {u"CAMBRIA", u"Caladea"},
        {u"Verdana", u""},
        {u"Arial Narrow", u""},
    };
    for (const auto &[face, family] : cases)
        EXPECT_EQ(SubstituteFamily(face), family);
}

TEST(FontFaces, InstalledListHoldsStandInsAndSymbolFonts)
{
    // Qt's font database needs a running QGuiApplication, so this comes before the first font
    // query.
    EnsureGuiApp();
    const auto names = InstalledFaceNames();
    for (const WideString name : {u"Arial", u"Times New Roman", u"Calibri", u"Liberation Sans",
                                  u"DejaVu Sans", u"Symbol", u"Wingdings", u"Marlett"})
        EXPECT_TRUE(Contains(names, name)) << std::string(name.begin(), name.end());
    // These are fontconfig's generic aliases, not faces, and stay out of the list.
    for (const WideString name : {u"Sans Serif", u"Serif", u"Monospace"})
        EXPECT_FALSE(Contains(names, name));
    // The order ignores case; a plain comparison of code units would put every lower-case initial
    // after the capitals.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto &a, const auto &b) {
        return QString::fromStdU16String(a).compare(QString::fromStdU16String(b),
                                                    Qt::CaseInsensitive) < 0;
    }));
    EXPECT_TRUE(IsFaceInstalled(u"ARIAL"));
    EXPECT_TRUE(IsFaceInstalled(u"wingdings"));
    EXPECT_FALSE(IsFaceInstalled(u"Arial Narrow"));
}

TEST(FontFaces, CandidatesFallBackByFamilyClass)
{
    EnsureGuiApp();
    struct Case
    {
        const char16_t *face;
        // Pitch and family share one byte and are combined with a bitwise or; 0 says nothing about
        // either.
        uint8_t pitchAndFamily;
        uint8_t charSet;
        std::vector<WideString> candidates;
    };
    const Case cases[] = {
        {u"Times New Roman", kFamilyRoman, kDefaultCharSet, {u"Liberation Serif"}},
        {u"Times New Roman", 0, kDefaultCharSet, {u"Liberation Serif", u"Liberation Sans"}},
        {u"dejavu sans", kFamilySwiss, kDefaultCharSet, {u"DejaVu Sans", u"Liberation Sans"}},
        {u"Garamond", kFamilyRoman | kVariablePitch, kDefaultCharSet, {u"Liberation Serif"}},
        {u"Brush Script", kFamilyScript, kDefaultCharSet, {u"Liberation Serif"}},
        {u"Consolas", kFixedPitch, kDefaultCharSet, {u"Liberation Mono"}},
        // Without the file's word, fontconfig's own rules tell a code face.
        {u"Consolas", 0, kDefaultCharSet, {u"Liberation Mono"}},
        {u"QM Absent Face", 0, kDefaultCharSet, {u"Liberation Sans"}},
        {u"Lucida Console", kFamilyModern, kDefaultCharSet, {u"Liberation Mono"}},
        {u"QM Absent Grotesque",
         kFamilyModern | kVariablePitch,
         kDefaultCharSet,
         {u"Liberation Sans"}},
        {u"Impact", kFamilyDecorative, kDefaultCharSet, {u"Liberation Sans"}},
        {u"QM Absent Symbols", 0, kSymbolCharSet, {u"Symbol", u"Liberation Sans"}},
        // Symbol does not carry the signs of another classic symbol face.
        {u"Monotype Sorts", kFamilyDecorative, kSymbolCharSet, {u"Liberation Sans"}},
        {u"Webdings", kFamilyRoman, kSymbolCharSet, {u"Liberation Serif"}},
        // A fixed pitch outweighs the family.
        {u"Courier", kFamilySwiss | kFixedPitch, kDefaultCharSet, {u"Liberation Mono"}},
        {u"Courier", kFamilyModern, kAnsiCharSet, {u"Liberation Mono"}},
        // A known face outweighs the family the file tags it with.
        {u"Courier", kFamilyRoman, kAnsiCharSet, {u"Liberation Mono", u"Liberation Serif"}},
        {u"", 0, kDefaultCharSet, {u"Liberation Sans"}},
    };
    for (const auto &c : cases) {
        const WideString face(c.face);
        // Whole lists are compared, so both the order and the absence of further names count.
        EXPECT_EQ(FaceCandidates(face, c.pitchAndFamily, c.charSet), c.candidates)
            << std::string(face.begin(), face.end());
    }
}

// A missing face of a script the class family lacks is drawn by the family fontconfig
// chooses for that script; scripts the class family has, and faces that are installed,
// need none.
TEST(FontFaces, MissingFacesOfOtherScriptsGetAFamilyWithThatScript)
{
    EnsureGuiApp();
    const auto chinese = FaceCandidates(u"QM Absent Song", kFamilyRoman, kGb2312CharSet);
    // Must stop the test here, since both entries are indexed below.
    ASSERT_EQ(chinese.size(), 2u);
    // The family is checked by the script it covers and not by name, because fontconfig's choice
    // depends on the fonts present.
    EXPECT_TRUE(QFontDatabase::writingSystems(QString::fromStdU16String(chinese[0]))
                    .contains(QFontDatabase::SimplifiedChinese))
        << QString::fromStdU16String(chinese[0]).toStdString();
    EXPECT_EQ(chinese[1], u"Liberation Serif");
    struct Case
    {
        const char16_t *face;
        uint8_t charSet;
        std::vector<WideString> candidates;
    };
    const Case cases[] = {
        {u"QM Absent Cyrillic", kRussianCharSet, {u"Liberation Serif"}},
        {u"QM Absent Greek", kGreekCharSet, {u"Liberation Serif"}},
        {u"Liberation Serif", kGb2312CharSet, {u"Liberation Serif"}},
        {u"Times New Roman", kGb2312CharSet, {u"Liberation Serif"}},
    };
    for (const auto &c : cases) {
        const WideString face(c.face);
        EXPECT_EQ(FaceCandidates(face, kFamilyRoman, c.charSet), c.candidates)
            << std::string(face.begin(), face.end());
    }
}

TEST(FontFaces, PrivateFontFilesComeAndGo)
{
    EnsureGuiApp();
    // The checks below prove something only if Tahoma is absent at first, so a copy installed on
    // the system stops the test.
    ASSERT_FALSE(IsFaceInstalled(u"Tahoma"));
    const int32_t id = AddFontFile(kTahomaFile);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(IsFaceInstalled(u"Tahoma"));
    // The id from AddFontFile is the handle for removal. A file that cannot be loaded yields -1,
    // which is why valid ids are tested with >= 0.
    EXPECT_TRUE(RemoveFontFile(id));
    EXPECT_FALSE(IsFaceInstalled(u"Tahoma"));
    EXPECT_EQ(AddFontFile(u"/nonexistent/font.ttf"), -1);
}

// A second version of a family from another foundry (its OS/2 vendor differs) makes the
// font database list the family once per foundry; it is still one face, found by its name.
TEST(FontFaces, AFamilyOfTwoFoundriesIsOneFace)
{
    EnsureGuiApp();
    QFile original("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    std::string font = original.readAll().toStdString();
    const auto directory = SfntDirectory::Parse(font);
    ASSERT_TRUE(directory);
    const std::string_view os2 = directory->Table(FontTag("OS/2"));
    // The four-character vendor tag starts at byte 58 of the OS/2 table.
    constexpr size_t kVendorOffset = 58;
    ASSERT_GE(os2.size(), kVendorOffset + 4);
    // The view points into font, so subtracting the two addresses gives the table's place in the
    // file. Replacing four bytes with four keeps the offsets of all tables valid.
    font.replace(size_t(os2.data() - font.data()) + kVendorOffset, 4, "QMTS");
    QTemporaryDir folder;
    QFile copy(folder.filePath("OtherFoundry.ttf"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(font.data(), qint64(font.size()));
    // Closing writes out buffered data, so the complete file is on disk before it is loaded by
    // name.
    copy.close();
    const int32_t id = AddFontFile(copy.fileName().toStdU16String());
    ASSERT_GE(id, 0);
    const auto names = InstalledFaceNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), u"Liberation Sans"), 1);
    // Qt tells such families apart by adding the foundry in brackets, as in "Liberation Sans
    // [QMTS]"; that form must not reach the list.
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const WideString &name) {
        return name.find(u'[') != WideString::npos;
    }));
    // Arial must still resolve to the plain family name while both versions are loaded.
    EXPECT_EQ(FaceCandidates(u"Arial", kFamilySwiss, kDefaultCharSet),
              std::vector<WideString>{u"Liberation Sans"});
    EXPECT_TRUE(RemoveFontFile(id));
}

TEST(FontFaces, FoldersIncludeSystemAndBundledFonts)
{
    EnsureGuiApp();
    const auto folders = FontFolders();
    EXPECT_TRUE(Contains(folders, u"/usr/share/fonts"));
    // The match is exact, so the trailing slash is part of the expected folder name.
    EXPECT_TRUE(Contains(folders, u"/usr/share/wine/fonts/"));
}
