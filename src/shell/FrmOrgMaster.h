#pragma once
// The organisation / branch master: one organisation's number, years, name, short
// name, address, officers and print header and footer lines.
//
// Opened modally from the organisation list before any data file is open. Adding an
// organisation asks for the password of its first operator, "Administrator";
// changing or deleting one asks first for the login of an administrator (an
// operator of group 1) of that organisation's data file.

#include "ui/EntryMode.h"
#include "shell/ModOrgMaster.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::shell {

class DataFiles;

class FrmOrgMaster : public QDialog {
    Q_OBJECT
public:
    explicit FrmOrgMaster(DataFiles &files, QWidget *parent = nullptr);

    // The opener's steps: the list of organisations on file, then the number (which
    // shows that organisation, or an empty form for a new number).
    void setOrganisationList(const std::vector<std::pair<QString, QString>> &items);
    void setNumber(const QString &number);

    QLineEdit *box(const QString &objectName) const;

    // The boxes' contents as an entry.
    Organisation entry() const;

    void ShowOrganisation();
    void SaveOrganisation();
    void DeleteOrganisation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *addText(const QString &name, int limit);
    bool datesAcceptable();
    bool administratorGranted(const QString &datafile);
    void paintButton(QPushButton *b, bool focused);

    DataFiles &files_;
    OrgMaster logic_;
    QHash<QString, QLineEdit *> boxes_;
    ui::MaskedDateEdit *date1_ = nullptr;
    ui::MaskedDateEdit *date2_ = nullptr;
    QListWidget *list_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *accept_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *reject_ = nullptr;
    QString grantedFor_; // the data file whose administrator logged in
};

} // namespace raridi::shell
