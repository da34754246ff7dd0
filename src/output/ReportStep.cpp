/*
 * Takes a report from build to window: runShown turns a std::exception thrown by the build into a
 * warning through notShown, and showRegisterList fills and shows the register window.
 */
#include "output/ReportStep.h"

#include "db/Connection.h"
#include "output/FrmRaridiRegister.h"
#include "picklists/Dialogs.h"
#include "ui/Msg.h"
#include "users/Rights.h"

namespace raridi::output {

void notShown(const QString &title, const QString &reason)
{
    ui::Msg::warning(title + QStringLiteral(" Not Shown: ") + reason + QStringLiteral(" ???"));
}

void notShown(const QString &title, const std::exception &e)
{
    // The pointer form of the cast yields null for other exception types, which then fall back to
    // what().
    if (const auto *dbe = dynamic_cast<const db::Error *>(&e))
        notShown(title, dbe->message());
    else
        notShown(title, QString::fromUtf8(e.what()));
}

bool runShown(const QString &title, const std::function<void(picklists::ProgressWindow &)> &build)
{
    picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
    try {
        build(progress);
        return true;
    } catch (const std::exception &e) {
        // Closed by hand because the destructor runs only on return, after the warning.
        progress.close();
        notShown(title, e);
        return false;
    }
}

FrmRaridiRegister *showRegisterList(const QString &title, const QList<ListColumn> &columns,
                                    const std::vector<ListRow> &rows, const QString &menuKey)
{
    auto *w = new FrmRaridiRegister;
    // Stays hidden until grid, title and rights are set.
    w->hide();
    fillGroupedGrid(*w->MSHFlexGrid1, columns, rows);
    w->setTitle(title);
    users::ApplyFormRights(w, menuKey);
    w->showRegister();
    return w;
}

} // namespace raridi::output
