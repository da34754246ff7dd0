#pragma once
// The points where the output windows meet the desktop: showing a modal window,
// getting the printer, and the rights of the print style master and of layout editing.
// The program uses the defaults; tests replace them (a modal runner that drives the
// window instead of waiting, a printer that writes a PDF).

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;

namespace raridi::output {

// Shows a window modally and returns its result; default QDialog::exec().
using ModalRunner = std::function<int(QDialog &)>;
void setModalRunner(ModalRunner runner);   // empty: back to exec()
int runModal(QDialog &dialog);

// The printer that printouts go to without a print dialog; default the desktop's
// default printer.
using PrinterProvider = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterProvider(PrinterProvider provider);   // empty: back to the default
std::unique_ptr<QPrinter> defaultPrinter();

// Rights the output windows ask for.
enum class OutputRight {
    StyleEntry,    // create a print style
    StyleModify,   // change a print style
    StyleDelete,   // delete a print style
    EditLayout,    // save a report layout from the designer
};
using OutputRightsCheck = std::function<bool(OutputRight)>;
// The program installs the operator's rights here (the print style master's menu item
// "mnuprintfiledetail(0)" for the style rights, the layout-editing right for designs).
// Without one: the style rights follow whether the operator may use the menu item, and
// layout editing the same.
void setOutputRightsCheck(OutputRightsCheck check);
bool hasOutputRight(OutputRight right);
// The refusal of a right, in the words the other screens use ("You Have No Right To
// Modify Records Here ???" and its Enter New and Delete siblings).
QString outputRefusal(OutputRight right);

inline constexpr const char *kPrintStyleMenuKey = "mnuprintfiledetail(0)";

} // namespace raridi::output
