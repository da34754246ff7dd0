#pragma once
// The program's own preview of a text print file, for a desktop where no program opens
// a text file: the pages as a character printer prints them (textPrintPages), read-only
// in a fixed-pitch font, one page at a time. Page Up / Page Down turn the pages, Alt+P or Ctrl+P prints
// (after "Print  !!! Are you Sure ?"), Esc or Alt+C closes; the line at the bottom says
// where the file lies.
//
//   showTextForPrint(textPrintFile(), 60, this);   // the desktop's program, else this window
//
// Every text preview goes through showTextForPrint.

#include "report/TextBlocks.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace raridi::output {

// The pages of a text print as a character printer on continuous stationery prints
// them, its form `linesPerPage` lines long: a line end (CR LF, or LF) moves to the next
// line, and from a page's last line to the top of the next page; a form feed moves to
// the top of the next page, also from a top of page (which leaves that page blank). A
// `linesPerPage` of 0 or less: pages part at form feeds only. Blank trailing pages are
// dropped (one page is always there).
QList<QStringList> textPrintPages(const QString &text, int linesPerPage);
// The same for a file; false with the reason when it cannot be read.
bool readTextPages(const QString &path, int linesPerPage, QList<QStringList> *pages, QString *error = nullptr);

class FrmTextPreview : public QDialog {
    Q_OBJECT
public:
    // `linesPerPage`: the page length the file was written with; `orientation` and
    // `blocks`: how its Print turns the printer's sheets and where it may cut a page
    // longer than a sheet (printTextFile).
    FrmTextPreview(const QString &path, int linesPerPage, QWidget *parent = nullptr, int orientation = 0,
                   const report::TextBlocks &blocks = {});

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return page_ + 1; } // from 1
    void goToPage(int page);
    QString pageText() const;

    QPlainTextEdit *TxtPage;
    QLabel *LblPage, *LblFile;
    QPushButton *CmdPrevious, *CmdNext, *CmdPrint, *CmdClose;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void print();
    QString path_;
    int linesPerPage_ = 0;
    int orientation_ = 0;
    report::TextBlocks blocks_;
    QList<QStringList> pages_;
    int page_ = 0;
};

// Said under the pages when no program of the desktop opened the file (followed by
// the file's path).
inline constexpr const char *kTextNotOpenedText = "No Program Opened The Text File. It Was Saved As ";

// Hands a written text print file to the desktop's program for text files; where none
// opens it, shows it in FrmTextPreview (modal, through runModal), its pages
// `linesPerPage` lines long, its Print on sheets turned to `orientation` and cut between
// `blocks` (printTextFile). True when the text was shown either way; false, said, when
// the file cannot be read.
bool showTextForPrint(const QString &path, int linesPerPage, QWidget *parent = nullptr, int orientation = 0,
                      const report::TextBlocks &blocks = {});

} // namespace raridi::output
