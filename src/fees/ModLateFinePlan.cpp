#include "fees/ModLateFinePlan.h"

#include "common/UserLog.h"
#include "fees/PlanTables.h"

namespace raridi::fees {

namespace {

const QString kColumns = QStringLiteral(
    "SELECT l.Name, l.PlanFor, l.Account, p.Pname, l.FinePerday, l.FinePerdayPeriod, l.MaxFineAmt, l.MaxFineAmtPeriod "
    "FROM LateFinePlan l LEFT JOIN Party p ON p.Pcode = l.Account ");

std::optional<LateFinePlan> readPlan(db::Recordset &rs)
{
    if (!rs.next())
        return std::nullopt;
    LateFinePlan p;
    p.name = rs.text(0).trimmed();
    p.planFor = rs.text(1).trimmed();
    p.account = rs.integer(2);
    p.accountName = p.account > 0 ? rs.text(3) : QString();
    p.finePerDay = rs.money(4);
    p.finePerDayPeriod = rs.integer(5);
    p.maxFine = rs.money(6);
    p.maxFinePeriod = rs.integer(7);
    return p;
}

// The plan of a name, as its saves and deletes take it.
PlanRows namedPlan(const QString &name)
{
    return {QStringLiteral("LateFinePlan"), QStringLiteral("Name"), QStringLiteral("trim(Name) = ?"), {name.trimmed()},
            QStringLiteral("%1 %2").arg(QLatin1String(kLateFinePlanRecordType), name.trimmed())};
}

bool isPrefixOf(const QString &text, const char *name)
{
    return !text.isEmpty() && QString::fromLatin1(name).startsWith(text, Qt::CaseSensitive);
}

} // namespace

bool CompleteLateFinePlanName(QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    if (isPrefixOf(t, kFeeLateFinePlan)) {
        text = QString::fromLatin1(kFeeLateFinePlan);
        return true;
    }
    if (isPrefixOf(t, kLibraryLateFinePlan)) {
        text = QString::fromLatin1(kLibraryLateFinePlan);
        return true;
    }
    return false;
}

QString lateFinePlanLetter(const QString &name)
{
    const QString t = name.trimmed();
    if (t == QLatin1String(kFeeLateFinePlan))
        return QStringLiteral("F");
    if (t == QLatin1String(kLibraryLateFinePlan))
        return QStringLiteral("L");
    return QString();
}

std::optional<LateFinePlan> loadLateFinePlan(db::Connection &cnn, const QString &name)
{
    auto rs = cnn.query(kColumns + QStringLiteral("WHERE trim(l.Name) = ?"), {name.trimmed()});
    return readPlan(rs);
}

std::optional<LateFinePlan> loadLateFinePlanFor(db::Connection &cnn, const QString &planFor)
{
    auto rs = cnn.query(kColumns + QStringLiteral("WHERE l.PlanFor = ?"), {planFor});
    return readPlan(rs);
}

std::pair<std::optional<LateFinePlan>, qint64> showLateFinePlan(db::Connection &cnn, const QString &name)
{
    return readPlanShown(cnn, namedPlan(name), [&] { return loadLateFinePlan(cnn, name); });
}

masters::SaveOutcome SaveLateFinePlan(db::Connection &cnn, const LateFinePlan &plan, std::optional<qint64> shownMark)
{
    masters::SaveOutcome out;
    auto refuse = [&out](const char *message) {
        out.status = masters::SaveOutcome::Refused;
        out.refusal = masters::Refusal{QString::fromLatin1(message), masters::EntryField::Name};
        return out;
    };
    const QString name = plan.name.trimmed();
    if (name.isEmpty())
        return refuse("Please Enter Plan Name ???");
    const QString letter = lateFinePlanLetter(name);
    if (letter.isEmpty())
        return refuse("Please Enter Plan Name ???");
    if (plan.account <= 0)
        return refuse("Please Enter Account Name For Plan ???");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            db::Transaction tx(cnn);
            const PlanRows rows = namedPlan(name);
            if (const std::optional<QString> why = refusalUnlessPlanAsShown(cnn, rows, shownMark)) {
                out.status = masters::SaveOutcome::Refused;
                out.refusal = masters::Refusal{*why, masters::EntryField::Name};
                return out;
            }
            const db::Params values{plan.account, plan.finePerDay, plan.finePerDayPeriod, plan.maxFine, plan.maxFinePeriod};
            db::Params update = values;
            update.push_back(name);
            const bool found = cnn.exec(QStringLiteral("UPDATE LateFinePlan SET Account = ?, FinePerday = ?, FinePerdayPeriod = ?, "
                                                       "MaxFineAmt = ?, MaxFineAmtPeriod = ? WHERE trim(Name) = ?"),
                                        update)
                               > 0;
            if (!found) {
                db::Params insert{name, letter};
                insert.insert(insert.end(), values.begin(), values.end());
                cnn.exec(QStringLiteral("INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, "
                                        "MaxFineAmt, MaxFineAmtPeriod) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         insert);
            }
            out.stamp = planDone(cnn, rows);
            common::WriteUserLog(cnn, QString::fromLatin1(kLateFinePlanRecordType), name,
                                 found ? common::UserLogAction::Modified : common::UserLogAction::Created);
            tx.commit();
            out.status = masters::SaveOutcome::Saved;
            out.created = !found;
            return out;
        } catch (const db::UniqueViolation &) {
            // Another desktop added the plan a moment ago: this save changes it (a
            // screen's, with the mark it showed, is refused then).
            continue;
        } catch (const db::Error &e) {
            out.status = masters::SaveOutcome::Failed;
            out.error = e.message();
            return out;
        }
    }
    out.status = masters::SaveOutcome::Failed;
    out.error = QStringLiteral("The plan could not be stored.");
    return out;
}

masters::DeleteOutcome DeleteLateFinePlan(db::Connection &cnn, const QString &name, std::optional<qint64> shownMark)
{
    return deletePlanLines(
        cnn, QString::fromLatin1(kLateFinePlanRecordType),
        [&]() -> std::optional<QString> {
            if (cnn.exec(QStringLiteral("DELETE FROM LateFinePlan WHERE trim(Name) = ?"), {name.trimmed()}) == 0)
                return std::nullopt;
            return name;
        },
        namedPlan(name), shownMark);
}

} // namespace raridi::fees
