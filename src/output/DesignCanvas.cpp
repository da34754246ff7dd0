/*
 * Draws a report layout and edits it in place: the canvas keeps a reference to the layout and
 * writes positions and sizes straight into it, so the layout must outlive the canvas. Painting and
 * hit testing take their places from the same rectangle methods, so an object is caught where it
 * is drawn. A left press chooses what is dragged and stores its starting values, moves work out
 * the new values from those, and the release reports the finished edit. The selection is a pair of
 * indexes, so whoever adds or removes objects has to call layoutChanged.
 */
#include "output/DesignCanvas.h"

#include "report/Layout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace raridi::output {

using report::ObjectKind;
using report::ReportObject;
using report::Section;

namespace {

// Rounds to the nearest pixel: 100 twips are 6.67 pixels and give 7, 22 twips give 1. Only the
// drawing is rounded; the layout keeps its twips.
int toPixels(int twips) { return int(std::lround(twips / double(DesignCanvas::TwipsPerPixel))); }

// The smallest size an object may be dragged to: lines may be flat, anything else keeps
// one pixel.
int smallestSize(const ReportObject &o) { return o.kind == ObjectKind::Line ? 0 : DesignCanvas::TwipsPerPixel; }

// What an object shows in the design view.
QString designText(const ReportObject &o)
{
    switch (o.kind) {
    case ObjectKind::Text: return o.text;
    case ObjectKind::Field:
    case ObjectKind::Formula: return o.expression;
    case ObjectKind::Summary: return QStringLiteral("Σ ") + o.expression;
    case ObjectKind::Picture: return o.expression.isEmpty() ? o.file : o.expression;
    case ObjectKind::Subreport: return QStringLiteral("Sub-report: ") + o.subreport;
    // Lines and boxes have no text; paintEvent draws them in branches of their own.
    default: return {};
    }
}

} // namespace

DesignCanvas::DesignCanvas(report::Layout &layout, QWidget *parent) : QWidget(parent), layout_(layout)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    // Without tracking, move events come only while a button is held, and the cursor could not
    // show beforehand what a press would take hold of.
    setMouseTracking(true);
    // The arrow keys reach the canvas once it has been clicked.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The automatic background fill uses the Window colour, so the grey around the sections is set
    // there.
    p.setColor(QPalette::Window, QColor(0xa0, 0xa0, 0xa0));
    setPalette(p);
    layoutChanged();
}

int DesignCanvas::contentWidthPixels() const
{
    const auto &pg = layout_.page;
    const double w = pg.pageSizeTwips().width() - pg.leftMargin - pg.rightMargin;
    // The floor of 200 pixels keeps the sections visible when the margins take up nearly the whole
    // page. A page of 12000 twips with margins of 750 each leaves 10500, which is 700 pixels.
    return qMax(200, toPixels(int(w)));
}

QSize DesignCanvas::sizeHint() const
{
    const int n = int(layout_.sections.size());
    // sectionTop of the section count is the end of the last section; 40 pixels of ground follow
    // to the right and below.
    return {LeftGap + contentWidthPixels() + 40, sectionTop(n) + 40};
}

void DesignCanvas::layoutChanged()
{
    // A selection pointing past the end is dropped. An object index of -1 passes the test, so a
    // section picked alone stays picked while it exists.
    if (section_ >= int(layout_.sections.size()) || (section_ >= 0 && object_ >= int(layout_.sections[section_].objects.size())))
        section_ = object_ = -1;
    setMinimumSize(sizeHint());
    // Grows to the new hint but does not shrink below the present size, so a canvas stretched by
    // its surroundings stays stretched.
    resize(sizeHint().expandedTo(size()));
    update();
}

int DesignCanvas::sectionTop(int section) const
{
    int y = 8;
    // Adds up what stands above. With sections of 300 and 600 twips the strips start at 8 and at 8
    // + 18 + 20 = 46, and the end is at 46 + 18 + 40 = 104.
    for (int i = 0; i < section && i < int(layout_.sections.size()); ++i)
        y += StripHeight + toPixels(layout_.sections[i].height);
    return y;
}

QRect DesignCanvas::sectionRect(int section) const
{
    if (section < 0 || section >= int(layout_.sections.size()))
        return {};
    return {LeftGap, sectionTop(section) + StripHeight, contentWidthPixels(), toPixels(layout_.sections[section].height)};
}

