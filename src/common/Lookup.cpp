#include "common/Lookup.h"

#include "db/Connection.h"
#include "ui/Units.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>

namespace raridi::common {

namespace {

// Runs a read that may fail without spoiling the caller's transaction: inside one it
// gets a savepoint of its own, which is rolled back when the read fails. The failure is
// the caller's to tell: a setting or a name that could not be read is not one that the
// data file lacks.
template <typename F>
QVariant guardedRead(db::Connection &cnn, F &&read)
{
    if (!cnn.isOpen())
        return {};
    if (!cnn.inTransaction())
        return read();
    db::Transaction sp(cnn);
    QVariant v = read();
    sp.commit();
    return v;
}

// A key typed or held as text, read as a number the way the database compares it:
// blanks around it ignored, nothing else may follow the number.
std::optional<double> keyNumber(const QString &key)
{
    bool ok = false;
    const double d = key.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

db::Param numberParam(double d)
{
    if (d == std::floor(d) && std::abs(d) < 9e15)
        return db::Param(static_cast<qint64>(d));
    return db::Param(d);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// x \ y of the original: whole-number division truncating toward zero, after x is
// rounded to the nearest whole number with halves to even.
qint64 roundHalfEven(double x)
{
    return static_cast<qint64>(std::nearbyint(x)); // default rounding mode: to nearest, ties to even
}

} // namespace

QVariant LookupFieldByCode(const QString &field, const QString &keyField, const QString &key,
                           const QString &table, db::Connection &cnn)
{
    const std::optional<double> k = keyNumber(key);
    if (!k)
        return {};
    return guardedRead(cnn, [&]() -> QVariant {
        auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE val(%3) = ?")
                                .arg(field, table, keyField),
                            {numberParam(*k)});
        if (!rs.next() || rs.isNull(0))
            return {};
        return rs.value(0);
    });
}

bool NameHeldByAnother(db::Connection &cnn, const QString &table, const QString &numberField, const QString &nameField,
                       const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE upper(trim(%3)) = upper(?)").arg(numberField, table, nameField),
                        {name.trimmed()});
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

QVariant GetRaridiField(const QString &field, db::Connection &cnn)
{
    return guardedRead(cnn, [&]() -> QVariant {
        auto rs = cnn.query(QStringLiteral("SELECT * FROM Raridi"));
        if (!rs.next())
            return {};
        const int i = rs.fieldIndex(field);
        if (i < 0 || rs.isNull(i))
            return {};
        return rs.value(i);
    });
}

QVariant FeeHeadGroupSetting(db::Connection &cnn)
{
    const QVariant own = GetRaridiField(QStringLiteral("FeeHeadaccno"), cnn);
    if (own.isValid() && own.toLongLong() != 0)
        return own;
    return GetRaridiField(QStringLiteral("CashAccno"), cnn);
}

QVariant GetPrintFormNo(const QString &formName, db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Formno FROM PrintForms WHERE trim(Formname) = ?"),
                        {formName.trimmed()});
    if (!rs.next() || rs.isNull(0))
        return {};
    return rs.value(0);
}

QString FormatAmountDifference(const QString &a, const QString &b)
{
    const Money A = Money::fromDouble(db::val(a));
    const Money B = Money::fromDouble(db::val(b));
    return (A - B).toString();
}

bool AppFolderFileExists(const QString &fileName)
{
    const QString dir = app().appPath;
    if (dir.isEmpty() || fileName.isEmpty())
        return false;
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files)
        if (sameName(f, fileName))
            return true;
    return false;
}

bool SubFolderExists(const QString &parentFolder, const QString &folderName)
{
    if (parentFolder.isEmpty() || folderName.isEmpty())
        return false;
    const QStringList dirs = QDir(parentFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &d : dirs)
        if (sameName(d, folderName))
            return true;
    return false;
}

std::vector<VoucherTypeMenuEntry> ReadVoucherTypeMenu(db::Connection &cnn)
{
    std::vector<VoucherTypeMenuEntry> out;
    auto rs = cnn.query(QStringLiteral("SELECT * FROM Vchtype ORDER BY Vchname"));
    while (rs.next()) {
        const QString name = rs.text("Vchname");
        if (rs.isNull("Vchname") || name.isEmpty())
            continue;
        out.push_back({name, rs.text("Sno")});
    }
    return out;
}

int LoadVoucherTypeMenu(QList<QAction *> &items, QMenu *menu, db::Connection &cnn)
{
    const std::vector<VoucherTypeMenuEntry> types = ReadVoucherTypeMenu(cnn);
    QString base = items.isEmpty() ? QStringLiteral("MVCH") : items.first()->objectName();
    base.remove(QRegularExpression(QStringLiteral("\\(\\d+\\)$")));
    if (base.isEmpty())
        base = QStringLiteral("MVCH");
    int i = 0;
    for (const VoucherTypeMenuEntry &t : types) {
        QAction *a = nullptr;
        if (i < items.size()) {
            a = items[i];
        } else {
            a = new QAction(menu);
            a->setObjectName(QStringLiteral("%1(%2)").arg(base).arg(i));
            if (menu)
                menu->addAction(a);
            items.append(a);
        }
        a->setText(t.caption);
        a->setData(t.tag);
        ++i;
    }
    return i;
}

QPoint CenterFormPosition(QSizeF screenTwips, QSizeF windowTwips)
{
    const qint64 top = roundHalfEven(screenTwips.height() * 0.85) / 2
        - roundHalfEven(windowTwips.height()) / 2 + 1500;
    const qint64 left = roundHalfEven(screenTwips.width()) / 2 - roundHalfEven(windowTwips.width()) / 2;
    return QPoint(int(left), int(top));
}

void CenterForm(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize frame = window->frameGeometry().size();
    const QPoint t = CenterFormPosition(
        QSizeF(ui::pixelsToTwipsX(area.width(), window), ui::pixelsToTwipsY(area.height(), window)),
        QSizeF(ui::pixelsToTwipsX(frame.width(), window), ui::pixelsToTwipsY(frame.height(), window)));
    window->move(area.left() + ui::twipsToPixelsX(t.x(), window),
                 area.top() + ui::twipsToPixelsY(t.y(), window));
}

} // namespace raridi::common
