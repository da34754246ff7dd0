#pragma once
// The bus service screens, with the same controls under the same names:
//  - FrmBusService1, "Transport Service Start/Stop" from the Transport menu: any
//    student, the list of every service below the entry;
//  - FrmBusService, "Student Bus Service [ Start / Stop ]", the modal window of the
//    admission screen's bus button: the one student of that screen.
//
// Controls: service number Text1, record date MaskEdBox1, student Text9 with its
// admission number Text2, stop Text12 with its number Text5 and add button Command1,
// bus Text4 with its number Text6 and add button Command5, Option1 "Start Bus
// Service", Option2 "Stop Bus Service", start date MaskEdBox2, end date MaskEdBox3 (in
// Picture3, shown while stopping), fee Text7, Accept Command2, Delete Command3, Reject
// Command4, hidden Text8 (the number held) and Check2 (typed flag); the bus detail
// labels; on the menu screen the student detail and the list MSHFlexGrid3 with Label1.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/LookupPick.h"
#include "masters/MasterWindowParts.h"
#include "students/ModStudentAdmission.h"
#include "transport/ModBusService.h"

#include <QWidget>

class QRadioButton;

namespace raridi::transport {

class BusServiceForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Admission = 0, MainMenu = 1 };
    explicit BusServiceForm(Mode mode, QWidget *parent = nullptr);

    // The admission window: the student's first service, or a new number for him.
    void startFor(qint64 admissionNo);

    void SaveBusServiceRecord();
    void DeleteBusServiceRecord();
    void ShowBusServiceRecord();
    void ShowBusDetail();
    void ShowBusServiceStudent();
    void ListBusServices();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored service as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    // Frame1: the service.
    struct ServiceBoxes {
        QLineEdit *number = nullptr;        // Text1
        ui::MaskedDateEdit *date = nullptr; // MaskEdBox1
        masters::LookupPick student;        // Text9, Text2 (the student box on the menu screen only)
        masters::LookupPick stop;           // Text12, Text5, Command1
        masters::LookupPick bus;            // Text4, Text6, Command5
        QRadioButton *start = nullptr;      // Option1
        QRadioButton *end = nullptr;        // Option2
        ui::MaskedDateEdit *fromDate = nullptr; // MaskEdBox2
        QWidget *endPanel = nullptr;            // Picture3, shown while stopping
        ui::MaskedDateEdit *toDate = nullptr;   // MaskEdBox3
        QLineEdit *charge = nullptr;            // Text7
    };
    // Frame3: the bus's detail (the driver's address, phone and licence in the
    // admission's window only).
    struct BusDetailLabels {
        QLabel *driver = nullptr, *address = nullptr, *phone = nullptr, *dl = nullptr, *seats = nullptr,
               *allotted = nullptr;
    };
    // Frame4 of the menu screen: the student's particulars and photo (Image2).
    struct StudentDetail {
        QList<QLabel *> labels;
        QLabel *photo = nullptr;
    };

    void build();
    void buildServiceFrame(QWidget *frame, bool main);
    void buildBusFrame(QWidget *frame, bool main);
    void buildStudentFrames();
    void lookUpStudent();
    void lookUpStopAndBus();
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);
    void optionChanged();
    QLabel *valueLabel(QWidget *parent, const char *name, int left, int top, int width);

    Mode mode_;
    masters::parts::Header header_;
    ServiceBoxes service_;
    BusDetailLabels busDetail_;
    StudentDetail studentDetail_;
    bool studentListByMouse_ = false; // the student list opened by a double-click
    masters::parts::ListFrame list_;   // the menu screen's list of services, Frame10
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

class FrmBusService1 : public BusServiceForm {
    Q_OBJECT
public:
    explicit FrmBusService1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

class FrmBusService : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmBusService(QWidget *parent = nullptr);
    BusServiceForm *form() const { return form_; }

private:
    BusServiceForm *form_ = nullptr;
};

// The admission screen's bus button: the window for the student, modally; then the
// student's first service (the lowest number) with its charge, or none.
students::ServiceRecord OpenStudentBusService(const QString &admissionNo, QWidget *screen);

} // namespace raridi::transport
