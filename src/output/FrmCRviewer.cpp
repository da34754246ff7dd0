#include "output/FrmCRviewer.h"

#include "common/AppState.h"
#include "output/OutputSeams.h"
#include "output/ReportDesigner.h"
#include "platform/Files.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "ui/Msg.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace raridi::output {

QString backupLayoutFile(const QString &layoutPath, QString *error)
{
    const QFileInfo fi(layoutPath);
    if (!fi.exists())
        return {};
    const QString dir = fi.absolutePath() + QStringLiteral("/LayoutBackup");
    const QString copy = dir + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('-')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QLatin1Char('.')
        + fi.suffix();
    if (!platform::copyFile(layoutPath, copy, false, error))
        return {};
    return copy;
}

QString savedDesignPath()
{
    const QString home = common::app().appPath;
    return platform::findFileNoCase(home, QStringLiteral("Vq_TempReport.rpt"))
        .value_or(home + QStringLiteral("/Vq_TempReport.rpt"));
}

bool installSavedDesign(const QString &layoutPath, QString *error)
{
    const QString saved = savedDesignPath();
    if (!QFileInfo::exists(saved))
        return true;
    QString err;
    if (layoutPath.isEmpty()) {
        if (error)
            *error = QStringLiteral("The saved design has no layout file to replace.");
        return false;
    }
    if (QFileInfo::exists(layoutPath) && backupLayoutFile(layoutPath, &err).isEmpty()) {
        if (error)
            *error = QStringLiteral("The layout was not replaced: its copy could not be kept (%1).").arg(err);
        return false;
    }
    if (!platform::copyFile(saved, layoutPath, true, &err)) {
        if (error)
            *error = QStringLiteral("The layout was not replaced: %1").arg(err);
        return false;
    }
    QFile::remove(saved);
    return true;
}

int runViewer(FrmCRviewer &viewer)
{
    const int result = runModal(viewer);
    if (viewer.designSaved()) {
        QString err;
        if (!installSavedDesign(viewer.layoutPath(), &err))
            ui::Msg::error(err);
    }
    return result;
}

FrmCRviewer::FrmCRviewer(report::Report &report, const QString &layoutPath, QWidget *parent)
    : QDialog(parent), report_(report), layoutPath_(layoutPath)
{
    setObjectName(QStringLiteral("FrmCRviewer"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    stack_ = new QStackedWidget(this);
    auto *viewerPage = new QWidget(stack_);
    auto *vv = new QVBoxLayout(viewerPage);
    vv->setContentsMargins(0, 0, 0, 0);
    Frame2 = new QWidget(viewerPage);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QHBoxLayout(Frame2);
    f2->setContentsMargins(4, 2, 4, 2);
    f2->addStretch();
    Command1 = new QPushButton(QStringLiteral("&Designer"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    f2->addWidget(Command1);
    vv->addWidget(Frame2);
    CRViewer91 = new report::ReportPreview(report_, viewerPage);
    CRViewer91->setObjectName(QStringLiteral("CRViewer91"));
    vv->addWidget(CRViewer91, 1);
    stack_->addWidget(viewerPage);

    Frame1 = new QWidget(stack_);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *dv = new QVBoxLayout(Frame1);
    dv->setContentsMargins(0, 0, 0, 0);
    auto *f3 = new QHBoxLayout;
    f3->setContentsMargins(4, 2, 4, 2);
    f3->addStretch();
    Command2 = new QPushButton(QStringLiteral("&Save Design"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&View Report"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    f3->addWidget(Command2);
    f3->addWidget(Command3);
    dv->addLayout(f3);
    CRDesignerCtrl1 = new ReportDesigner(report_, Frame1);
    dv->addWidget(CRDesignerCtrl1, 1);
    stack_->addWidget(Frame1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(stack_);
    for (QPushButton *b : {Command1, Command2, Command3}) {
        b->setAutoDefault(false);
        b->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    Command2->setEnabled(hasOutputRight(OutputRight::EditLayout) && !layoutPath_.isEmpty());

    connect(Command1, &QPushButton::clicked, this, [this] { showDesigner(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        QString err;
        if (!saveDesign(&err) && !err.isEmpty())
            ui::Msg::error(err);
    });
    connect(Command3, &QPushButton::clicked, this, [this] { viewReport(); });
    // The window covers the screen from its top left corner.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    else
        resize(1000, 760);
    setMode(Mode::ViewerOnly);
}

void FrmCRviewer::setMode(Mode mode)
{
    mode_ = mode;
    if (mode == Mode::Designer) {
        stack_->setCurrentWidget(Frame1);
        CRDesignerCtrl1->rebuildTree();
        CRDesignerCtrl1->refreshPreview();
    } else {
        stack_->setCurrentIndex(0);
        Frame2->setVisible(mode == Mode::ViewerWithDesigner);
    }
}

void FrmCRviewer::showDesigner() { setMode(Mode::Designer); }

bool FrmCRviewer::saveDesign(QString *error)
{
    if (!hasOutputRight(OutputRight::EditLayout)) {
        if (error)
            *error = QStringLiteral("You have no right to change report layouts.");
        return false;
    }
    if (layoutPath_.isEmpty())
        return false;
    // Only the temporary file is written here; the layout is replaced, with a copy
    // kept, when the window has closed.
    QString err;
    if (!report_.layout().save(savedDesignPath(), &err)) {
        if (error)
            *error = QStringLiteral("The design was not saved: %1").arg(err);
        return false;
    }
    designSaved_ = true;
    return true;
}

void FrmCRviewer::viewReport()
{
    setMode(Mode::ViewerWithDesigner);
    CRViewer91->updatePreview();
}

} // namespace raridi::output
