// The build step that composes the toolbar image strip: a theme picture and a folder SVG
// each become a tile, a sign is drawn into the cleared lower right corner, and a lettered
// tile, like every other source it cannot draw, stops the build without writing a strip.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr int kToolTimeoutMs = 60000;
constexpr int kTile = 24;

// A picture filling its whole square, and a sign filling its own.
const char *const kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%1"
 viewBox="0 0 %1 %1"><rect width="%1" height="%1" fill="%2"/></svg>)";

struct StripRun
{
    int exitCode = -1;
    std::string errors;
    QImage strip;
};

class ToolbarStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Write("theme/actions/22/document-new.svg", QString(kSquareSvg).arg(22).arg("#232629"));
        Write("tiles/Own.svg", QString(kSquareSvg).arg(24).arg("#3daee9"));
        Write("tiles/signs/add.svg", QString(kSquareSvg).arg(10).arg("#27ae60"));
        Write("Commands.txt", "; tile commands\n0\n100\n105\n");
    }

    void Write(const QString &name, const QString &text)
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        std::ofstream(path.toStdString()) << text.toStdString();
    }

    StripRun Compose(const QString &tiles)
    {
        Write("tiles/Tiles.txt", tiles);
        const QString out = folder.filePath("strip.png");
        QFile::remove(out);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        tool.setProcessEnvironment(environment);
        tool.start(QM_TOOLBARSTRIP_FILE,
                   {folder.filePath("Commands.txt"), folder.filePath("tiles/Tiles.txt"),
                    folder.filePath("theme"), out});
        EXPECT_TRUE(tool.waitForFinished(kToolTimeoutMs));
        return {tool.exitCode(), tool.readAllStandardError().toStdString(), QImage(out)};
    }

    QTemporaryDir folder;
};

TEST_F(ToolbarStripTest, ThemeAndFolderPicturesBecomeTilesWithTheirSign)
{
    const StripRun run = Compose("100~theme:document-new+add\n105~svg:Own.svg\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.strip.size(), QSize(3 * kTile, kTile));
    // The theme's 22-pixel picture sits centred on whole pixels: a pixel of margin.
    EXPECT_EQ(run.strip.pixelColor(kTile + 0, 0).alpha(), 0);
    EXPECT_EQ(run.strip.pixelColor(kTile + 1, 1), QColor("#232629"));
    EXPECT_EQ(run.strip.pixelColor(kTile + 22, 1), QColor("#232629"));
    // The sign fills its corner, and the picture is cleared a pixel around it.
    EXPECT_EQ(run.strip.pixelColor(kTile + 18, 18), QColor("#27ae60"));
    EXPECT_EQ(run.strip.pixelColor(kTile + 12, 18).alpha(), 0);
    EXPECT_EQ(run.strip.pixelColor(kTile + 11, 18), QColor("#232629"));
    // A folder picture drawn for 24 pixels fills its tile.
    EXPECT_EQ(run.strip.pixelColor(2 * kTile, 0), QColor("#3daee9"));
    EXPECT_EQ(run.strip.pixelColor(3 * kTile - 1, kTile - 1), QColor("#3daee9"));
}

TEST_F(ToolbarStripTest, ASourceItCannotDrawStopsTheBuildWithoutAStrip)
{
    const struct
    {
        const char *tiles;
        const char *reported;
    } cases[] = {
        {"100~label:CN\n105~svg:Own.svg\n", "lettered tile (label:CN)"},
        {"100~theme:document-new\n105~text:Own\n", "unknown source text:Own"},
        {"100~theme:document-open\n105~svg:Own.svg\n", "document-open.svg"},
        {"100~theme:document-new+next\n105~svg:Own.svg\n", "signs/next.svg"},
        {"100~theme:document-new\n", "2 tiles in the table, 1 pictures"},
        {"105~svg:Own.svg\n100~theme:document-new\n", "tile 1 is 100 in the table, 105"},
    };
    for (const auto &c : cases) {
        const StripRun run = Compose(c.tiles);
        EXPECT_NE(run.exitCode, 0) << c.tiles;
        EXPECT_NE(run.errors.find(c.reported), std::string::npos) << run.errors;
        EXPECT_TRUE(run.strip.isNull()) << c.tiles;
    }
}

} // namespace
