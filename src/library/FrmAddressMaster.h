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
#include "ui/ScreenWidgetsFwd.h"
#include "library/LibraryMasterForm.h"
#include "masters/ListedPopup.h"

#include <QWidget>
#include <array>

namespace raridi::library {

// The author or publisher window on the listed-master part: its six address boxes under
// the number and name, and its record's showing, listing, checking and saving.
class AddressMasterForm : public LibraryMasterForm {
    Q_OBJECT
public:
    AddressMasterForm(const AddressMaster &master, Mode mode, QWidget *parent = nullptr);

protected:
    void showRecord() override;
    void fillGrid() override;
    masters::DeleteOutcome deleteRecord() override;

private:
    void build();
    void save();

    const AddressMaster &master_;
    std::array<QLineEdit *, kAddressFields> address_{};
};

// A main-menu screen.
class AddressMasterScreen : public AddressMasterForm {
    Q_OBJECT
public:
    AddressMasterScreen(const AddressMaster &master, QWidget *parent = nullptr)
        : AddressMasterForm(master, MainMenu, parent)
    {
    }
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
class AddressMasterPopup : public masters::ListedPopup<AddressMasterForm>
{
    Q_OBJECT
public:
    AddressMasterPopup(const AddressMaster &master, const QString &name, QWidget *parent = nullptr)
        : ListedPopup(name, parent, master)
    {
    }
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
