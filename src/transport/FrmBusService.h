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
    void build();
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);
    void optionChanged();
    QLabel *valueLabel(QWidget *parent, const char *name, int left, int top, int width);

    Mode mode_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text9_ = nullptr, *text12_ = nullptr, *text5_ = nullptr,
              *text4_ = nullptr, *text6_ = nullptr, *text7_ = nullptr, *text8_ = nullptr;
    ui::MaskedDateEdit *date1_ = nullptr, *date2_ = nullptr, *date3_ = nullptr;
    QWidget *picture3_ = nullptr;
    QRadioButton *option1_ = nullptr, *option2_ = nullptr;
    QCheckBox *check2_ = nullptr;
    QPushButton *command1_ = nullptr, *command5_ = nullptr, *command2_ = nullptr, *command3_ = nullptr,
                *command4_ = nullptr;
    QLabel *driver_ = nullptr, *address_ = nullptr, *phone_ = nullptr, *dl_ = nullptr, *seats_ = nullptr,
           *allotted_ = nullptr;
    QList<QLabel *> studentLabels_;
    QLabel *image2_ = nullptr;      // the student's photo
    bool studentListByMouse_ = false; // the student list opened by a double-click
    ui::FlexGrid *grid_ = nullptr;
    QLabel *label1_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *student_ = nullptr, *stop_ = nullptr, *bus_ = nullptr;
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
