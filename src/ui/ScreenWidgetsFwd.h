#pragma once
// Forward declarations of the widgets an entry screen's header holds by pointer: the Qt
// boxes, buttons and frames and this program's grid, key router, look-up box, date box
// and screen registry. A screen's header includes this instead of declaring each one
// again; its source file includes the full headers of the widgets it builds.

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class LookupBox;
class MaskedDateEdit;
class ScreenRegistry;
} // namespace raridi::ui
