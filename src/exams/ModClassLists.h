#pragma once
// Class syllabi (Classsyllabus, Classsyllabusdetail: per class and syllabus title, a
// syllabus text per month or period) and class book lists (ClassBook, ClassBookdetail:
// per class, the books with the price entered for each), kept alike: a header by its
// number and lines in the order entered. The windows (FrmClassLists.h) call these with
// what their boxes and grids hold.
//
// A save is one transaction: the checks again (a new number saved meanwhile under
// "&Accept" is refused), the lines rewritten in grid order, the header with the count
// of lines and, for a book list, the exact sum of their prices, the audit row "Class
// Syllabus" (Created or Modified by the header found there). A delete is one
// transaction: the recycle-bin copy ("BOOK-LIST", told apart by the master table),
// the lines, the header, the audit row.

#include "exams/ModExamMasters.h"

#include "db/Money.h"

namespace raridi::exams {

inline constexpr const char *kSyllabusMenuKey = "mnusyllabus(0)";
inline constexpr const char *kBookListMenuKey = "MnuBookList(0)";

enum class ClassListKind { Syllabus, Books };

struct ClassListLine {
    QString name;  // month or period / book title
    QString code;  // its code
    QString value; // syllabus text / price as the grid shows it
};

struct ClassListEntry {
    QString number;
    bool classNamed = false;
    qint64 classCode = 0;
    QString className; // as the box showed it (a refusal names it by it; blank: its number)
    bool titleNamed = false; // syllabus only
    qint64 titleCode = 0;
    QString titleName; // as the box showed it (a refusal names it by it; blank: its number)
    QString remarks;
    std::vector<ClassListLine> lines;
    // A stored list's stamp as its screen loaded it (ClassListRecord::stamp): a
    // correction writes over only that list, refused "Book List No 3 was changed or
    // deleted on another desktop since this screen showed it: show it again ???" (a
    // syllabus: "Syllabus No 3 ...") when another desktop saved it since, or deleted it
    // (and perhaps saved another class's under its number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct ClassListRecord {
    bool found = false; // a header row
    QString classCode, className, titleCode, titleName, remarks;
    std::vector<ClassListLine> lines; // in the order entered
    int items = 0;   // the lines' count
    Money total;     // their prices' sum (book lists)
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};

// The header and lines of a number (lines of a number without header are shown too).
ClassListRecord findClassList(db::Connection &cnn, ClassListKind kind, const QString &numberText);
// The refusals of Ok, in order: number, class, (title), the line's month or book named
// and known, no repeat in the grid (trimmed, letter case ignored), its syllabus text
// or price. Focus names are the boxes'.
std::optional<ExamRefusal> checkClassListLine(ClassListKind kind, const ClassListEntry &e, const ClassListLine &line);
std::optional<ExamRefusal> checkClassList(db::Connection &cnn, ClassListKind kind, const ClassListEntry &e,
                                          bool isNew);
ExamSaveOutcome saveClassList(db::Connection &cnn, ClassListKind kind, const ClassListEntry &e, bool isNew);
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// ClassListEntry::stamp) when the stored list is no longer the one loaded.
masters::DeleteOutcome deleteClassList(db::Connection &cnn, ClassListKind kind, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);
// S.No., Class, N.Books, Amount, Remarks of every book list, by number.
ListRows listClassBookLists(db::Connection &cnn);

// The tree of the book lists: a class node per class that has a list, by class code,
// with a node per book of its lists (each book once). Keys keep their numbers apart:
// "M<class>" and "T<book>|<class>".
struct BookTreeNode {
    QString key, text;
    std::vector<BookTreeNode> children;
};
std::vector<BookTreeNode> classBookTree(db::Connection &cnn);

// The price as the grid shows it: the leading number, two decimals.
QString priceText(const QString &typed);

} // namespace raridi::exams