// Gives null for an index out of range, which the callers use as the test for a picked object. The
// method is const and still gives a changeable object, because the layout is held by reference.
// The pointer is not to be kept across a change of the object list.
ReportObject *DesignCanvas::object(int section, int object) const
{
    if (section < 0 || section >= int(layout_.sections.size()))
        return nullptr;
    auto &objs = layout_.sections[section].objects;
    if (object < 0 || object >= int(objs.size()))
        return nullptr;
    return &objs[object];
}

QRect DesignCanvas::objectRect(int section, int index) const
{
    const ReportObject *o = object(section, index);
    if (!o)
        return {};
    const QRect body = sectionRect(section);
    // Object positions count from the section's body, below the strip, so the body's corner is
    // added.
    return {body.left() + toPixels(o->x), body.top() + toPixels(o->y), toPixels(o->width), toPixels(o->height)};
}

QRect DesignCanvas::objectRect(const QString &name) const
{
    // With two objects of one name, the first in section order is taken.
    for (int s = 0; s < int(layout_.sections.size()); ++s)
        for (int o = 0; o < int(layout_.sections[s].objects.size()); ++o)
            if (layout_.sections[s].objects[o].name == name)
                return objectRect(s, o);
    return {};
}

QRect DesignCanvas::handleRect(Handle h) const
{
    const QRect r = objectRect(section_, object_);
    if (!object(section_, object_) || h == Handle::None)
        return {};
    QPoint c;
    switch (h) {
    // The centres use left plus width, the true edge, since QRect::right() lies one pixel short of
    // it. A handle of 7 pixels reaches 3 to each side of its centre.
    case Handle::Right: c = QPoint(r.left() + r.width(), r.top() + r.height() / 2); break;
    case Handle::Bottom: c = QPoint(r.left() + r.width() / 2, r.top() + r.height()); break;
    default: c = QPoint(r.left() + r.width(), r.top() + r.height()); break;
    }
    return {c.x() - HandleSize / 2, c.y() - HandleSize / 2, HandleSize, HandleSize};
}

