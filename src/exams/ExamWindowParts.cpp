#include "exams/ExamWindowParts.h"

#include "ui/Units.h"
#include "users/Rights.h"

#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include <algorithm>

namespace raridi::exams {

namespace parts = masters::parts;

QMenuBar *buildReportMenuBar(QWidget *window, QMenu **report)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    window->setPalette(pal);
    window->setAutoFillBackground(true);

    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->setNativeMenuBar(false);
    QMenu *menu = bar->addMenu(QStringLiteral("Report"));
    menu->setObjectName(QStringLiteral("Mnufile"));
    *report = menu;
    return bar;
}

QAction *addReportAction(QWidget *window, QMenu *report, QHash<QString, QAction *> &actions, const char *name,
                         const char *caption, const QKeySequence &keys, std::function<void()> act)
{
    QAction *a = report->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(a);
    }
    if (act)
        QObject::connect(a, &QAction::triggered, window, act);
    actions.insert(a->objectName(), a);
    return a;
}

void setHeaderBanners(const parts::Header &header, const char *first, const char *second, bool widen)
{
    const struct {
        const char *old, *name, *text;
    } banners[] = {{"Text9", "Text3", first}, {"Text10", "Text4", second}};
    for (const auto &b : banners)
        if (auto *w = header.band->findChild<QLineEdit *>(QString::fromLatin1(b.old))) {
            w->setObjectName(QString::fromLatin1(b.name));
            w->setText(QString::fromLatin1(b.text));
            if (widen)
                w->resize(std::max(w->width(), w->fontMetrics().horizontalAdvance(w->text()) + 12), w->height());
        }
}

bool deleteConfirmed(const QString &menuKey)
{
    return users::checkRight(menuKey, users::Role::Delete) && parts::areYouSure(QStringLiteral("Delete"));
}

parts::SaveStop refusalStop(const ExamRefusal &r, std::function<void(const QString &)> focus)
{
    return {r.message, r.information ? parts::SaveStop::Icon::Information : parts::SaveStop::Icon::Warning,
            [focus = std::move(focus), box = r.focus] {
                if (focus)
                    focus(box);
            }};
}

parts::SaveStop failureStop(const QString &notSaved, const QString &words)
{
    return {notSaved + words + QStringLiteral(" ???"), parts::SaveStop::Icon::Error, {}};
}

std::optional<parts::SaveStop> outcomeStop(const ExamSaveOutcome &out, const QString &notSaved,
                                           const std::function<void(const QString &)> &focus)
{
    if (out.status == ExamSaveOutcome::Refused)
        return refusalStop(out.refusal, focus);
    if (out.status == ExamSaveOutcome::Failed)
        return failureStop(notSaved, out.error);
    return std::nullopt;
}

QLineEdit *maskedDateBox(QWidget *frame, const QString &name, QHash<QString, QWidget *> &controls)
{
    QLineEdit *b = parts::entryBox(frame, name);
    b->setInputMask(QStringLiteral("99/99/9999; "));
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    b->setFont(f);
    controls.insert(name, b);
    return b;
}

LookupPair lookupBoxes(QWidget *owner, QWidget *frame, const QString &name, const QString &code,
                       QHash<QString, QWidget *> &controls, LookupLook look)
{
    QLineEdit *b = parts::entryBox(frame, name);
    QPalette p = b->palette();
    if (look == LookupLook::YellowOnPurple) {
        p.setColor(QPalette::Base, QColor(64, 0, 64));
        p.setColor(QPalette::Text, QColor(255, 255, 0));
    } else {
        p.setColor(QPalette::Text, QColor(64, 0, 64));
    }
    b->setPalette(p);
    b->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    QLineEdit *c = parts::hiddenBox(owner, code);
    controls.insert(name, b);
    controls.insert(code, c);
    return {b, c};
}

ui::LookupBox *attachLookup(const LookupPair &boxes, const ui::LookupBoxConfig &cfg, const QString &focusAfter,
                            QList<QWidget *> &lookups)
{
    auto *lb = new ui::LookupBox(boxes.name, boxes.code, cfg, nullptr, nullptr);
    lb->setProperty("focusAfter", focusAfter);
    lookups << boxes.name;
    return lb;
}

} // namespace raridi::exams
