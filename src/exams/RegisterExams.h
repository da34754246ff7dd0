#pragma once
// The exam masters' screens: the five items of "Master Creation - Result" that they
// own, the exam result entry ("Result") and the toolbar's exam and result choosers, the quick-add pop-ups ("exam", "extime", "regulartest") that other screens'
// "+" buttons open, and the second indicator window under its own name.

class QWidget;

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::exams {

void registerExamsScreens(ui::ScreenRegistry &registry);

// The result grade window as the result chooser opens it: no rights go onto its
// buttons (its actions still check them).
QWidget *OpenGradeMasterFromChooser();

} // namespace raridi::exams
