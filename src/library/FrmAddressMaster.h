#pragma once
// The author and publisher windows. Each master has two windows with the same
// controls under the same names:
//  - the main-menu screen (frmAuthormaster1, frmPublishermaster1): the list of all
//    records under the entry fields, following the name as it is typed;
//  - the quick-add pop-up (frmAuthormaster, frmPublishermaster) of the book screens:
//    a small modal window whose list appears on F2; it hands back the last name it
//    saved.
//
// Controls: number box Text1, name box Text2, address Text3 to Text8, Accept
// Command2, Delete Command3, Reject Command4, hidden Text9 (the number held) and
// Check2 (typed flag), the list MSHFlexGrid3 in Frame10 with its search text Label2.

#include "library/ModAuthorPublisher.h"
#include "masters/MasterWindowParts.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
} // namespace raridi::ui

namespace raridi::library {

class AddressMasterForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    AddressMasterForm(const AddressMaster &master, Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }
    QString lastSavedName() const { return lastSavedName_; }

    void Save();
    void Delete();
    void Show();
    void List();
    void ListInPopup();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fillGrid();
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);

    const AddressMaster &master_;
    Mode mode_;
    QString lastSavedName_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    std::array<QLineEdit *, kAddressFields> address_{};
    QLineEdit *text9_ = nullptr;
    QCheckBox *check2_ = nullptr;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// A main-menu screen.
class AddressMasterScreen : public AddressMasterForm {
    Q_OBJECT
public:
    AddressMasterScreen(const AddressMaster &master, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

class FrmAuthormaster1 : public AddressMasterScreen {
    Q_OBJECT
public:
    explicit FrmAuthormaster1(QWidget *parent = nullptr) : AddressMasterScreen(authorMaster(), parent) {}
};
class FrmPublishermaster1 : public AddressMasterScreen {
    Q_OBJECT
public:
    explicit FrmPublishermaster1(QWidget *parent = nullptr) : AddressMasterScreen(publisherMaster(), parent) {}
};

// A quick-add pop-up: modal, closed by Reject or its close box.
class AddressMasterPopup : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    AddressMasterPopup(const AddressMaster &master, const QString &name, QWidget *parent = nullptr);
    AddressMasterForm *form() const { return form_; }
    QString lastSavedName() const { return form_->lastSavedName(); }

private:
    AddressMasterForm *form_ = nullptr;
};

class FrmAuthormaster : public AddressMasterPopup {
    Q_OBJECT
public:
    explicit FrmAuthormaster(QWidget *parent = nullptr)
        : AddressMasterPopup(authorMaster(), QStringLiteral("frmAuthormaster"), parent)
    {
    }
};
class FrmPublishermaster : public AddressMasterPopup {
    Q_OBJECT
public:
    explicit FrmPublishermaster(QWidget *parent = nullptr)
        : AddressMasterPopup(publisherMaster(), QStringLiteral("frmPublishermaster"), parent)
    {
    }
};

} // namespace raridi::library
