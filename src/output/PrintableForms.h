#pragma once
// The printable forms of the program (table PrintForms) and the print style each
// starts with (table PrintFiledetail), declared in one place by the areas that print
// them, and added to every data file that lacks them.
//
// An area declares its forms once, at program start, before any data file is opened
// (in its register...() function, which app/Registration.cpp calls):
//
//   output::registerPrintableForm({11, "DBILL", "DEMAND BILL", {"DEMAND BILL", "DBILL"}});
//   output::registerPrintableForm({0, "ID CARD", "IDENTITY CARD", {"ID CARD", "IDCARD"}});
//
// A form whose number is given keeps it in every data file. A form given number 0 is
// found by its name (Formname, trimmed, any case): a data file that lacks it gets the
// next free number from 901 up, so a screen prints such a form by
// common::GetPrintFormNo("ID CARD"). Registering the same form again replaces the
// earlier declaration (a second start in one process, tests).
//
// The default style names a layout of the report folder (resources/reports/<name>.json
// is installed there when missing) and its paper settings; the style's name must be
// unique among styles (at most 30 characters): when another style already has it, a
// number is put after it.
//
// addMissingPrintableForms() runs on every data file that the program creates or opens
// (a data-file step of common/StartupHooks, installed by installPrintableFormsStep()):
// a form that the data file lacks is added together with its default style (a new
// style row, and the form's Dfileno naming it), all in one transaction. Rows that
// exist are never changed: a form the data file has keeps its name, its default style
// and its styles as the users left them. The one exception is a style that still holds,
// in every column, the default an earlier release gave the form, where the current
// default differs (the pitch of a text print that its layout no longer holds at the
// earlier one): upgradeEarlierPrintStyles(), the same step's second half, gives it the
// current default's paper settings (EarlierPrintStyles.tsv), once in the data file's
// life (a one-time change of common/OneTimeChanges, its mark kept in the data file). A
// style the school renamed, changed or saved (PrintFiledetail.Schoolsaved, set by the
// print style master and by the print window's save) keeps its own, and so does one
// set back to the earlier default after the change has run.

#include <QString>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::output {

// The first number given to forms declared without one.
inline constexpr int kFirstUnnumberedForm = 901;

struct DefaultPrintStyle {
    QString name;                 // Sname
    QString layout;               // ReportFilename: base name of the layout, no extension
    bool dosPrinting = false;     // text-mode printing
    int orientation = 1;          // 1 portrait, 2 landscape
    QString paperSize = QStringLiteral("A4");   // a name of output/PaperSizes
    double paperWidth = 0, paperHeight = 0;     // inches (CUSTOM, EXACT HEIGHT)
    double leftMargin = 0.75, rightMargin = 0.5, topMargin = 0.5, bottomMargin = 0.5;  // inches
    double charPerInch = 10, linesPerPage = 60; // text mode
};

struct PrintableForm {
    int formno = 0;               // 0: numbered from 901 up in each data file, found by name
    QString formname;             // the name screens find it by (GetPrintFormNo)
    QString displayName;          // the name shown to the user
    DefaultPrintStyle style;
    bool fixedNumber = false;     // formno is the form's number even when it is 0
};

void registerPrintableForm(const PrintableForm &form);
// A form numbered in each data file and found by its name, whose default style of the
// same name prints the layout `layout` (a screen's printout of one document).
void registerNamedPrintableForm(const QString &name, const QString &layout);
// The forms declared so far: the output area's own first, then the others in the
// order of their first registration.
std::vector<PrintableForm> printableForms();
// Back to the output area's own forms (tests).
void forgetPrintableForms();

// What addMissingPrintableForms() added.
struct FormsAdded {
    int forms = 0;
    int styles = 0;
};
// Adds the declared forms that the data file lacks, each with its default style, in
// one transaction (throws db::Error when it cannot; nothing is then added). A data file
// that has every form is only read.
FormsAdded addMissingPrintableForms(db::Connection &cnn);

// A print style an earlier release of the program gave a numbered form by default.
struct EarlierPrintStyle {
    int formno = 0;
    DefaultPrintStyle style;   // its name, layout, text-mode tick and paper settings
};
// The earlier default styles the program knows (EarlierPrintStyles.tsv).
std::vector<EarlierPrintStyle> earlierPrintStyles();
// Once in the data file's life (common::runOneTimeChange, named after the list of
// earlier defaults): gives each style of a declared form that still holds an earlier
// default of that form in every column (the name, the layout, the text-mode tick,
// orientation, paper, margins, characters per inch and lines per page) and that the
// school never saved the paper settings of the form's current default, where they
// differ. Returns the styles changed: 0 when the change has run before, another desktop
// made it, or the data file cannot keep its mark (its structure not brought up to
// date). Throws db::Error when it cannot (nothing is then changed or marked).
int upgradeEarlierPrintStyles(db::Connection &cnn);
int upgradeEarlierPrintStyles(db::Connection &cnn, const std::vector<EarlierPrintStyle> &earlier);

// Makes addMissingPrintableForms(), then upgradeEarlierPrintStyles(), a step of every
// data file created or opened.
void installPrintableFormsStep();

// The output area's own forms, with the layouts shipped in resources/reports.
inline constexpr const char *kMasterListForm = "MASTER LIST";
inline constexpr const char *kPrintStylesForm = "PRINT STYLES";

} // namespace raridi::output
