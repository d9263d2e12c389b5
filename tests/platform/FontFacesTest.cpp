#include "platform/FontFaces.h"

#include "GuiAppFixture.h"

#include <QFontDatabase>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

bool Contains(const std::vector<WideString> &list, const WideString &name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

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
    EnsureGuiApp();
    const auto names = InstalledFaceNames();
    for (const WideString name : {u"Arial", u"Times New Roman", u"Calibri", u"Liberation Sans",
                                  u"DejaVu Sans", u"Symbol", u"Wingdings", u"Marlett"})
        EXPECT_TRUE(Contains(names, name)) << std::string(name.begin(), name.end());
    for (const WideString name : {u"Sans Serif", u"Serif", u"Monospace"})
        EXPECT_FALSE(Contains(names, name));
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
        {u"Lucida Console", kFamilyModern, kDefaultCharSet, {u"Liberation Mono"}},
        {u"Impact", kFamilyDecorative, kDefaultCharSet, {u"Liberation Sans"}},
        {u"Webdings", 0, kSymbolCharSet, {u"Symbol", u"Liberation Sans"}},
        {u"", 0, kDefaultCharSet, {u"Liberation Sans"}},
    };
    for (const auto &c : cases) {
        const WideString face(c.face);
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
    ASSERT_EQ(chinese.size(), 2u);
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
    ASSERT_FALSE(IsFaceInstalled(u"Tahoma"));
    const int32_t id = AddFontFile(kTahomaFile);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(IsFaceInstalled(u"Tahoma"));
    EXPECT_TRUE(RemoveFontFile(id));
    EXPECT_FALSE(IsFaceInstalled(u"Tahoma"));
    EXPECT_EQ(AddFontFile(u"/nonexistent/font.ttf"), -1);
}

TEST(FontFaces, FoldersIncludeSystemAndBundledFonts)
{
    EnsureGuiApp();
    const auto folders = FontFolders();
    EXPECT_TRUE(Contains(folders, u"/usr/share/fonts"));
    EXPECT_TRUE(Contains(folders, u"/usr/share/wine/fonts/"));
}
