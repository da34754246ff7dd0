#pragma once
// The scrolling information line of the main window: the texts it can roll (students'
// dues, today's timetable, today's vacant class periods, the credits) and the step
// arithmetic of its timer.
//
// The line is four values: the whole text (Label3: the text followed by 95 blanks),
// the last step of a pass (Picture3's tag), the current step (Label2's tag) and the
// visible part (Label2's caption, 93 characters wide at most, right-aligned).

#include "db/Date.h"

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::shell {

inline constexpr int kScrollWidth = 93;   // characters visible at once
inline constexpr int kScrollPadding = 95; // blanks after the text

struct ScrollLine {
    QString label3;       // the whole line
    QString picture3Tag;  // last step of the cycle
    QString label2Tag;    // current step; "0" starts the cycle again
    QString label2Caption;
};

// The number at the start of a text (blanks first allowed), 0 when there is none.
long long leadingNumber(const QString &text);

// One tick of the timer (every 200 ms).
void scrollTick(ScrollLine &line);
// Hands a text to the line and restarts it: Label3 := text + 95 blanks, the last step
// := length of the trimmed text + 95, the step "0", the visible part empty.
void handOverText(ScrollLine &line, const QString &text);
// The line as the main window's load leaves it before any text: 95 blanks, last step
// 95, step "0".
ScrollLine emptyScrollLine();

enum class LineOutcome {
    Text,          // a text for the line
    NothingFound,  // the query found nothing: show `message`, keep the line
    Unavailable,   // the query cannot run (tables missing): keep the line, say nothing
};

struct LineResult {
    LineOutcome outcome = LineOutcome::Unavailable;
    QString text;
    QString message;
};

// Students whose ledger debits exceed their credits, one entry per student
// (admission number), in class and section order:
// "1.NAME(CLASS-V A,ROLL NO.-12):1500.00 RS. | 2...."
LineResult studentDuesLine(db::Connection &cnn);
// "TODAY'S TIME-TABLE - PERIOD 1:: V A-ENGLISH BY TEACHER A, ..." for the weekday of
// `today`.
LineResult todayTimetableLine(db::Connection &cnn, const Date &today);
// The periods of `today`'s weekday whose teacher has no present mark on `today`.
LineResult vacantPeriodsLine(db::Connection &cnn, const Date &today);
// The fixed credits text, upper-cased.
QString creditsLine();

} // namespace raridi::shell
