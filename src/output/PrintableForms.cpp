/*
 * Keeps the list of printable forms the program knows and brings a data file in line with it.
 * Forms are registered in one process-wide list; when a data file is opened, the installed step
 * first adds the rows for forms it lacks and then gives untouched styles of an earlier release the
 * present paper settings. Both passes work on a copy of the list taken as they start, so a form
 * has to be registered before the step runs. The earlier defaults come from a table built into the
 * program as a resource.
 */
#include "output/PrintableForms.h"

#include "common/NumberReservation.h"
#include "common/OneTimeChanges.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this stands outside. The call makes sure
// that resources linked in from a static library are registered before they are opened.
static void initEarlierPrintStyles() { Q_INIT_RESOURCE(output_layouts); }

namespace raridi::output {

namespace {

QString nameKey(const QString &name) { return name.trimmed().toUpper(); }

// A form number of 0 normally means that none was given; fixedNumber marks a form whose number
// really is 0.
bool numbered(const PrintableForm &f) { return f.formno != 0 || f.fixedNumber; }

// Two numbered forms are compared by number alone, whatever their names; a numbered and an
// unnumbered form are never the same, even under one name.
bool sameForm(const PrintableForm &a, const PrintableForm &b)
{
    if (numbered(a) || numbered(b))
        return numbered(a) && numbered(b) && a.formno == b.formno;
    return nameKey(a.formname) == nameKey(b.formname);
}

// The output area's own forms: the lists whose layouts come with the program.
std::vector<PrintableForm> ownForms()
{
    DefaultPrintStyle masterList;
    masterList.name = QStringLiteral("MASTER LIST");
    masterList.layout = QStringLiteral("MASTERLIST");
    DefaultPrintStyle styles;
    styles.name = QStringLiteral("PRINT STYLES");
    styles.layout = QStringLiteral("PRINTSTYLES");
    return {
        {0, QString::fromLatin1(kMasterListForm), QStringLiteral("MASTER LIST"), masterList},
        {0, QString::fromLatin1(kPrintStylesForm), QStringLiteral("PRINT STYLES"), styles},
    };
}

// Built on first use, so that a registration made during static initialisation already finds the
// program's own forms.
std::vector<PrintableForm> &registry()
{
    static std::vector<PrintableForm> forms = ownForms();
    return forms;
}

// A style name of at most 30 characters that no style of the data file has yet.
QString freeStyleName(const QString &wanted, QSet<QString> &taken)
{
    QString base = wanted.trimmed().left(30);
    if (base.isEmpty())
        base = QStringLiteral("STYLE");
    QString name = base;
    // The base is cut to make room for the suffix: if a 30-character name is taken, its first 28
    // characters plus " 2" are tried, then " 3" and so on. From 10 onwards the suffix takes 3
    // characters and leaves 27.
    for (int n = 2; taken.contains(nameKey(name)); ++n) {
        const QString suffix = QLatin1Char(' ') + QString::number(n);
        name = base.left(30 - int(suffix.size())).trimmed() + suffix;
    }
    // Recording the name keeps later forms of the same pass from getting it as well.
    taken.insert(nameKey(name));
    return name;
}

struct Present {
    QSet<qint64> numbers;
    QSet<QString> names;
    // Starting one below the first unnumbered form means that highest plus one is right even for a
    // file that has none.
    qint64 highestUnnumbered = kFirstUnnumberedForm - 1;
};

Present readPresent(db::Connection &cnn)
{
    Present p;
    auto rs = cnn.query(QStringLiteral("SELECT Formno, Formname FROM PrintForms"));
    while (rs.next()) {
        const qint64 n = rs.integer("Formno");
        p.numbers.insert(n);
        p.names.insert(nameKey(rs.text("Formname")));
        if (n >= kFirstUnnumberedForm)
            p.highestUnnumbered = std::max(p.highestUnnumbered, n);
    }
    return p;
}

bool isPresent(const PrintableForm &f, const Present &p)
{
    return numbered(f) ? p.numbers.contains(f.formno) : p.names.contains(nameKey(f.formname));
}

// Adds the forms and their default styles in one transaction, so a failure part way leaves no
// half-added form. What is present is read again here, inside the transaction, because the
// caller's look came before it.
FormsAdded addMissing(db::Connection &cnn, const std::vector<PrintableForm> &forms)
{
    FormsAdded added;
    db::Transaction tx(cnn);
    const Present present = readPresent(cnn);
    qint64 nextForm = present.highestUnnumbered + 1;
    // Registered numbers in the same range are stepped over even if their rows are still missing:
    // with a highest stored number of N and a registered N + 3, handing out starts at N + 4.
    for (const PrintableForm &f : forms)
        if (f.formno >= kFirstUnnumberedForm)
            nextForm = std::max(nextForm, qint64(f.formno) + 1);
    // The styles' numbers are taken as every writer of them takes them: past the numbers
    // that a desktop's Print Files Detail holds at this moment.
    qint64 lastStyle = 0;
    QSet<QString> styleNames;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Sname FROM PrintFiledetail"));
        while (rs.next())
            styleNames.insert(nameKey(rs.text("Sname")));
    }
    for (const PrintableForm &f : forms) {
        if (isPresent(f, present))
            continue;
        const qint64 formno = numbered(f) ? f.formno : nextForm++;
        qint64 styleNo = 0;
        // A form without a layout gets no style, and its Dfileno is written as 0.
        if (!f.style.layout.trimmed().isEmpty()) {
            const DefaultPrintStyle &s = f.style;
            const QString name = freeStyleName(s.name.isEmpty() ? f.displayName : s.name, styleNames);
            // The style goes in before its form because the form's row stores the number found
            // here. The number is chosen by InsertUnderFreeNumber, so the lambda must insert under
            // the n it is given and not one worked out beforehand.
            styleNo = common::InsertUnderFreeNumber(
                cnn, {.keyColumn = QStringLiteral("Sno"),
                      .table = QStringLiteral("PrintFiledetail"),
                      .after = lastStyle,
                      .insert = [&](qint64 n) {
                          cnn.exec(QStringLiteral("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, "
                                                  "DosPrinting, Paperorientation, Papersize, PaperWidth, PaperHeight, "
                                                  "Leftmargin, Rightmargin, Topmargin, Bottommargin, CharPerinch, "
                                                  "Linesperpage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {n, name, formno, s.layout.trimmed().toUpper(), s.dosPrinting, s.orientation,
                                    s.paperSize, s.paperWidth, s.paperHeight, s.leftMargin, s.rightMargin, s.topMargin,
                                    s.bottomMargin, s.charPerInch, s.linesPerPage});
                      }});
            lastStyle = styleNo;
            ++added.styles;
        }
        cnn.exec(QStringLiteral("INSERT INTO PrintForms (Formno, Formname, Displayname, Dfileno) VALUES (?, ?, ?, ?)"),
                 {formno, f.formname.trimmed(), f.displayName.trimmed(), styleNo});
        ++added.forms;
    }
    tx.commit();
    return added;
}

} // namespace

