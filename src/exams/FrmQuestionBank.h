#pragma once
// The question bank screen (Exam > Question Bank): serial number Text1 (held for this
// desktop while shown; Insert, PageUp, PageDown; F2 the list of questions), question
// type Text11/Text7, subject Text12/Text8 and class Text13/Text9 (lookup boxes, each
// with its "+"), the question Text5 and the answer Text6 (several lines; F2 and Insert
// the saved notes; Esc moves on), "&Accept" ("&Modify" while a stored question is
// shown), "&Delete" and "&Reject". The data work is ModQuestionBank.h.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"

#include <QHash>
#include <QWidget>

namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::exams {

struct NamedMaster;

class FrmQuestionBank : public QWidget {
    Q_OBJECT
public:
    explicit FrmQuestionBank(QWidget *parent = nullptr);

    void save();
    void deleteClicked();
    void listQuestions();
    void showQuestion();
    QWidget *control(const QString &name) const { return controls_.value(name); }
    bool stored() const { return mode_ == ui::EntryMode::Stored; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *lookup(QWidget *frame, const QString &box, const QString &code, const QString &plus,
                      const NamedMaster &master);
    void plusClicked(const QString &plus);
    bool leaveFocused();
    QLineEdit *box(const char *name) const;
    QPlainTextEdit *memo(const char *name) const;

    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored question as shown, or as this window's last save left it
    // (ModExamMasters.h); none while it shows a new question.
    std::optional<qint64> shownStamp_;
    bool closing_ = false;
    QHash<QString, QWidget *> controls_;
    QList<QLineEdit *> lookups_;
    QLineEdit *number_ = nullptr;
    QLineEdit *reserved_ = nullptr;
    QCheckBox *typed_ = nullptr;
    masters::parts::EntryButtons buttons_;
    masters::parts::ListFrame list_; // Frame10, MSHFlexGrid3 and its search text Label2
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *numberBox_ = nullptr;
};

} // namespace raridi::exams
