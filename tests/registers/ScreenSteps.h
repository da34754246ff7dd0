#pragma once
// The registers' screen tests open their windows as a clerk does, from the main
// window: a fixture of screens (MenuScreensTest over an area's data fixture) registers
// the screens and shows the main window; the steps open a menu item's register window,
// the report window and its reports, and read a print dialog's title. The answers to
// the criteria windows are in support/ScreenSteps.h.

#include "support/ClerkFixture.h"
#include "support/ScreenSteps.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace raridi::output {
class FrmRaridiRegister;
class FrmReports;
class FrmRPrintDialog;
}
namespace raridi::shell {
class FrmMainRaridi;
}
namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::test {

// The register windows shown.
QList<output::FrmRaridiRegister *> registerWindows();
// Triggers item `index` of the main window's menu `menu` (it must be there and enabled)
// and lets it run; the register window it opened (a second one fails the test), or null.
output::FrmRaridiRegister *openRegister(shell::FrmMainRaridi *main, const QString &menu, int index);
// The report window, opened from the main window's Reports button.
output::FrmReports *openReportWindow(shell::FrmMainRaridi *main);
// Runs the report window's item (its criteria windows scripted before).
void chooseReport(output::FrmReports *w, const char *item);
// The percents the progress window's bar is set to while `run` works, in order, as
// "33 25 50" (for a failure's message) and as numbers.
struct ProgressSteps {
    QList<int> values;
    QString text() const;
    bool neverBack() const;
};
ProgressSteps progressSteps(const std::function<void()> &run);
// The title the text print's dialog carries while `print` runs (the dialog answered with
// Reject); empty when no dialog came up.
QString printTitle(const std::function<void()> &print);
// Prints through the text print into the PDF file `pdf`: while `print` runs, a PDF
// printer (high resolution unless `highResolution` is false), the print dialog seen by
// `answer` (its fields set) and answered with Print, the print question answered Yes
// through `msgs`. The dialog's title; empty when no dialog came up.
QString printToPdf(MsgScript &msgs, const QString &pdf, const std::function<void()> &print,
                   const std::function<void(output::FrmRPrintDialog *)> &answer = {}, bool highResolution = true);

// Sends exports to `exportFolder`, registers the users', output and register screens
// (and `more`) and shows the main window (deleteMainWindow deletes it).
shell::FrmMainRaridi *showMainWindow(const QString &exportFolder,
                                     const std::function<void(ui::ScreenRegistry &)> &more = {});
// Closes the register windows and resets the print seams (modal runner, printer).
void closeRegisterWindows();
void deleteMainWindow(shell::FrmMainRaridi *main);

// An area's data fixture with the main window: the fixture's SetUp calls openMainWindow
// after its rows; TearDown closes the register windows, then the base's screens, then
// the main window. Exports go to exportFolder().
template <class Base>
class MenuScreensTest : public Base {
protected:
    void openMainWindow(const std::function<void(ui::ScreenRegistry &)> &more = {})
    {
        main_ = showMainWindow(exportFolder(), more);
    }
    void TearDown() override
    {
        closeRegisterWindows();
        Base::TearDown();
        deleteMainWindow(main_.data());
    }
    QString exportFolder() const { return this->tempDir() + QStringLiteral("/export"); }
    QString exported() const { return exportedStrings(exportFolder()); }
    output::FrmRaridiRegister *openRegister(const char *menu, int index)
    {
        return test::openRegister(main_.data(), QString::fromLatin1(menu), index);
    }

    QPointer<shell::FrmMainRaridi> main_;
};

} // namespace raridi::test