void registerPrintableForm(const PrintableForm &form)
{
    auto &forms = registry();
    auto it = std::find_if(forms.begin(), forms.end(), [&](const PrintableForm &f) { return sameForm(f, form); });
    // A second registration replaces the first in its place, so the last one wins and the list
    // does not hold one form twice; addMissing() relies on that, as it does not update its picture
    // of what is present while it inserts.
    if (it != forms.end())
        *it = form;
    else
        forms.push_back(form);
}

void registerNamedPrintableForm(const QString &name, const QString &layout)
{
    PrintableForm form;
    form.formno = 0;
    form.formname = name;
    form.displayName = name;
    form.style.name = name;
    form.style.layout = layout;
    registerPrintableForm(form);
}

std::vector<PrintableForm> printableForms() { return registry(); }

void forgetPrintableForms() { registry() = ownForms(); }

FormsAdded addMissingPrintableForms(db::Connection &cnn)
{
    const std::vector<PrintableForm> forms = printableForms();
    {
        // Most openings find every form: they only read.
        const Present present = readPresent(cnn);
        if (std::all_of(forms.begin(), forms.end(), [&](const PrintableForm &f) { return isPresent(f, present); }))
            return {};
    }
    // Another desktop opening the same new data file at this moment may add the same
    // rows first; its rows then stand and the next pass finds them.
    for (int attempt = 1;; ++attempt) {
        // Each attempt reads the file afresh, so rows added by another desktop are skipped. The
        // first two errors are swallowed; the third goes to the caller.
        try {
            return addMissing(cnn, forms);
        } catch (const db::Error &) {
            if (attempt >= 3)
                throw;
        }
    }
}

