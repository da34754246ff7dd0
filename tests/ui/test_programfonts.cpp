// The font families the screens ask for draw in the program's own faces, on this
// desktop and on one whose font configuration prefers other faces for every one of
// them: a layout in twips measures the same whatever fonts the machine has.

#include "ui/ProgramFonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi;

namespace {

const struct Case {
    const char *family;
    const char *face;
} kCases[] = {
    {"Arial", "Liberation Sans"},  {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},     {"MS Sans Serif", "DejaVu Sans"},
    {"Comic Sans MS", "DejaVu Sans"}, {"Webdings", "DejaVu Sans"},
};

TEST(ProgramFonts, EveryFamilyTheScreensAskForDrawsInTheProgramsFace)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(ui::programFaceFor(QString::fromLatin1(c.family)).toStdString(), c.face);
        for (const bool bold : {false, true}) {
            QFont f(QString::fromLatin1(c.family));
            f.setPointSizeF(9.75);
            f.setBold(bold);
            EXPECT_EQ(QFontInfo(f).family().toStdString(), c.face) << (bold ? "bold" : "regular");
        }
        // As a style sheet names it.
        QLabel l(QStringLiteral("EXAMINATION FEE"));
        l.setStyleSheet(QStringLiteral("font: bold 10pt '%1';").arg(QString::fromLatin1(c.family)));
        l.ensurePolished();
        EXPECT_EQ(QFontInfo(l.font()).family().toStdString(), c.face) << "style sheet";
    }
    // The forms' captions: the stand-in for their 8-point sans serif.
    EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), ui::formCaptionFace().toStdString());
    EXPECT_LE(QApplication::font().pointSizeF(), 8);
    // The menus: in that face too, not in the desktop's own, and at one size on every
    // desktop, so that the menu bar over the working area is as high everywhere.
    for (const char *menus : {"QMenuBar", "QMenu"}) {
        SCOPED_TRACE(menus);
        const QFont f = QApplication::font(menus);
        EXPECT_EQ(QFontInfo(f).family().toStdString(), ui::formCaptionFace().toStdString());
        EXPECT_EQ(f.pointSizeF(), 9);
    }
}

// A desktop whose font configuration puts other faces first for every family the
// screens ask for, its own sans serif included.
TEST(ProgramFonts, TheProgramsFacesWinOverTheDesktopsOwnChoice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                                  "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n");
    const std::pair<const char *, const char *> preferred[] = {
        {"Arial", "DejaVu Serif"},      {"Times New Roman", "DejaVu Sans"}, {"Courier New", "DejaVu Serif"},
        {"Tahoma", "DejaVu Sans Mono"}, {"MS Sans Serif", "DejaVu Serif"},  {"sans-serif", "DejaVu Serif"},
        {"Sans Serif", "DejaVu Serif"}, {"Comic Sans MS", "DejaVu Serif"},  {"Webdings", "DejaVu Serif"}};
    for (const auto &[family, other] : preferred)
        conf += QStringLiteral("  <match target=\"pattern\"><test name=\"family\"><string>%1</string></test>"
                               "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>%2</string></edit>"
                               "</match>\n")
                    .arg(QString::fromLatin1(family), QString::fromLatin1(other));
    conf += QStringLiteral("</fontconfig>\n");
    QFile f(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conf.toUtf8());
    f.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), f.fileName());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ProgramFonts.EveryFamilyTheScreensAskForDrawsInTheProgramsFace")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

} // namespace
