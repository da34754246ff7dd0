#pragma once
// A data file of its own for each test with the rows every new data file gets, opened
// as the run's data connection with the test's own connection beside it; operator
// "CLERK" on desktop "DESK-A", scripted message boxes, three students, two hostels
// (1 "BOYS", 2 "GIRLS") and rooms A, B, C, D of hostel 1 (numbers 1-4) and G of hostel 2
// (number 5).

#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace raridi::test {

class HostelTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QStringList rows(const QString &sql, const db::Params &params = {});
    std::unique_ptr<MsgScript> msgs;

private:
    bool ready_ = false;
};

// The hostel screens driven through their widgets: a screen opened from its menu item
// and shown, its boxes by name, text typed into a box and Enter pressed.
class HostelScreenTest : public HostelTest {
protected:
    QWidget *open(const char *key)
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(key));
        if (w)
            showWindow(w);
        return w;
    }
    static QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    static void enterText(QWidget *w, const char *name, const QString &text)
    {
        QLineEdit *b = box(w, name);
        focus(b);
        b->selectAll();
        typeInto(b, text);
        pressKey(b, Qt::Key_Return);
    }
};

} // namespace raridi::test
