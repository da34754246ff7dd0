#pragma once
// The layout designer: the sections and their objects in a tree, the chosen object's
// properties in a table (kind, text, field or formula, position and size in twips,
// font, alignment, border ...), the design view of the sections in which objects are
// picked, moved and resized with the mouse (DesignCanvas), and a live preview of the
// first page under it. It edits the report's own layout; the report shows the
// changes at its next output.

#include <QWidget>

class QLabel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QComboBox;

namespace raridi::report {
class Report;
struct ReportObject;
struct Section;
}

namespace raridi::output {

class DesignCanvas;

class ReportDesigner : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesigner(report::Report &report, QWidget *parent = nullptr);

    void rebuildTree();
    void refreshPreview();
    // Selects an object by name (the property table shows it); false when none.
    bool selectObject(const QString &name);
    // Sets a property of the selected object from its text as typed in the table
    // (numbers, true/false, JSON objects such as a font, or plain text).
    bool setSelectedProperty(const QString &key, const QString &text);
    // Adds an object of the kind to the selected section (or the section of the
    // selected object); returns its name.
    QString addObject(const QString &kindName);
    bool removeSelected();

    QTreeWidget *tree() const { return tree_; }
    QTableWidget *properties() const { return props_; }
    QLabel *preview() const { return preview_; }
    DesignCanvas *canvas() const { return canvas_; }
    // The value the property table shows for a key of the selected object or section.
    QString propertyText(const QString &key) const;

signals:
    void layoutChanged();

private:
    void showProperties();
    void selectIndexes(int section, int object);
    void canvasEdited(bool finished);
    report::ReportObject *selectedObject(report::Section **section = nullptr);
    report::Section *selectedSection();

    report::Report &report_;
    QTreeWidget *tree_ = nullptr;
    QTableWidget *props_ = nullptr;
    QLabel *preview_ = nullptr;
    DesignCanvas *canvas_ = nullptr;
    QComboBox *addKind_ = nullptr;
    bool filling_ = false;
};

} // namespace raridi::output
