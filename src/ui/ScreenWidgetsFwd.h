#pragma once
// Forward declarations of the widgets an entry screen's header holds by pointer: the Qt
// boxes and buttons and this program's grid, key router, look-up box and date box. A
// screen's header includes this instead of declaring each one again; its source file
// includes the full headers of the widgets it builds.

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class LookupBox;
class MaskedDateEdit;
} // namespace raridi::ui
