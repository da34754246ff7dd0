#pragma once
// The Student Admission screen over the admission record (ModStudentAdmission): the
// admission keys at the top, the student's particulars with the photo and ward type,
// immunization, allergy and history, the parents, the submitted documents, the fee
// lines, the bus, library and hostel states, the opening-balance panel and the F2 list.
//
// The widgets keep the control names the tests and the rights know (Text1 the number,
// MaskEdBox1 the date, Text43 session ... Command2 Accept). What the widgets show is
// written into the AdmissionScreen by readBoxes() and back by showScreen(), in one
// place each; the grids and the document list are drawn from the state's lines.
//
// Opening: mode 0 (Student > Admission) in the main window's front panel, one shared
// screen; mode 1 (an "ADM" document) a modal screen of its own showing that number.

#include "students/ModStudentAdmission.h"
#include "ui/SaveStep.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <functional>

namespace raridi::students {

// The windows that the admission screen's bus, library, hostel and manual-discount
// buttons open, registered by the areas that own them (a button stays disabled while
// its window is not registered). A window gets the admission number and the screen,
// and returns the record it keeps for the student (number 0 for none) with its charge;
// the bus, library and hostel charges come back into the fee lines.
enum class AdmissionService { Bus, Library, Hostel, ManualDiscount };
using AdmissionServiceWindow = std::function<ServiceRecord(const QString &admissionNo, QWidget *screen)>;
void registerAdmissionServiceWindow(AdmissionService service, AdmissionServiceWindow window);

class FrmAdmission : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmission(int mode = 0, QWidget *parent = nullptr);
    ~FrmAdmission() override;

    // Mode 0: a new admission with today's date and the next number.
    void StartNewAdmission();
    // A new admission whose number could not be read: said, and its Accept takes one.
    void sayNumberNotRead();
    // How the Accept takes the next number of a new admission that has none.
    std::function<ui::NumberTaken()> numberTake();
    // Mode 1: the stored admission `number`.
    void ShowAdmission(const QString &number);

    void SaveAdmission();
    void DeleteAdmission();
    void PrintPreview();
    void ListAllAdmissions();
    void ToggleOpeningBalance();
    void BrowsePhoto();
    void AddFeeLine();
    void EditFeeLine();
    void LoadClassFees();
    void AddBillLine();
    void EditBillLine();
    void AddDocument();
    void EditDocument();

    const AdmissionScreen &state() const { return s_; }
    int mode() const { return mode_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The screen's size in twips: the front panel of a 1366x768 display holds it whole.
    static constexpr int kWidthTw = 13080;
    static constexpr int kHeightTw = 7200;
    // The tool tip of a look-up box.
    static QString listTip() { return QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"); }
    void build();
    void showOpeningBalance(bool shown);
    // The panels, laid out (FrmAdmissionPanels.cpp).
    void buildHeader(QWidget *canvas);
    void buildStudentPanels(QWidget *canvas);
    void buildFeePanels(QWidget *canvas);
    QLineEdit *box(const char *name) const;
    void readBoxes();
    void showScreen();
    void showFees();
    void showBills();
    void showDocuments();
    void numberChanged(const QString &text);
    // After a look-up by the number: a stored admission shown clears the entry watch.
    void shownAsStored();
    bool numberLeaveCheck();
    // The box a refusal's field names (null: none).
    QWidget *fieldBox(AdmissionField f) const;
    void focusField(AdmissionField f);
    void say(const AdmissionRefusal &r);
    // A step on the screen's lines (fees, bills, documents) over the boxes read: its refusal
    // is told; else the screen is shown again with the focus in the line's first box.
    void lineStep(const std::function<std::optional<AdmissionRefusal>()> &step, const char *firstBox);
    void wardTypeChanged();
    void proposeRollNo();
    void openService(AdmissionService service);
    void applyRights();
    void windowClosing();

    int mode_ = 0;
    AdmissionScreen s_;
    bool showing_ = false;
    bool typed_ = false; // Check2: a digit or Backspace typed into the number box
    bool closed_ = false;

    ui::KeyRouter *keys_ = nullptr;
    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *date1_ = nullptr;
    ui::MaskedDateEdit *birth_ = nullptr;
    ui::MaskedDateEdit *billDate_ = nullptr;
    ui::MaskedDateEdit *dueDate_ = nullptr;
    QLabel *image2_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QRadioButton *options_[6] = {};
    ui::FlexGrid *grid1_ = nullptr;
    ui::FlexGrid *grid2_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QListWidget *list1_ = nullptr;
    QWidget *picture4_ = nullptr;
    bool openingShown_ = false; // the opening-balance panel is shown
    QGroupBox *frame10_ = nullptr;
    QLabel *label10_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QPushButton *command7_ = nullptr;
    QPushButton *command29_ = nullptr;
    QPushButton *command33_ = nullptr;
};

// The admission form's ten statements for admission `admissionNo`, joined by "::".
QString admissionPrintQueries(qint64 admissionNo);

// Opens the admission screen: mode 0 (menu) in the front panel, reusing an open one;
// mode 1 a modal screen of its own showing `number`. Returns the mode-0 screen.
QWidget *OpenStudentAdmission(const QString &number, QWidget *caller, int mode);

} // namespace raridi::students