std::vector<EarlierPrintStyle> earlierPrintStyles()
{
    initEarlierPrintStyles();
    std::vector<EarlierPrintStyle> out;
    QFile f(QStringLiteral(":/output/EarlierPrintStyles.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> c = line.trimmed().split('\t');
        // A line is a form number followed by 13 style fields; one with another count is passed
        // over rather than half read.
        if (c.size() != 14)
            continue;
        EarlierPrintStyle e;
        e.formno = c[0].toInt();
        DefaultPrintStyle &s = e.style;
        s.name = QString::fromLatin1(c[1]);
        s.layout = QString::fromLatin1(c[2]);
        s.dosPrinting = c[3].toInt() != 0;
        s.orientation = c[4].toInt();
        s.paperSize = QString::fromLatin1(c[5]);
        s.paperWidth = c[6].toDouble();
        s.paperHeight = c[7].toDouble();
        s.leftMargin = c[8].toDouble();
        s.rightMargin = c[9].toDouble();
        s.topMargin = c[10].toDouble();
        s.bottomMargin = c[11].toDouble();
        s.charPerInch = c[12].toDouble();
        s.linesPerPage = c[13].toDouble();
        out.push_back(e);
    }
    return out;
}

namespace {

// The paper settings of a style, in the columns' order below.
db::Params paperOf(const DefaultPrintStyle &s)
{
    // The values stand in the order of kPaperColumns, which builds both halves of the update. A
    // setting added to one must be added to the other and to samePaper(), or the values no longer
    // line up with their columns.
    return {s.orientation, s.paperSize, s.paperWidth, s.paperHeight, s.leftMargin, s.rightMargin,
            s.topMargin,   s.bottomMargin, s.charPerInch, s.linesPerPage};
}

bool samePaper(const DefaultPrintStyle &a, const DefaultPrintStyle &b)
{
    return a.orientation == b.orientation && a.paperSize == b.paperSize && a.paperWidth == b.paperWidth
        && a.paperHeight == b.paperHeight && a.leftMargin == b.leftMargin && a.rightMargin == b.rightMargin
        && a.topMargin == b.topMargin && a.bottomMargin == b.bottomMargin && a.charPerInch == b.charPerInch
        && a.linesPerPage == b.linesPerPage;
}

const QString kPaperColumns[] = {QStringLiteral("Paperorientation"), QStringLiteral("Papersize"),
                                 QStringLiteral("PaperWidth"),       QStringLiteral("PaperHeight"),
                                 QStringLiteral("Leftmargin"),       QStringLiteral("Rightmargin"),
                                 QStringLiteral("Topmargin"),        QStringLiteral("Bottommargin"),
                                 QStringLiteral("CharPerinch"),      QStringLiteral("Linesperpage")};

// An earlier default as one line of text, for the change's name.
QByteArray entryText(const EarlierPrintStyle &e)
{
    const DefaultPrintStyle &s = e.style;
    QStringList fields{QString::number(e.formno), s.name.trimmed().toUpper(), s.layout.trimmed().toUpper(),
                       QString::number(s.dosPrinting ? 1 : 0), QString::number(s.orientation), s.paperSize};
    for (const double v : {s.paperWidth, s.paperHeight, s.leftMargin, s.rightMargin, s.topMargin, s.bottomMargin,
                           s.charPerInch, s.linesPerPage})
        fields << QString::number(v);
    return fields.join(QLatin1Char('\t')).toUtf8();
}

} // namespace

int upgradeEarlierPrintStyles(db::Connection &cnn) { return upgradeEarlierPrintStyles(cnn, earlierPrintStyles()); }

int upgradeEarlierPrintStyles(db::Connection &cnn, const std::vector<EarlierPrintStyle> &earlier)
{
    // The styles that hold an earlier default in every column that release wrote (the
    // form, the name, the layout, the text-mode tick and every paper setting), and that
    // the school never saved.
    QString match = QStringLiteral("Formno = ? AND UPPER(TRIM(Sname)) = ? AND UPPER(TRIM(ReportFilename)) = ? "
                                   "AND COALESCE(DosPrinting, 0) = ? AND COALESCE(Schoolsaved, 0) = 0");
    for (const QString &c : kPaperColumns)
        match += QStringLiteral(" AND ") + c + QStringLiteral(" = ?");
    QStringList sets;
    for (const QString &c : kPaperColumns)
        sets << c + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE PrintFiledetail SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE ") + match;
    const std::vector<PrintableForm> forms = printableForms();
    std::vector<db::Params> changes;
    QByteArrayList entries;
    for (const EarlierPrintStyle &e : earlier) {
        // Every entry goes into the name, including those skipped below, so the entries depend on
        // the earlier defaults alone and not on which forms are registered.
        entries << entryText(e);
        const auto form = std::find_if(forms.begin(), forms.end(),
                                       [&](const PrintableForm &f) { return numbered(f) && f.formno == e.formno; });
        if (form == forms.end() || samePaper(form->style, e.style))
            continue;
        // The parameters follow the question marks of the update: 10 new paper settings, then the
        // form, name, layout and text-mode tick, then the 10 earlier paper settings, 24 in all.
        // Only the paper changes; name and layout stay.
        db::Params params = paperOf(form->style);
        params.insert(params.end(), {qint64(e.formno), e.style.name.trimmed().toUpper(),
                                     e.style.layout.trimmed().toUpper(), e.style.dosPrinting ? 1 : 0});
        for (const db::Param &v : paperOf(e.style))
            params.push_back(v);
        changes.push_back(params);
    }
    // Once in the data file's life: a style set back to an earlier default afterwards
    // is the school's.
    const auto changed = common::runOneTimeChange(
        cnn, common::oneTimeChangeName(QStringLiteral("Earlier print styles"), entries), [&](db::Connection &c) {
            int n = 0;
            for (const db::Params &params : changes)
                n += int(c.exec(update, params));
            return n;
        });
    return changed.value_or(0);
}

// Only registers the work. Forms are added first; their new styles already carry the present
// settings, so the upgrade concerns the rows that were there before.
void installPrintableFormsStep()
{
    common::hooks::addDataFileStep([](db::Connection &cnn) {
        addMissingPrintableForms(cnn);
        upgradeEarlierPrintStyles(cnn);
    });
}

} // namespace raridi::output
