#pragma once
// What every text print (a report's paginated text, a grid printed as text) decides the
// same way: whether a text is a figure, which is never cut nor printed against another
// figure, or words, which wrap at their blanks (or are cut where no room holds them).
//
//   if (report::isFigureText(cell)) ...   // "2425.00 Dr", "05/04/2024", "1,20,000"
//   const QStringList lines = report::wrapWords(remarks, 30);

#include <QString>
#include <QStringList>

namespace raridi::report {

// Whether a text holds a figure and nothing else: digits and the marks between them
// (". , / : - %"), in brackets or with a sign, and a balance's side after it ("Dr",
// "Cr"). A text of words is none, digits in it or not ("FEE FOR APRIL 2024",
// "RCP::624", "CLASS 7").
bool isFigureText(const QString &text);

// Word wrap at blanks into lines of at most `width` characters; a word longer than the
// width stays whole on a line of its own. The blanks between the words of a line stay
// as the text has them; a line breaks at its widest run of blanks that leaves it at
// least half full, so that the parts of a text put together with wider gaps stay whole.
QStringList wrapWords(const QString &text, int width);

} // namespace raridi::report