// Takes the indexes unchecked and emits no signal; object() turns down a bad pair later, and the
// mouse handler emits picked itself.
void DesignCanvas::setSelection(int section, int object)
{
    section_ = section;
    object_ = object;
    update();
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int cw = contentWidthPixels();
    QFont small = font();
    small.setPointSizeF(8);
    for (int s = 0; s < int(layout_.sections.size()); ++s) {
        const Section &sec = layout_.sections[s];
        const QRect strip(LeftGap, sectionTop(s), cw, StripHeight);
        // The strip is coloured only when the section itself is picked, not when one of its
        // objects is.
        p.fillRect(strip, s == section_ && object_ < 0 ? QColor(0xc0, 0xd8, 0xff) : QColor(0xe0, 0xe0, 0xe0));
        p.setPen(Qt::black);
        p.setFont(small);
        p.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   sec.name + QStringLiteral("   ") + report::sectionTypeName(sec.type)
                       + (sec.suppress ? QStringLiteral("  (suppressed)") : QString()));
        const QRect body = sectionRect(s);
        p.fillRect(body, sec.suppress ? QColor(0xf0, 0xf0, 0xf0) : Qt::white);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
        p.drawLine(body.bottomLeft(), body.bottomRight());
        for (int i = 0; i < int(sec.objects.size()); ++i) {
            const ReportObject &o = sec.objects[i];
            const QRect r = objectRect(s, i);
            p.setFont(small);
            switch (o.kind) {
            case ObjectKind::Line:
                // A thin line still gets one pixel: 7 twips round to 0 and are raised to 1.
                p.setPen(QPen(Qt::black, qMax(1, toPixels(o.lineWidth))));
                // Runs from corner to corner, so an object with both width and height shows as a
                // slanted line. The end is worked out from the size because the bottomRight() of a
                // rectangle of height 0 lies a pixel above its top.
                p.drawLine(r.topLeft(), QPoint(r.left() + r.width(), r.top() + r.height()));
                break;
            case ObjectKind::Box:
                p.setPen(QPen(Qt::black, qMax(1, toPixels(o.lineWidth))));
                if (!o.fill.isEmpty())
                    p.setBrush(QColor(o.fill));
                p.drawRect(r);
                // The brush goes back to none, or the frames of the objects drawn next would be
                // filled too.
                p.setBrush(Qt::NoBrush);
                break;
            default:
                p.setPen(QPen(QColor(0x60, 0x60, 0xc0), 1, Qt::DashLine));
                p.drawRect(r);
                p.setPen(o.kind == ObjectKind::Text ? Qt::black : QColor(0x00, 0x40, 0x80));
                const Qt::Alignment a = o.align == report::Align::Right ? Qt::AlignRight
                    : o.align == report::Align::Center                  ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
                p.drawText(r.adjusted(2, 0, -2, 0), int(a | Qt::AlignVCenter | Qt::TextSingleLine), designText(o));
                break;
            }
        }
    }
    // Drawn after all sections, so no object covers the selection frame or its handles.
    if (object(section_, object_)) {
        p.setPen(QPen(QColor(0, 0, 255), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(objectRect(section_, object_).adjusted(-2, -2, 2, 2));
        p.setPen(Qt::black);
        for (Handle h : {Handle::Right, Handle::Bottom, Handle::Corner})
            p.fillRect(handleRect(h), QColor(0, 0, 255));
    }
}

DesignCanvas::Handle DesignCanvas::handleAt(const QPoint &pt) const
{
    if (!object(section_, object_))
        return Handle::None;
    // On a small object the handles overlap and the first in this list wins, so the corner, which
    // changes both sizes, comes first. One pixel is added around each, making 9 by 9 to catch.
    for (Handle h : {Handle::Corner, Handle::Right, Handle::Bottom})
        if (handleRect(h).adjusted(-1, -1, 1, 1).contains(pt))
            return h;
    return Handle::None;
}

// Writes the two indexes only on a hit; on a miss they keep what the caller put there.
bool DesignCanvas::objectAt(const QPoint &pt, int *section, int *index) const
{
    // The topmost object first: the last drawn, of the lowest section.
    for (int s = int(layout_.sections.size()) - 1; s >= 0; --s)
        for (int i = int(layout_.sections[s].objects.size()) - 1; i >= 0; --i) {
            // Flat lines get a few pixels to catch.
            if (objectRect(s, i).adjusted(-3, -3, 3, 3).contains(pt)) {
                *section = s;
                *index = i;
                return true;
            }
        }
    return false;
}

int DesignCanvas::sectionBorderAt(const QPoint &pt) const
{
    for (int s = 0; s < int(layout_.sections.size()); ++s) {
        const QRect body = sectionRect(s);
        const int bottom = body.top() + body.height();
        // The edge can be caught from two pixels above to two below, across the width of the
        // section.
        if (pt.x() >= body.left() && pt.x() <= body.left() + body.width() && std::abs(pt.y() - bottom) <= 2)
            return s;
    }
    return -1;
}

int DesignCanvas::sectionAt(const QPoint &pt) const
{
    for (int s = 0; s < int(layout_.sections.size()); ++s) {
        // The strip counts as part of its section, so a click on the name picks it.
        const QRect whole(LeftGap, sectionTop(s), contentWidthPixels(), StripHeight + toPixels(layout_.sections[s].height));
        if (whole.contains(pt))
            return s;
    }
    return -1;
}

void DesignCanvas::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint pt = e->position().toPoint();
    drag_ = Drag::None;
    dragMoved_ = false;
    dragFrom_ = pt;
    // The order decides who gets a press where things overlap. Handles reach over the picked
    // object and its neighbours, so they come first; an object resting on a section's bottom edge
    // comes before that edge; the bare section is what remains.
    if (const Handle h = handleAt(pt); h != Handle::None) {
        drag_ = h == Handle::Right ? Drag::Right : h == Handle::Bottom ? Drag::Bottom : Drag::Corner;
    } else if (int s = -1, i = -1; objectAt(pt, &s, &i)) {
        setSelection(s, i);
        emit picked(s, i);
        drag_ = Drag::Move;
    } else if (const int b = sectionBorderAt(pt); b >= 0) {
        drag_ = Drag::Section;
        dragSection_ = b;
        // origH_ holds the section's height during this drag and the object's height during the
        // others. The selection is left as it was.
        origH_ = layout_.sections[b].height;
    } else if (const int s2 = sectionAt(pt); s2 >= 0) {
        setSelection(s2, -1);
        emit picked(s2, -1);
    }
    if (drag_ != Drag::None && drag_ != Drag::Section) {
        const ReportObject *o = object(section_, object_);
        origX_ = o->x;
        origY_ = o->y;
        origW_ = o->width;
        origH_ = o->height;
    }
}

