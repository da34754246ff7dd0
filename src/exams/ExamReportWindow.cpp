/*
 * Builds what the report windows share: a menu bar, look-up boxes paired with hidden code boxes,
 * and one way of answering Esc. beginReportMenu has to run first, because report_ and menuBar_ are
 * null until then and the later steps use them. Exit and a confirmed Esc both set closing_ before
 * the screen closes, so an Esc that arrives during the close raises no second question.
 */
#include "exams/ExamReportWindow.h"

#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"
#include "masters/ScreenBuilders.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace raridi::exams {

namespace parts = masters::parts;

ExamReportWindow::ExamReportWindow(QWidget *parent) : QWidget(parent) {}

void ExamReportWindow::beginReportMenu()
{
    setWindowTitle(QString());
    menuBar_ = buildReportMenuBar(this, &report_);
}

void ExamReportWindow::addReportEntry(const char *name, const char *caption, const QKeySequence &keys,
                                      std::function<void()> act)
{
    addReportAction(this, report_, actions_, name, caption, keys, std::move(act));
}

void ExamReportWindow::addExitEntry()
{
    addReportEntry("mnuexit", "Exit", {}, [this] {
        closing_ = true;
        ui::ScreenRegistry::closeScreen(this);
    });
}

int ExamReportWindow::sizeBelowMenuBar(int widthTw, int heightTw)
{
    // The bar's height is added on top, so heightTw stays free below it: 6000 twips under a bar of
    // 330 make a window of 6330, and contents start at the returned 330.
    const int menuTw = ui::pixelsToTwipsY(menuBar_->sizeHint().height(), this);
    parts::sizeTw(this, widthTw, heightTw + menuTw);
    menuBar_->setGeometry(0, 0, ui::twipsToPixelsX(widthTw, this), menuBar_->sizeHint().height());
    return menuTw;
}

QLineEdit *ExamReportWindow::addLookup(QWidget *parent, const QString &name, const QString &code,
                                       const NamedMaster &master)
{
    QLineEdit *b = parts::entryBox(parent, name);
    QLineEdit *c = parts::hiddenBox(this, code);
    controls_.insert(name, b);
    controls_.insert(code, c);
    new ui::LookupBox(b, c, masterLookupConfig(master), nullptr, nullptr);
    lookups_ << b;
    return b;
}

std::optional<bool> ExamReportWindow::rejectOnEscape(QObject *watched, QEvent *event)
{
    // The widget test stands before the cast because a watched object need not be a widget.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape || closing_ ||
        !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != window())
        return std::nullopt;
    if (!parts::areYouSure(QStringLiteral("Reject")))
        return false;
    closing_ = true;
    ui::ScreenRegistry::closeScreen(this);
    return true;
}

} // namespace raridi::exams
