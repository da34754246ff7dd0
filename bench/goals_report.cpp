// Reads the goals table (bench/goals.tsv) and the JSON results that scripts/bench.sh
// asked every benchmark program to write, and prints one line per goal:
//
//     goal <name>/<sqlite|postgres>: <figure> <ms|MB> (goal <figure> <ms|MB>) met|missed
//
// A goal's figure is the median of its benchmark's repetitions when the benchmark ran
// repeated, else the figure of its one run. Time goals read the benchmark's real time
// (wall clock: a window waits on painting as much as on the processor), memory goals
// the counter the benchmark named (peak resident megabytes, see PeakMemory.h).
// Exits 0 whatever was met: the lines are the report, not a test.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct Goal {
    QString name;
    QString backend;
    QString benchmark; // the benchmark's name in its program's results
    QString measure;   // "time" or a counter's name
    double figure = 0;
    QString unit; // "ms" or "MB"
};

QList<Goal> readGoals(const QString &path)
{
    QList<Goal> goals;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return goals;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (c.size() < 6)
            continue;
        goals.append({c[0].trimmed(), c[1].trimmed(), c[2].trimmed(), c[3].trimmed(), c[4].toDouble(),
                      c[5].trimmed()});
    }
    return goals;
}

double toMilliseconds(double value, const QString &unit)
{
    if (unit == QLatin1String("ns"))
        return value / 1e6;
    if (unit == QLatin1String("us"))
        return value / 1e3;
    if (unit == QLatin1String("s"))
        return value * 1e3;
    return value;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Every benchmark entry of every results file, by the benchmark's name.
QMultiMap<QString, QJsonObject> readResults(const QString &folder)
{
    QMultiMap<QString, QJsonObject> out;
    const QDir dir(folder);
    for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // A counter's coefficient of variation over figures that are all 0 is written as
        // NaN, which is no JSON: read as null, so that the file's other figures count.
        QByteArray text = f.readAll();
        static const QRegularExpression notANumber(QStringLiteral(":\\s*-?(NaN|Infinity)\\b"));
        text = QString::fromUtf8(text).replace(notANumber, QStringLiteral(": null")).toUtf8();
        const QJsonArray runs = QJsonDocument::fromJson(text).object().value(QLatin1String("benchmarks")).toArray();
        for (const auto &r : runs) {
            const QJsonObject o = r.toObject();
            if (o.value(QLatin1String("error_occurred")).toBool())
                continue;
            const QString name = o.value(QLatin1String("run_name")).toString(o.value(QLatin1String("name")).toString());
            out.insert(name, o);
        }
    }
    return out;
}

std::optional<double> figureOf(const Goal &g, const QMultiMap<QString, QJsonObject> &results)
{
    QList<double> iterations;
    std::optional<double> med;
    for (auto it = results.constFind(g.benchmark); it != results.cend() && it.key() == g.benchmark; ++it) {
        const QJsonObject &o = it.value();
        double v = 0;
        if (g.measure == QLatin1String("time"))
            v = toMilliseconds(o.value(QLatin1String("real_time")).toDouble(), o.value(QLatin1String("time_unit")).toString());
        else if (o.contains(g.measure))
            v = o.value(g.measure).toDouble();
        else
            continue;
        if (o.value(QLatin1String("run_type")).toString() == QLatin1String("aggregate")) {
            if (o.value(QLatin1String("aggregate_name")).toString() == QLatin1String("median"))
                med = v;
        } else {
            iterations.append(v);
        }
    }
    if (med)
        return med;
    if (!iterations.isEmpty())
        return median(iterations);
    return std::nullopt;
}

QString shown(double v)
{
    return v >= 100 ? QString::number(v, 'f', 0) : v >= 10 ? QString::number(v, 'f', 1) : QString::number(v, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: goals_report <goals.tsv> <results folder>\n");
        return 2;
    }
    const QList<Goal> goals = readGoals(QString::fromLocal8Bit(argv[1]));
    const auto results = readResults(QString::fromLocal8Bit(argv[2]));
    QTextStream out(stdout);
    for (const Goal &g : goals) {
        const auto f = figureOf(g, results);
        const QString goalText = QStringLiteral("(goal %1 %2)").arg(shown(g.figure), g.unit);
        if (!f)
            out << "goal " << g.name << '/' << g.backend << ": not measured " << goalText << " missed\n";
        else
            out << "goal " << g.name << '/' << g.backend << ": " << shown(*f) << ' ' << g.unit << ' ' << goalText << ' '
                << (*f <= g.figure ? "met" : "missed") << '\n';
    }
    return 0;
}
