#pragma once
// The design view of a report layout: its sections one under the other, each under a
// strip with its name, and their objects drawn where they stand (texts and fields
// show what they print, lines and boxes as drawn). One pixel is 15 twips.
//
// With the mouse: a click picks an object (or, on empty ground, its section); dragging
// an object moves it inside its section; dragging one of the three handles of the
// picked object (right edge, bottom edge, bottom right corner) resizes it; dragging a
// section's bottom edge makes the section taller or shorter, never shorter than its
// objects. The arrow keys move the picked object by one pixel (15 twips).
// Positions and sizes stay whole twips; nothing goes left of or above its section.

#include <QWidget>

namespace raridi::report {
struct Layout;
struct ReportObject;
struct Section;
}

namespace raridi::output {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int StripHeight = 18;    // the section name strip, pixels
    static constexpr int LeftGap = 24;        // pixels left of the sections
    static constexpr int HandleSize = 7;      // pixels

    explicit DesignCanvas(report::Layout &layout, QWidget *parent = nullptr);

    // The picked object (section index, object index from 0); object -1: the section.
    void setSelection(int section, int object);
    int selectedSection() const { return section_; }
    int selectedObject() const { return object_; }

    // Where an object of the layout stands on the canvas, in pixels (empty when none).
    QRect objectRect(int section, int object) const;
    QRect objectRect(const QString &name) const;
    // The body of a section (below its strip), in pixels.
    QRect sectionRect(int section) const;
    // Handles of the picked object.
    enum class Handle { None, Right, Bottom, Corner };
    QRect handleRect(Handle h) const;

    // Call after the layout changed elsewhere (sizes, objects added or removed).
    void layoutChanged();

    QSize sizeHint() const override;

signals:
    // A click picked an object (object -1: the section alone).
    void picked(int section, int object);
    // The picked object or a section was moved or resized; `finished` on release.
    void geometryEdited(bool finished);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    enum class Drag { None, Move, Right, Bottom, Corner, Section };
    int sectionTop(int section) const;        // top of the strip
    int contentWidthPixels() const;
    report::ReportObject *object(int section, int object) const;
    Handle handleAt(const QPoint &p) const;
    bool objectAt(const QPoint &p, int *section, int *object) const;
    int sectionBorderAt(const QPoint &p) const;
    int sectionAt(const QPoint &p) const;
    void applyDrag(const QPoint &p);
    void updateCursor(const QPoint &p);

    report::Layout &layout_;
    int section_ = -1, object_ = -1;
    Drag drag_ = Drag::None;
    int dragSection_ = -1;
    QPoint dragFrom_;
    int origX_ = 0, origY_ = 0, origW_ = 0, origH_ = 0;
    bool dragMoved_ = false;
};

} // namespace raridi::output
