#include "shell/ModOrglist.h"

#include "db/Connection.h"

namespace raridi::shell {

QString joinFilled(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.isEmpty())
            kept << p;
    const QString joined = kept.join(QStringLiteral(", "));
    return joined.trimmed().isEmpty() ? QString() : joined;
}

QString periodText(const Date &from, const Date &to)
{
    auto fmt = [](const Date &d) { return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy")); };
    return fmt(from) + QStringLiteral(" - ") + fmt(to);
}

std::vector<OrgListRow> loadOrganisationList(db::Connection &main)
{
    std::vector<OrgListRow> out;
    auto rs = main.query(QStringLiteral(
        "SELECT * FROM Master ORDER BY CASE WHEN Fromyear IS NULL THEN 1 ELSE 0 END, "
        "Fromyear DESC, val(Compno)"));
    while (rs.next()) {
        OrgListRow r;
        r.branch = rs.text("Datafile");
        r.period = periodText(rs.date("Fromyear"), rs.date("Toyear"));
        r.name = rs.text("Name");
        r.address = joinFilled({rs.text("Address1"), rs.text("Address2")});
        r.cityState = joinFilled({rs.text("City"), rs.text("State")});
        r.phone = joinFilled({rs.text("Phone1"), rs.text("Phone2"), rs.text("Phone3")});
        r.principal = rs.text("Principal");
        r.director = rs.text("Director");
        r.secretary = rs.text("Secretary");
        r.chairman = rs.text("Chairman");
        r.datafile = rs.text("Datafile");
        r.compno = rs.text("Compno");
        out.push_back(std::move(r));
    }
    return out;
}

int nextOrganisationNumber(db::Connection &main)
{
    const QVariant mv = main.scalar(QStringLiteral("SELECT MAX(val(Compno)) AS Mv FROM Master"));
    if (!mv.isValid() || mv.isNull())
        return 1;
    return int(mv.toDouble()) + 1;
}

std::vector<std::pair<QString, QString>> organisationListItems(db::Connection &main)
{
    std::vector<std::pair<QString, QString>> out;
    auto rs = main.query(QStringLiteral("SELECT Datafile, Name, Compno FROM Master"));
    while (rs.next())
        out.emplace_back(rs.text("Datafile") + QStringLiteral("  ( ") + rs.text("Name") + QStringLiteral(" )"),
                         rs.text("Compno"));
    return out;
}

} // namespace raridi::shell