// Works from the press point and the values stored there, not from the last step. An object pushed
// against a limit therefore meets the pointer again at the same spot on the way back. A pointer 4
// pixels to the right of the press gives 60 twips, so an x of 215 becomes 275.
void DesignCanvas::applyDrag(const QPoint &pt)
{
    const int dx = (pt.x() - dragFrom_.x()) * TwipsPerPixel;
    const int dy = (pt.y() - dragFrom_.y()) * TwipsPerPixel;
    if (drag_ == Drag::Section) {
        Section &sec = layout_.sections[dragSection_];
        int lowest = 0;   // the section keeps room for its objects
        for (const ReportObject &o : sec.objects)
            lowest = qMax(lowest, o.y + qMax(0, o.height));
        // With an object at y 300 and 240 high, the section stops at 540 twips however far up the
        // edge is pulled.
        sec.height = qMax(lowest, origH_ + dy);
        // The sections below shift and the canvas changes its height, so a repaint alone would not
        // do.
        layoutChanged();
        return;
    }
    ReportObject *o = object(section_, object_);
    if (!o)
        return;
    const int sectionHeight = layout_.sections[section_].height;
    switch (drag_) {
    case Drag::Move:
        o->x = qMax(0, origX_ + dx);
        // The object's bottom stays inside the section: 600 twips high with an object of 240
        // allows y from 0 to 360. The upper limit is held at 0 because qBound needs it no lower
        // than the lower one; an object taller than its section sits at the top.
        o->y = qBound(0, origY_ + dy, qMax(0, sectionHeight - qMax(0, o->height)));
        break;
    // The floor keeps a width from turning negative when the edge is dragged past the left side.
    case Drag::Right: o->width = qMax(smallestSize(*o), origW_ + dx); break;
    case Drag::Bottom: o->height = qMax(smallestSize(*o), origH_ + dy); break;
    case Drag::Corner:
        o->width = qMax(smallestSize(*o), origW_ + dx);
        o->height = qMax(smallestSize(*o), origH_ + dy);
        break;
    default: return;
    }
    update();
}

// Asks in the same order as mousePressEvent, so the cursor shows what a press there would do. A
// change of order in one has to be made in the other.
void DesignCanvas::updateCursor(const QPoint &pt)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (handleAt(pt)) {
    case Handle::Right: shape = Qt::SizeHorCursor; break;
    case Handle::Bottom: shape = Qt::SizeVerCursor; break;
    case Handle::Corner: shape = Qt::SizeFDiagCursor; break;
    default: {
        int s = -1, i = -1;
        if (objectAt(pt, &s, &i))
            shape = Qt::SizeAllCursor;
        else if (sectionBorderAt(pt) >= 0)
            shape = Qt::SplitVCursor;
    }
    }
    setCursor(shape);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    if (drag_ == Drag::None) {
        updateCursor(pt);
        return;
    }
    // Nothing is reported until the pointer has left the press point. After that, coming back to
    // it is applied as well and restores the starting values.
    if (!dragMoved_ && (pt - dragFrom_).manhattanLength() == 0)
        return;
    dragMoved_ = true;
    applyDrag(pt);
    emit geometryEdited(false);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || drag_ == Drag::None) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    const QPoint pt = e->position().toPoint();
    // The release point may differ from that of the last move, so it is applied once more before
    // the drag ends.
    if (pt != dragFrom_) {
        applyDrag(pt);
        dragMoved_ = true;
    }
    drag_ = Drag::None;
    // A plain click ends here without the signal, so picking an object does not count as an edit.
    if (dragMoved_)
        emit geometryEdited(true);
    dragMoved_ = false;
}

void DesignCanvas::keyPressEvent(QKeyEvent *e)
{
    ReportObject *o = object(section_, object_);
    int dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -TwipsPerPixel; break;
    case Qt::Key_Right: dx = TwipsPerPixel; break;
    case Qt::Key_Up: dy = -TwipsPerPixel; break;
    case Qt::Key_Down: dy = TwipsPerPixel; break;
    // Other keys go to the base class, which lets the parent widgets have them.
    default: QWidget::keyPressEvent(e); return;
    }
    if (!o)
        return;
    const int sectionHeight = layout_.sections[section_].height;
    o->x = qMax(0, o->x + dx);
    // The same limits as for a drag with the mouse.
    o->y = qBound(0, o->y + dy, qMax(0, sectionHeight - qMax(0, o->height)));
    update();
    // Each key press is a complete edit, so it is reported as finished at once.
    emit geometryEdited(true);
}

} // namespace raridi::output
