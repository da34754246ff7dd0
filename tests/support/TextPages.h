#pragma once
// The pages of a grid's text print as the paper takes them, checked: none longer than
// the page length (its top, rows and footer together), pages that no form feed parts
// each exactly the page length (so the next one starts at the top of its sheet), and
// none that holds nothing but its heading, title, column heading, page number or the
// titles that `isTitle` names.
//
// And a text print's bytes played as a character printer on continuous stationery
// plays them (printedForms), checked against the pages meant (expectPagesOnForms).

#include "output/TextPrint.h"
#include "support/PrinterForms.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace raridi::test {

// The lines a text takes on paper: a text holding a line break takes two.
inline int paperLines(const QStringList &lines)
{
    int n = 0;
    for (const QString &l : lines)
        n += 1 + int(l.count(QLatin1Char('\n')));
    return n;
}

// The pages of a text print: split at its form feeds, and, where no footer ends the
// pages, every page length.
inline QList<QStringList> textPages(const QStringList &text, const output::TextPrintSettings &s)
{
    const int length = s.linesPerPage == 0 ? 60 : s.linesPerPage;
    const bool footer = s.pageNumber || s.dateTime;
    QList<QStringList> parts{{}};
    for (const QString &l : text) {
        if (l == QLatin1String("\f"))
            parts.append(QStringList());
        else
            parts.last() << l;
    }
    if (footer)
        return parts;
    QList<QStringList> pages;
    for (const QStringList &part : parts) {
        int lines = length;
        for (const QString &l : part) {
            if (lines >= length) {
                pages.append(QStringList());
                lines = 0;
            }
            pages.last() << l;
            lines += 1 + int(l.count(QLatin1Char('\n')));
        }
    }
    return pages;
}

// Checks every page of a text print; `what` names the print in the failures.
inline void expectWholePages(const QStringList &text, const output::TextPrintSettings &s, const QString &title,
                             const QString &heading, const std::string &what,
                             const std::function<bool(const QString &)> &isTitle = {})
{
    const int length = s.linesPerPage == 0 ? 60 : s.linesPerPage;
    const bool footer = s.pageNumber || s.dateTime;
    const QStringList headingParts = heading.split(QStringLiteral("::"));
    const QRegularExpression footerLine(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M)?\\s*(Page \\d+)?$"));
    const QRegularExpression ruleLine(QStringLiteral("^-+$"));
    // The column heading: the line between the first two rules.
    QString columnHeading;
    const qsizetype rule = text.indexOf(ruleLine);
    if (rule >= 0 && rule + 2 < text.size() && ruleLine.match(text.at(rule + 2)).hasMatch())
        columnHeading = text.at(rule + 1);
    auto furniture = [&](const QString &l) {
        const QString t = l.trimmed();
        return t.isEmpty() || ruleLine.match(t).hasMatch() || footerLine.match(t).hasMatch()
               || (!heading.trimmed().isEmpty() && headingParts.contains(t)) || t == title.trimmed()
               || (!columnHeading.isEmpty() && l == columnHeading) || (isTitle && isTitle(t));
    };
    const QList<QStringList> pages = textPages(text, s);
    int n = 0;
    for (const QStringList &page : pages) {
        ++n;
        const int lines = paperLines(page);
        const std::string shown = page.join(QLatin1Char('\n')).toStdString();
        EXPECT_LE(lines, length) << what << ": page " << n << " of " << pages.size() << " holds " << lines
                                 << " lines:\n" << shown;
        if (!footer) {
            EXPECT_EQ(lines, length) << what << ": page " << n << " is not a whole page:\n" << shown;
        }
        EXPECT_FALSE(std::all_of(page.begin(), page.end(), furniture))
            << what << ": page " << n << " holds nothing but its heading, titles and footer:\n" << shown;
    }
}

} // namespace raridi::test
