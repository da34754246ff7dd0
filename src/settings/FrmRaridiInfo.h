#pragma once
// FrmRaridiInfo: the school settings screen. It always shows settings row 1 and the
// financial year; Accept saves them, Delete removes the row, Reject closes the screen.
// The coded settings are lookup boxes (ui::LookupBox) over their tables.
//
// Accept needs the Modify right and Delete the Delete right of the settings' menu
// entry (kSettingsMenuControl); the buttons are greyed by them as on other screens.

#include "ui/ScreenWidgetsFwd.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace raridi::settings {

struct RaridiScreen;

// The menu entry whose rights the settings screen meets.
inline constexpr const char *kSettingsMenuControl = "mnuscrollRaridiInfo";
inline constexpr int kSettingsMenuIndex = 0;

class FrmRaridiInfo : public QWidget
{
    Q_OBJECT
public:
    explicit FrmRaridiInfo(QWidget *parent = nullptr);

    // The screen's texts, and putting texts back (the show).
    RaridiScreen collect() const;
    void apply(const RaridiScreen &s);

    // The show of the row whose number Text1 holds; ends with "1" in Text1. Settings that
    // could not be read are said so and leave the boxes as they were.
    void showSettings();
    // Whether the last show read the settings: a screen whose opening could not read
    // them is not shown (its blank boxes are not the school's settings).
    bool settingsRead() const { return m_read; }
    // The buttons.
    void accept();
    void deleteSettings();
    void reject();
    void printSetting();

    ui::LookupBox *lookup(const QString &nameBox) const { return m_lookups.value(nameBox); }
    ui::KeyRouter *keys() const { return m_keys; }

private:
    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    // The key of the menu entry whose rights the screen meets: "mnuscrollRaridiInfo(0)".
    static QString menuKey();
    // Accept follows the entry's Modify right, Delete its Delete right.
    void applyRights();
    void build();
    void buildLookups();

    QHash<QString, QLineEdit *> m_boxes; // every text box by control name
    QHash<QString, ui::LookupBox *> m_lookups;
    // The financial year, From MaskEdBox1 and To MaskEdBox2.
    struct YearBoxes {
        ui::MaskedDateEdit *from = nullptr;
        ui::MaskedDateEdit *to = nullptr;
    } m_year;
    // The ticks "Stop On Grade" and "Stop On D. Indicator".
    struct StopTicks {
        QCheckBox *grade = nullptr;
        QCheckBox *indicator = nullptr;
    } m_stops;
    // The button row: Accept Command2, Print Setting Command14, Delete Command3, Reject Command4.
    struct Buttons {
        QPushButton *accept = nullptr;
        QPushButton *print = nullptr;
        QPushButton *remove = nullptr;
        QPushButton *reject = nullptr;
    } m_buttons;
    QHash<QString, QPushButton *> m_quickAdd; // by button name
    ui::KeyRouter *m_keys = nullptr;
    bool m_showing = false;
    bool m_shownStored = false; // the row shown is stored (else Accept adds it)
    bool m_read = false;        // the last show read the settings
};

} // namespace raridi::settings
