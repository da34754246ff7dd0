#include "helpers/calfmt/Calfmt.h"

#include "common/ExportExcel.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"
#include "ui/LoadedPlugin.h"
#include "ui/Msg.h"

#include <QLabel>
#include <QMdiSubWindow>

namespace raridi::calfmt {

namespace {

HostServices hostServices()
{
    HostServices host;
    host.message = [](const QString &text, const QString &title) { ui::Msg::information(text, title); };
    host.writeWorkbook = [](const std::vector<QStringList> &rows, const QString &title) {
        common::ExportGridToExcel(common::GridCells(rows), title);
    };
    return host;
}

// The plug-in, told the program's services as it loads.
ui::LoadedPlugin<Class1Interface> &plugin()
{
    static ui::LoadedPlugin<Class1Interface> p(QStringLiteral("calfmt"),
                                               [](Class1Interface *c) { c->setHost(hostServices()); });
    return p;
}

// The caption of the label Label3 of the window that holds the grid.
QString gridWindowTitle(const QWidget *grid)
{
    for (const QWidget *p = grid->parentWidget(); p; p = p->parentWidget()) {
        if (auto *label = p->findChild<QLabel *>(QStringLiteral("Label3")))
            return label->text();
        if (p->isWindow() || qobject_cast<const QMdiSubWindow *>(p))
            break;
    }
    return {};
}

int yearCheck(QWidget *target, const db::Recordset &rs, bool extra)
{
    Class1Interface *c = instance();
    if (!c)
        return 0;
    const QVariantMap row = currentRow(rs);
    return extra ? c->DateCheckExtra(target, &row) : c->DateCheck(target, &row);
}

} // namespace

Class1Interface *instance()
{
    return plugin().get();
}

bool available()
{
    return instance() != nullptr;
}

void resetForTests()
{
    plugin().forget();
}

void TextSelect(QWidget *target)
{
    if (Class1Interface *c = instance())
        c->TextSelect(target);
}

QString DateFormat(QWidget *target)
{
    Class1Interface *c = instance();
    return c ? c->DateFormat(target) : QString();
}

QVariant CREV(const QString &text)
{
    Class1Interface *c = instance();
    return c ? c->CREV(QVariant(text)) : QVariant();
}

QVariant CREV(QWidget *target)
{
    Class1Interface *c = instance();
    return c ? c->CREV(QVariant::fromValue<QObject *>(target)) : QVariant();
}

QString RupeesInWords(double &c)
{
    Class1Interface *i = instance();
    return i ? i->RupeesInWords(c) : QString();
}

QString conv(int f)
{
    Class1Interface *c = instance();
    return c ? c->conv(f) : QString();
}

int DateCheck(QWidget *target, const db::Recordset &Mytable1000)
{
    return yearCheck(target, Mytable1000, false);
}

int DateCheck(QWidget *target, const QVariantMap *Mytable1000)
{
    Class1Interface *c = instance();
    return c ? c->DateCheck(target, Mytable1000) : 0;
}

int DateCheckExtra(QWidget *target, const db::Recordset &Mytable1000)
{
    return yearCheck(target, Mytable1000, true);
}

int DateCheckExtra(QWidget *target, const QVariantMap *Mytable1000)
{
    Class1Interface *c = instance();
    return c ? c->DateCheckExtra(target, Mytable1000) : 0;
}

void ExportToExcel(ui::FlexGrid &tar)
{
    Class1Interface *c = instance();
    if (!c)
        return;
    GridSnapshot g;
    g.rows = tar.Rows();
    g.cols = tar.Cols();
    g.fixedCols = tar.FixedCols();
    g.row = tar.Row();
    g.col = tar.Col();
    g.rowSel = tar.RowSel();
    g.fontName = tar.Font().family();
    g.title = gridWindowTitle(&tar);
    g.texts.reserve(size_t(g.rows));
    for (int r = 0; r < g.rows; ++r) {
        QStringList line;
        for (int col = 0; col < g.cols; ++col)
            line << tar.TextMatrix(r, col);
        g.texts.push_back(line);
    }
    // A column is marked by the back colour of its cell in row 1, read as the current
    // cell is moved along that row.
    g.markedRed.assign(size_t(g.cols), false);
    if (g.rows > 1) {
        for (int col = 0; col < g.cols; ++col) {
            tar.setCurrentCell(1, col);
            const QColor back = tar.CellBackColor();
            g.markedRed[size_t(col)] = back.isValid() && back.rgb() == qRgb(255, 0, 0);
        }
    }
    c->ExportToExcel(g);
    tar.setCurrentCell(g.row, g.col);
}

bool IsMaskDateBlank(QWidget *target)
{
    Class1Interface *c = instance();
    return c && c->IsMaskDateBlank(target);
}

bool IsMaskDateBlankExp(QWidget *target)
{
    Class1Interface *c = instance();
    return c && c->IsMaskDateBlankExp(target);
}

int FindAccountP(QVariant &Pno, db::Connection &Db, const QString &FILE)
{
    Class1Interface *c = instance();
    if (!c)
        return 0;
    const RowCounter count = [&Db](const QString &sql, qint64 account) -> qint64 {
        if (!Db.isOpen())
            return -1;
        try {
            // A savepoint, so that a table the database lacks spoils no transaction of
            // the caller's.
            db::Transaction sp(Db);
            const QVariant n = Db.scalar(sql, {account});
            sp.commit();
            return n.toLongLong();
        } catch (const db::Error &) {
            return -1;
        }
    };
    return c->FindAccountP(Pno, count, FILE);
}

void KeyF(int &k)
{
    if (Class1Interface *c = instance())
        c->KeyF(k);
}

void KeyB(int &k)
{
    if (Class1Interface *c = instance())
        c->KeyB(k);
}

bool NumericCheck(QWidget *target, double Num1, double Num2)
{
    Class1Interface *c = instance();
    return c && c->NumericCheck(target, Num1, Num2);
}

void DateClear(QWidget *target)
{
    if (Class1Interface *c = instance())
        c->DateClear(target);
}

QVariant ComboSelect(QWidget *target)
{
    Class1Interface *c = instance();
    return c ? c->ComboSelect(target) : QVariant();
}

QVariantMap currentRow(const db::Recordset &rs)
{
    QVariantMap row;
    if (rs.eof())
        return row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.fieldName(i), rs.value(i));
    return row;
}

} // namespace raridi::calfmt
