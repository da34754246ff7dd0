#pragma once
// The classes an entry screen's header names for its controls, declared once for the
// master, document, marks and message screens: the Qt boxes, buttons and frames, and
// this program's list grid, key router, look-up box, date box and screen registry.

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class LookupBox;
class MaskedDateEdit;
class ScreenRegistry;
} // namespace raridi::ui
