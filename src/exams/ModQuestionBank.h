#pragma once
// The question bank: questions with their model answers, one per serial number (Qno),
// filed under a question type (Questiontype), a subject and optionally a class. The
// window (FrmQuestionBank.h) calls these with what its boxes hold.
//
// A save is one transaction: the checks again (a question of another number with the
// same text, trimmed and without regard to letter case, refuses it; so does a new
// number saved meanwhile under "&Accept"), the row, the audit row "Question Bank"
// (Created or Modified by the row found there). An emptied answer or class is stored
// as empty. A delete is one transaction: the recycle-bin copy ("QUESTION-BANK"), the
// row, the audit row.

#include "exams/ModExamMasters.h"

namespace raridi::exams {

inline constexpr const char *kQuestionBankFormName = "FrmQuestionBank";

struct QuestionEntry {
    QString number;
    qint64 type = 0;     // 0: no type named
    qint64 subject = 0;  // 0: no subject named
    qint64 classCode = 0; // 0: no class
    bool typeNamed = false, subjectNamed = false;
    QString question, answer;
    std::optional<qint64> stamp = std::nullopt; // as its screen showed it (ModExamMasters.h)
};

struct QuestionRecord {
    QString typeCode, typeName, subjectCode, subjectName, classCode, className;
    QString question, answer;
    qint64 stamp = 0; // Changestamp (0: none)
};

std::optional<QuestionRecord> findQuestion(db::Connection &cnn, const QString &numberText);
// No., Type, Subject, Question, Answer of the questions whose type and subject are on
// record, by number.
ListRows listQuestions(db::Connection &cnn);
// True when another number holds the same question (trimmed, letter case ignored).
bool isDuplicateQuestion(db::Connection &cnn, const QString &numberText, const QString &question);
// The checks of a save in order: the number (given, not zero, a whole number), type,
// subject, the question, no duplicate, and for a new entry no row saved meanwhile.
std::optional<ExamRefusal> checkQuestion(db::Connection &cnn, const QuestionEntry &e, bool isNew);
// A stored question with a stamp is written, or deleted, only while it bears it
// ("Question No. 3 was changed or deleted on another desktop ...").
ExamSaveOutcome saveQuestion(db::Connection &cnn, const QuestionEntry &e, bool isNew);
masters::DeleteOutcome deleteQuestion(db::Connection &cnn, const QString &numberText,
                                      std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::exams
