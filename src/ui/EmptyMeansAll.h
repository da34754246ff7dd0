#pragma once
// The step a criteria or print window takes before it makes a sheet or a run that its
// empty boxes widen to every line of theirs (no fee month: every month of the year; no
// class: every class of the school). A box walked by Enter alone stays empty, so the
// window says first what it will make, and makes it only on Yes:
//
//   QList<ui::EmptyMeansAll> empties;
//   if (!month) empties.push_back({QStringLiteral("All fee months"), monthBox});
//   if (!klass) empties.push_back({QStringLiteral("every class"), classBox});
//   if (!ui::goOnWithAll(empties, bills, QStringLiteral("bills"))) return; // nothing made
//
// asks "All fee months, every class: 7,200 bills. Go on?", No by default; No puts the
// keyboard back in the first empty box. A box left empty that holds one line only means
// that line: the caller leaves it out.

#include <QList>
#include <QString>

class QWidget;

namespace raridi::ui {

struct EmptyMeansAll {
    QString meaning;        // what the empty box makes: "All fee months", "every class"
    QWidget *box = nullptr; // the box; the keyboard goes back to it on No
};

// True: go on (no box widened the work, nothing would be made, or the clerk said Yes).
bool goOnWithAll(const QList<EmptyMeansAll> &empties, qint64 count, const QString &noun);

} // namespace raridi::ui
