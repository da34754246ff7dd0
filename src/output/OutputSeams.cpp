/*
 * Keeps three process-wide callbacks, for running dialogs, supplying printers and checking rights,
 * each replaceable through its setter. Every use tests the callback first and takes the built-in
 * default when it is empty, so a setter acts from the next call on.
 */
#include "output/OutputSeams.h"

#include "common/StartupHooks.h"

#include <QDialog>
#include <QPrinter>

namespace raridi::output {
namespace {
// Function-local statics are built on first call, so a setter also works while other static
// objects are still being initialised.
ModalRunner &modal()
{
    static ModalRunner r;
    return r;
}
PrinterProvider &printerProvider()
{
    static PrinterProvider p;
    return p;
}
OutputRightsCheck &rights()
{
    static OutputRightsCheck c;
    return c;
}
} // namespace

void setModalRunner(ModalRunner runner) { modal() = std::move(runner); }

int runModal(QDialog &dialog)
{
    if (modal())
        return modal()(dialog);
    return dialog.exec();
}

void setPrinterProvider(PrinterProvider provider) { printerProvider() = std::move(provider); }

std::unique_ptr<QPrinter> defaultPrinter()
{
    if (printerProvider())
        return printerProvider()();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

void setOutputRightsCheck(OutputRightsCheck check) { rights() = std::move(check); }

bool hasOutputRight(OutputRight right)
{
    if (rights())
        return rights()(right);
    // The default does not look at which right is asked, so all four get the same answer.
    return common::hooks::mayUse(QStringLiteral("mnuprintfiledetail"), 0);
}

QString outputRefusal(OutputRight right)
{
    switch (right) {
    case OutputRight::StyleEntry:
        return QStringLiteral("You Have No Right To Enter New Records Here ???");
    case OutputRight::StyleDelete:
        return QStringLiteral("You Have No Right To Delete Records Here ???");
    case OutputRight::StyleModify:
    // Both share the Modify wording after the switch.
    case OutputRight::EditLayout:
        break;
    }
    return QStringLiteral("You Have No Right To Modify Records Here ???");
}

} // namespace raridi::output
