#pragma once
// The exam masters' tests: a data file with two exam groups, a sub-group, a subject
// group and section and two subjects; the exam screens registered; helpers that
// drive a window as a clerk would.

#include "MastersFixture.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::test {

class ExamsTest : public MastersTest {
protected:
    void SetUp() override;

    // The main-menu screen of a menu key.
    QWidget *open(const char *menuKey);
    // Selects what the box holds and types the text over it (Backspace for "").
    static void retype(QWidget *box, const QString &text);
    // Types into the named boxes in order, the focus left in the last one.
    static void fill(QWidget *w, const std::vector<std::pair<const char *, QString>> &boxes);
    // Accept as its access key presses it, the focus left where it is.
    void accept(QWidget *w);
    // Accept with the messages it shows; `yes` answers its question.
    QStringList save(QWidget *w, bool yes = true);
    // The sheet of a number brought up by typing it over a cleared serial box (Text1).
    static void show(QWidget *w, const QString &number);
    static QStringList gridRows(ui::FlexGrid *g);
    // The rows of a query, each as its columns joined by "|".
    QStringList rows(const QString &sql);
};

} // namespace raridi::test
