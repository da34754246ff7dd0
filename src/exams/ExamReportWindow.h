#pragma once
// ExamReportWindow: the window the exam area's report screens are built on (the class
// result sheets, the report cards and the CCE certificate): the menu bar with its one
// menu "Report", whose entries are kept by name, the controls kept by name, the look-up
// boxes of the choice over their hidden code boxes, the key router, and Esc anywhere in
// the window asking "Reject  !!!" / "Are you Sure ?" before it closes.

#include "ui/ScreenWidgetsFwd.h"

#include <QHash>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

namespace raridi::exams {

struct NamedMaster;

class ExamReportWindow : public QWidget {
public:
    QAction *action(const QString &name) const { return actions_.value(name); }
    QWidget *control(const QString &name) const { return controls_.value(name); }

protected:
    explicit ExamReportWindow(QWidget *parent);

    // The untitled window's menu bar, holding the menu "Report" (report_).
    void beginReportMenu();
    // An entry of the menu "Report" (see addReportAction), kept by its name.
    void addReportEntry(const char *name, const char *caption, const QKeySequence &keys, std::function<void()> act);
    // "Exit" (mnuexit): the window closes without a question.
    void addExitEntry();
    // The window `widthTw` by `heightTw` twips below its menu bar, the bar across its top;
    // the bar's height in twips is answered.
    int sizeBelowMenuBar(int widthTw, int heightTw);
    // The look-up box `name` in `parent` over the hidden code box `code`, both kept by
    // name, matched and listed as `master`.
    QLineEdit *addLookup(QWidget *parent, const QString &name, const QString &code, const NamedMaster &master);
    // Esc in this window while it is not closing: "Reject" asked, and true when the
    // window closes, false when the clerk stays. Nothing for any other event.
    std::optional<bool> rejectOnEscape(QObject *watched, QEvent *event);

    bool closing_ = false;
    QHash<QString, QWidget *> controls_;
    QList<QLineEdit *> lookups_;
    QHash<QString, QAction *> actions_;
    QMenuBar *menuBar_ = nullptr;
    QMenu *report_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::exams
