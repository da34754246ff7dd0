/*
 * Opens and drives the main window, its register windows and the print dialogs from a test,
 * through menu items, buttons and replaceable seams. showMainWindow registers the screens before
 * it builds the window, and the opening steps then trigger an action, let it settle and find the
 * window that came up. The progress and print helpers share process-wide hooks: they install one,
 * run the caller's code and put an empty one back. The hooks write into locals of the helper, so
 * they must be cleared before it returns.
 */
#include "ScreenSteps.h"

#include "common/ExportExcel.h"
#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/OutputSeams.h"
#include "output/RegisterOutput.h"
#include "picklists/Dialogs.h"
#include "registers/RegisterScreens.h"
#include "shell/FrmMainRaridi.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/RegisterUsers.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>

namespace raridi::test {

QList<output::FrmRaridiRegister *> registerWindows()
{
    QList<output::FrmRaridiRegister *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *r = qobject_cast<output::FrmRaridiRegister *>(w); r && r->isVisible())
            out << r;
    return out;
}

output::FrmRaridiRegister *openRegister(shell::FrmMainRaridi *main, const QString &menu, int index)
{
    // Taken before the trigger, so a register window already open is not mistaken for the one this
    // run opens.
    const QList<output::FrmRaridiRegister *> before = registerWindows();
    QAction *item = main->menuAction(menu, index);
    // A failed EXPECT does not stop the step, hence the separate null return before the item is
    // used.
    EXPECT_TRUE(item && item->isEnabled()) << menu.toStdString() << "(" << index << ")";
    if (!item)
        return nullptr;
    item->trigger();
    settle();
    output::FrmRaridiRegister *shown = nullptr;
    for (output::FrmRaridiRegister *w : registerWindows())
        if (!before.contains(w)) {
            EXPECT_EQ(shown, nullptr) << "two register windows from one run";
            shown = w;
        }
    return shown;
}

output::FrmReports *openReportWindow(shell::FrmMainRaridi *main)
{
    click(main->toolButton(QStringLiteral("Option17")));
    settle();
    // The cast gives null when no such screen is open, so callers should check the pointer before
    // using it.
    return qobject_cast<output::FrmReports *>(ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmReports")));
}

void chooseReport(output::FrmReports *w, const char *item)
{
    w->action(QString::fromLatin1(item))->trigger();
    settle();
}

QString ProgressSteps::text() const
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out.join(QLatin1Char(' '));
}

// Equal neighbours pass: 25 25 50 is in order, 33 25 50 is not, and an empty list counts as in
// order.
bool ProgressSteps::neverBack() const { return std::is_sorted(values.begin(), values.end()); }

ProgressSteps progressSteps(const std::function<void()> &run)
{
    ProgressSteps steps;
    picklists::setProgressObserver([&steps](picklists::ProgressEvent e, int value) {
        if (e == picklists::ProgressEvent::Stepped)
            steps.values << value;
    });
    run();
    picklists::setProgressObserver({});
    return steps;
}

QString printTitle(const std::function<void()> &print)
{
    QString title;
    output::setModalRunner([&title](QDialog &d) {
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d))
            title = dlg->Check6->toolTip();
        // 0 is QDialog::Rejected, so print code that checks the result stops here without needing
        // a printer.
        return 0;
    });
    print();
    output::setModalRunner({});
    return title;
}

QString printToPdf(MsgScript &msgs, const QString &pdf, const std::function<void()> &print,
                   const std::function<void(output::FrmRPrintDialog *)> &answer, bool highResolution)
{
    output::setPrinterProvider([pdf, highResolution] {
        auto p = std::make_unique<QPrinter>(highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    QString title;
    output::setModalRunner([&title, answer](QDialog &d) {
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d)) {
            title = dlg->Check6->toolTip();
            // Runs before the click, because Print acts on the fields as they stand at that
            // moment.
            if (answer)
                answer(dlg);
            dlg->Command3->click(); // Print
        }
        // The click has set the result by now; a dialog of another type is not clicked and hands
        // back the result it already had.
        return int(d.result());
    });
    // Scripted ahead of print(), since the question comes up while it runs.
    msgs.yes(); // "Print  !!!"
    print();
    output::setModalRunner({});
    output::setPrinterProvider({});
    return title;
}

shell::FrmMainRaridi *showMainWindow(const QString &exportFolder, const std::function<void(ui::ScreenRegistry &)> &more)
{
    common::setExportFolder(exportFolder);
    auto &registry = ui::ScreenRegistry::instance();
    registerUsersScreens(registry);
    output::registerOutputScreens(registry);
    registers::registerScreens(registry);
    if (more)
        more(registry);
    auto *main = new shell::FrmMainRaridi;
    main->show();
    return main;
}

void closeRegisterWindows()
{
    for (output::FrmRaridiRegister *w : registerWindows())
        ui::ScreenRegistry::closeScreen(w); // the window with its frame
    output::setModalRunner({});
    output::setPrinterProvider({});
}

void deleteMainWindow(shell::FrmMainRaridi *main)
{
    delete main;
    // Objects passed to deleteLater wait for an event loop; delivering their deletion here keeps
    // them from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace raridi::test
