/*
 * Takes one typed statement and, after an administrator check and a question, hands it to
 * runStatement and shows the outcome. The event filter turns typed letters into capitals and keeps
 * Escape from closing the window, while the Reject button asks before it closes.
 */
#include "tools/FrmRunCommand.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "tools/ModRunCommand.h"
#include "tools/ToolRights.h"
#include "tools/ToolWindowParts.h"
#include "ui/Msg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::tools {

FrmRunCommand::FrmRunCommand(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRunCommand"));
    setWindowTitle(QStringLiteral("  Run SQL [ Update Database ]"));
    auto *lay = new QVBoxLayout(this);
    addHeading(lay, QStringLiteral("Run SQL To Update Database"), QStringLiteral("Label1"));
    text1_ = addSqlFrame(lay, QStringLiteral("Text1"),
                         QStringLiteral("SQL | Type one SQL statement to run on the open data file"));
    // Key presses go to the focused widget first, so the filter has to sit on the text box itself.
    text1_->installEventFilter(this);
    run_ = toolButton(QStringLiteral("Run &SQL"), QStringLiteral("Command2"));
    reject_ = toolButton(QStringLiteral("&Reject"), QStringLiteral("Command4"));
    addButtonRow(lay, {run_, reject_}, this);
    connect(run_, &QPushButton::clicked, this, &FrmRunCommand::runSql);
    connect(reject_, &QPushButton::clicked, this, &FrmRunCommand::rejectWindow);
    common::attachFocusHighlight(this);
    resize(760, 420);
    text1_->setFocus();
}

bool FrmRunCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    if ((watched == run_ || watched == reject_) && ke->key() == Qt::Key_Escape) {
        text1_->setFocus();
        return true;
    }
    if (watched == text1_) {
        // Letters typed become capitals; pasted text stays as pasted.
        const QString t = ke->text();
        // A single a to z without Ctrl or Alt is replaced, so "s" enters as "S", while shortcuts
        // and letters outside that range pass on. insertPlainText replaces a selection just as
        // typing does.
        if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z') &&
            !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            text1_->insertPlainText(t.toUpper());
            return true;
        }
        if (ke->key() == Qt::Key_Escape)
            return true; // Esc in the statement does nothing (the window stays)
    }
    return QDialog::eventFilter(watched, event);
}

void FrmRunCommand::runSql()
{
    // Asked at each run and before the question, so a user without the right is not asked to
    // confirm.
    if (!requireAdministrator(QStringLiteral("Run Command")))
        return;
    if (!ui::Msg::question(QStringLiteral("Run SQL  !!!\rAre you Sure ?")))
        return;
    const RunResult r = runStatement(common::Cnn(), text1_->toPlainText());
    // A result marked empty ends without a message, and the window stays open for typing.
    if (r.empty)
        return;
    if (r.ok)
        ui::Msg::information(QStringLiteral("SQL Run Successfully !!!\n%1 row(s)").arg(r.rows));
    else
        ui::Msg::error(QStringLiteral("SQL Not Run: %1 ???\nNothing was changed.").arg(r.message));
}

void FrmRunCommand::rejectWindow()
{
    if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
        reject();
}

} // namespace raridi::tools
