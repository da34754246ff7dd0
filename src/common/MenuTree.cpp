#include "common/MenuTree.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QWidget>

namespace raridi::common {

namespace {

using K = MenuKind;

struct Row {
    int level = 0;
    QString name;
    int index = -1;
    QString caption;
    int helpContextId = 0;
    MenuKind kind = MenuKind::Command;
    unsigned flags = MenuNone;
};

// The rows of the menu tree, read from its data file (built in as ":/menu/MenuTree.tsv").
std::vector<Row> readRows()
{
    std::vector<Row> rows;
    QFile file(QStringLiteral(":/menu/MenuTree.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    static const QHash<QString, MenuKind> kinds{{QStringLiteral("Menu"), K::Menu},
                                                {QStringLiteral("SubMenu"), K::SubMenu},
                                                {QStringLiteral("Command"), K::Command},
                                                {QStringLiteral("Separator"), K::Separator}};
    static const QHash<QString, unsigned> flagNames{{QStringLiteral("Hidden"), MenuHidden},
                                                    {QStringLiteral("NoAction"), MenuNoAction},
                                                    {QStringLiteral("TypeList"), MenuTypeList},
                                                    {QStringLiteral("Checked"), MenuChecked}};
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 6)
            continue;
        Row r;
        r.level = f[0].toInt();
        r.name = f[1];
        r.index = f[2].toInt();
        r.caption = f[3];
        r.helpContextId = f[4].toInt();
        r.kind = kinds.value(f[5], K::Command);
        if (f.size() > 6)
            for (const QString &flag : f[6].split(QLatin1Char('|'), Qt::SkipEmptyParts))
                r.flags |= flagNames.value(flag, MenuNone);
        rows.push_back(r);
    }
    return rows;
}

std::vector<MenuItemDef> build()
{
    std::vector<MenuItemDef> v;
    const std::vector<Row> rows = readRows();
    v.reserve(rows.size());
    std::vector<int> lastAtLevel(4, -1);
    for (const Row &r : rows) {
        MenuItemDef d;
        d.level = r.level;
        d.controlName = r.name;
        d.index = r.index;
        d.caption = r.caption;
        d.helpContextId = r.helpContextId;
        d.kind = r.kind;
        d.flags = r.flags;
        d.parent = r.level == 0 ? -1 : lastAtLevel[r.level - 1];
        lastAtLevel[r.level] = int(v.size());
        for (int l = r.level + 1; l < 4; ++l)
            lastAtLevel[l] = -1;
        v.push_back(d);
    }
    return v;
}

} // namespace

QString MenuItemDef::key() const { return MenuTree::key(controlName, rightsIndex()); }

QString MenuItemDef::displayCaption() const
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

const std::vector<MenuItemDef> &MenuTree::items()
{
    static const std::vector<MenuItemDef> all = build();
    return all;
}

int MenuTree::find(const QString &controlName, int index)
{
    const QString name = controlName.trimmed();
    const auto &all = items();
    for (int i = 0; i < int(all.size()); ++i)
        if (all[i].rightsIndex() == index && all[i].controlName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const MenuItemDef *MenuTree::item(const QString &controlName, int index)
{
    int i = find(controlName, index);
    return i < 0 ? nullptr : &items()[i];
}

std::vector<int> MenuTree::children(int pos)
{
    std::vector<int> out;
    const auto &all = items();
    for (int i = 0; i < int(all.size()); ++i)
        if (all[i].parent == pos)
            out.push_back(i);
    return out;
}

QString MenuTree::key(const QString &controlName, int index)
{
    return controlName + '(' + QString::number(index) + ')';
}

bool MenuTree::parseKey(const QString &key, QString *controlName, int *index)
{
    static const QRegularExpression re(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    auto m = re.match(key);
    if (!m.hasMatch())
        return false;
    if (controlName)
        *controlName = m.captured(1);
    if (index)
        *index = m.captured(2).toInt();
    return true;
}

namespace menu {

QList<QAction *> actions(QWidget *mainWindow)
{
    QList<QAction *> out;
    if (!mainWindow)
        return out;
    for (QAction *a : mainWindow->findChildren<QAction *>())
        if (a->property("controlName").isValid())
            out << a;
    return out;
}

QAction *find(QWidget *mainWindow, const QString &controlName, int index)
{
    const QString name = controlName.trimmed();
    for (QAction *a : actions(mainWindow))
        if (a->property("menuIndex").toInt() == index
            && a->property("controlName").toString().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QString tag(const QAction *a) { return a ? a->property("Tag").toString() : QString(); }

void setTag(QAction *a, const QString &tag)
{
    if (a)
        a->setProperty("Tag", tag);
}

void hide(QAction *a)
{
    if (!a)
        return;
    a->setEnabled(false);
    a->setVisible(false);
}

} // namespace menu

} // namespace raridi::common
