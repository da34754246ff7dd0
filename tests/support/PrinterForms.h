#pragma once
// A text print's bytes played as a character printer on continuous stationery plays
// them (printedForms; formsFed, the forms the paper moves over), and checked against
// the pages the print means (expectPagesOnForms): page k on form k from its top, no
// form fed blank, no more forms than pages.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace raridi::test {

// The forms of continuous stationery that a character printer prints `bytes` on, its
// form length set to `length` lines, each form as its `length` lines: a line end (LF,
// or CR LF) moves the paper on a line, and from a form's last line to the top of the
// next form; a form feed moves the paper to the top of the next form, also when the
// head already stands at a top of form (as the printers' manuals say); a CR alone
// brings the head back to the line's start. The forms up to the last one printed on;
// a form the paper passed without a character on it is there, blank.
inline QList<QStringList> printedForms(const QString &bytes, int length)
{
    QList<QStringList> forms;
    int form = 0, line = 0, column = 0;
    for (const QChar c : bytes) {
        if (c == QLatin1Char('\n')) {
            column = 0;
            if (++line == length) {
                ++form;
                line = 0;
            }
        } else if (c == QLatin1Char('\f')) {
            ++form;
            line = column = 0;
        } else if (c == QLatin1Char('\r')) {
            column = 0;
        } else {
            while (forms.size() <= form)
                forms.append(QStringList(length, QString()));
            QString &at = forms[form][line];
            if (at.size() <= column)
                at += QString(column + 1 - at.size(), QLatin1Char(' '));
            if (c != QLatin1Char(' '))
                at[column] = c;
            ++column;
        }
    }
    for (QStringList &f : forms)
        for (QString &l : f)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
    return forms;
}

// How many forms the paper moves over while the printer plays `bytes` on forms of
// `length` lines (as printedForms): every form that a line end or a form feed moves the
// paper into, also one that nothing is printed on, up to the form where the paper stops
// (not counted while the head stands at its top).
inline int formsFed(const QString &bytes, int length)
{
    int form = 0, line = 0;
    bool printedOn = false; // a character stands on the form the paper is at
    for (const QChar c : bytes) {
        if (c == QLatin1Char('\n')) {
            if (++line == length) {
                ++form;
                line = 0;
                printedOn = false;
            }
        } else if (c == QLatin1Char('\f')) {
            ++form;
            line = 0;
            printedOn = false;
        } else if (c != QLatin1Char('\r')) {
            printedOn = true;
        }
    }
    return form + (line > 0 || printedOn ? 1 : 0);
}

// Checks that the bytes of a text print, fed to a character printer whose form is
// `length` lines, print page k of `pages` on form k, line for line from the form's
// top, with no form blank and no more forms than pages. `what` names the print.
inline void expectPagesOnForms(const QString &bytes, int length, const QList<QStringList> &pages,
                               const std::string &what)
{
    const QList<QStringList> forms = printedForms(bytes, length);
    EXPECT_EQ(forms.size(), pages.size()) << what << ": " << pages.size() << " pages take " << forms.size()
                                          << " forms of " << length << " lines";
    for (int k = 0; k < forms.size(); ++k) {
        const QStringList &form = forms.at(k);
        if (std::all_of(form.begin(), form.end(), [](const QString &l) { return l.isEmpty(); })) {
            ADD_FAILURE() << what << ": form " << k + 1 << " of " << forms.size() << " is blank";
            continue;
        }
        if (k >= pages.size())
            continue;
        // The page as it stands on paper: a line holding a line break takes two.
        QStringList page = pages.at(k).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        for (QString &l : page)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        while (page.size() < length)
            page << QString();
        for (int i = 0; i < length; ++i) {
            if (form.at(i) == page.value(i))
                continue;
            ADD_FAILURE() << what << ": form " << k + 1 << ", line " << i + 1 << " holds \""
                          << form.at(i).toStdString() << "\" where page " << k + 1 << " has \""
                          << page.value(i).toStdString() << "\"";
            break;
        }
    }
}

} // namespace raridi::test
