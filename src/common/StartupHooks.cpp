#include "common/StartupHooks.h"

#include "common/AppState.h"

#include <QHash>
#include <algorithm>
#include <exception>

namespace raridi::common::hooks {

namespace {

struct OrderedStep {
    int order;
    AfterLoginStep step;
};

struct TypeMenu {
    TypeMenuFill fill;
    TypeMenuOpen open;
};

struct Registry {
    LoginStep login;
    LoginPreparation loginPreparation;
    std::vector<OrderedStep> afterLogin;
    std::vector<NewDataFileStep> newDataFile;
    QHash<QString, TypeMenu> typeMenus;
    TypeMenuChanged typeMenuChanged;
    std::vector<MainWindowHook> menuHooks;
    std::vector<ShutdownHook> shutdown;
    std::vector<DataFileStep> dataFileSteps;
    RightsCheck rights;
    AdministratorLogin adminLogin;
    ShowAssistant showAssistant;
    HideAssistant hideAssistant;
    DocumentHost documentHost;
};

Registry &reg()
{
    static Registry r;
    return r;
}

} // namespace

void setLoginStep(LoginStep step) { reg().login = std::move(step); }

bool runLoginStep(QWidget *parent)
{
    if (reg().login)
        return reg().login(parent);
    app().currentUser = QStringLiteral("Administrator");
    return true;
}

void setLoginPreparation(LoginPreparation preparation) { reg().loginPreparation = std::move(preparation); }

namespace {

// A copy is run: the step may set the hooks again.
void runWithoutThrowing(std::function<void()> step)
{
    if (!step)
        return;
    try {
        step();
    } catch (const std::exception &) {
        // The start-up then does after the login what was not prepared.
    }
}

} // namespace

void prepareWhilePasswordChecks() { runWithoutThrowing(reg().loginPreparation.prepare); }

void discardLoginPreparation() { runWithoutThrowing(reg().loginPreparation.discard); }

void addAfterLoginStep(int order, AfterLoginStep step)
{
    auto &v = reg().afterLogin;
    auto pos = std::upper_bound(v.begin(), v.end(), order,
                                [](int o, const OrderedStep &s) { return o < s.order; });
    v.insert(pos, OrderedStep{order, std::move(step)});
}

void runAfterLoginSteps(QWidget *parent)
{
    app().backupExit = AppState::BackupExit::NotShown;
    const auto steps = reg().afterLogin; // a step may register more; run the ones known now
    for (const auto &s : steps)
        if (s.step)
            s.step(parent);
}

void addNewDataFileStep(NewDataFileStep step) { reg().newDataFile.push_back(std::move(step)); }

void runNewDataFileSteps(db::Connection &cnn)
{
    const auto steps = reg().newDataFile;
    for (const auto &s : steps)
        if (s)
            s(cnn);
}

void setTypeMenu(const QString &arrayName, TypeMenuFill fill, TypeMenuOpen open)
{
    reg().typeMenus[arrayName.toUpper()] = TypeMenu{std::move(fill), std::move(open)};
}

TypeMenuFill typeMenuFill(const QString &arrayName)
{
    return reg().typeMenus.value(arrayName.toUpper()).fill;
}

TypeMenuOpen typeMenuOpen(const QString &arrayName)
{
    return reg().typeMenus.value(arrayName.toUpper()).open;
}

void setTypeMenuChangedHandler(TypeMenuChanged handler) { reg().typeMenuChanged = std::move(handler); }

void typeMenuChanged(const QString &arrayName)
{
    if (const TypeMenuChanged &h = reg().typeMenuChanged)
        h(arrayName.toUpper());
}

void addMenuHook(MainWindowHook hook) { reg().menuHooks.push_back(std::move(hook)); }

void runMenuHooks(QWidget *mainWindow)
{
    for (const auto &h : reg().menuHooks)
        if (h)
            h(mainWindow);
}

void addShutdownHook(ShutdownHook hook) { reg().shutdown.push_back(std::move(hook)); }

void runShutdownHooks()
{
    for (const auto &h : reg().shutdown)
        if (h)
            h();
}

void addDataFileStep(DataFileStep step) { reg().dataFileSteps.push_back(std::move(step)); }

QStringList runDataFileSteps(db::Connection &dataFile)
{
    QStringList failures;
    const auto steps = reg().dataFileSteps;
    for (const auto &s : steps) {
        if (!s)
            continue;
        try {
            s(dataFile);
        } catch (const std::exception &e) {
            failures << QString::fromUtf8(e.what());
        }
    }
    return failures;
}

void setRightsCheck(RightsCheck check) { reg().rights = std::move(check); }

bool mayUse(const QString &controlName, int index)
{
    return reg().rights ? reg().rights(controlName, index) : true;
}

void setAdministratorLogin(AdministratorLogin login) { reg().adminLogin = std::move(login); }

AdministratorLogin administratorLogin() { return reg().adminLogin; }

void setDocumentHost(DocumentHost host) { reg().documentHost = std::move(host); }

bool hostDocumentScreen(QWidget *screen)
{
    if (!screen || !reg().documentHost)
        return false;
    const DocumentHost host = reg().documentHost; // a copy: hosting may change the hooks
    return host(screen);
}

void setAssistant(ShowAssistant show, HideAssistant hide)
{
    reg().showAssistant = std::move(show);
    reg().hideAssistant = std::move(hide);
}

void showAssistantCharacter(int character, int animation, QWidget *window, int position)
{
    if (reg().showAssistant)
        reg().showAssistant(character, animation, window, position);
}

void hideAssistantCharacter()
{
    if (reg().hideAssistant)
        reg().hideAssistant();
}

void resetAll() { reg() = Registry{}; }

} // namespace raridi::common::hooks
