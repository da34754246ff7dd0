/*
 * Edits a report's layout in place through four linked views: a tree, a property table, a canvas
 * and a picture of the first page. The tree's current item is the one selection: picks on the
 * canvas and lookups by name set it, and its change signal informs the canvas and refills the
 * table. Typed values go through setSelectedProperty, mouse edits through canvasEdited, and adding
 * or removing an object rebuilds the tree. Each of these redraws the preview and emits
 * layoutChanged. filling_ marks the time when code fills the table, so that those cell changes are
 * not taken for edits.
 */
#include "output/ReportDesigner.h"

#include "output/DesignCanvas.h"

#include "report/Layout.h"
#include "report/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace raridi::output {

using report::ObjectKind;
using report::ReportObject;
using report::Section;

namespace {
// Every tree item carries its section index and object index under these roles, both counted from
// 0. An object index of -1 marks the item of the section itself.
constexpr int RoleSection = Qt::UserRole;
constexpr int RoleObject = Qt::UserRole + 1;

// Gives the one-line text the table shows for a value; parseText goes the other way. Numbers get
// up to 12 significant digits, so 240 shows as 240 without decimals, and null comes out empty.
QString jsonText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 12);
    case QJsonValue::String: return v.toString();
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

// Reads typed text back into a value, guided by the type the property holds now. Undefined means
// the text is refused, Null that the property is cleared. With key x and an old value of 120,
// "240" gives the number 240 and "abc" is refused.
QJsonValue parseText(const QString &key, const QString &text, const QJsonValue &old)
{
    const QString t = text.trimmed();
    // An emptied cell clears a number, flag or object, but for a string the empty text is a value
    // of its own.
    if (t.isEmpty() && old.type() != QJsonValue::String)
        return QJsonValue(QJsonValue::Null);
    // The words true and false become flags even where the old value was none. Where it was one,
    // any text other than true or 1 means false.
    if (old.type() == QJsonValue::Bool || t == QLatin1String("true") || t == QLatin1String("false"))
        return QJsonValue(t == QLatin1String("true") || t == QLatin1String("1"));
    // Position and size must be numbers even if the property holds no number at the moment.
    if (old.type() == QJsonValue::Double || key == QLatin1String("x") || key == QLatin1String("y")
        || key == QLatin1String("width") || key == QLatin1String("height")) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QJsonValue(d) : QJsonValue(QJsonValue::Undefined);
    }
    // An opening brace or bracket commits the text to being JSON: "[draft]" does not parse and is
    // refused rather than kept as plain text.
    if (t.startsWith(QLatin1Char('{')) || t.startsWith(QLatin1Char('['))) {
        const auto doc = QJsonDocument::fromJson(t.toUtf8());
        if (doc.isObject())
            return doc.object();
        if (doc.isArray())
            return doc.array();
        return QJsonValue(QJsonValue::Undefined);
    }
    // Returns the text as typed, not the trimmed copy, so spaces at either end of a caption are
    // kept.
    return QJsonValue(text);
}
} // namespace

// The report is held by reference and must outlive this widget. The handlers are connected after
// the widgets they use exist and before the first tree is built.
ReportDesigner::ReportDesigner(report::Report &report, QWidget *parent) : QWidget(parent), report_(report)
{
    setObjectName(QStringLiteral("CRDesignerCtrl1"));
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(left);
    tree_->setObjectName(QStringLiteral("SectionTree"));
    tree_->setHeaderLabels({QStringLiteral("Section / Object"), QStringLiteral("Kind")});
    lv->addWidget(tree_, 2);
    auto *tools = new QHBoxLayout;
    addKind_ = new QComboBox(left);
    addKind_->setObjectName(QStringLiteral("AddKind"));
    for (ObjectKind k : {ObjectKind::Text, ObjectKind::Field, ObjectKind::Formula, ObjectKind::Summary,
                         ObjectKind::Line, ObjectKind::Box, ObjectKind::Picture})
        addKind_->addItem(report::objectKindName(k));
    auto *add = new QPushButton(QStringLiteral("&Add Object"), left);
    add->setObjectName(QStringLiteral("AddObject"));
    auto *del = new QPushButton(QStringLiteral("Remo&ve Object"), left);
    del->setObjectName(QStringLiteral("RemoveObject"));
    tools->addWidget(addKind_);
    tools->addWidget(add);
    tools->addWidget(del);
    lv->addLayout(tools);
    props_ = new QTableWidget(0, 2, left);
    props_->setObjectName(QStringLiteral("Properties"));
    props_->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    props_->horizontalHeader()->setStretchLastSection(true);
    props_->verticalHeader()->hide();
    lv->addWidget(props_, 3);
    auto *right = new QSplitter(Qt::Vertical, split);
    auto *design = new QScrollArea(right);
    design->setObjectName(QStringLiteral("DesignArea"));
    canvas_ = new DesignCanvas(report_.layout(), design);
    design->setWidget(canvas_);
    // The canvas keeps its own size and is scrolled, while the preview label further down is
    // stretched to its area so that its alignment can centre the page.
    design->setWidgetResizable(false);
    auto *scroll = new QScrollArea(right);
    preview_ = new QLabel(scroll);
    preview_->setObjectName(QStringLiteral("DesignPreview"));
    preview_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background:#808080;"));
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 5);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(split);

    // Without a current item the canvas gets -1, -1, so it does not go on holding the indexes of
    // the last selection.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *it) {
        if (it)
            canvas_->setSelection(it->data(0, RoleSection).toInt(), it->data(0, RoleObject).toInt());
        else
            canvas_->setSelection(-1, -1);
        showProperties();
    });
    // A pick goes by way of the tree, whose change signal then updates canvas and table; setting
    // either directly here would let them drift from the tree.
    connect(canvas_, &DesignCanvas::picked, this, [this](int s, int o) { selectIndexes(s, o); });
    connect(canvas_, &DesignCanvas::geometryEdited, this, [this](bool finished) { canvasEdited(finished); });
    // Skips the changes showProperties makes itself, and column 0, which holds the keys.
    connect(props_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (filling_ || it->column() != 1)
            return;
        const QString key = props_->item(it->row(), 0)->text();
        if (!setSelectedProperty(key, it->text()))
            showProperties();   // refused: show the value in force again
    });
    connect(add, &QPushButton::clicked, this, [this] { addObject(addKind_->currentText()); });
    connect(del, &QPushButton::clicked, this, [this] { removeSelected(); });
    rebuildTree();
    refreshPreview();
}

// Makes all items anew, because the indexes they carry are wrong after an object is added or
// removed, and then finds the former selection again by name. If the name is gone, nothing is
// selected here.
void ReportDesigner::rebuildTree()
{
    // Taken as text before clear, which deletes the items.
    const QString keep = tree_->currentItem() ? tree_->currentItem()->text(0) : QString();
    tree_->clear();
    auto &layout = report_.layout();
    for (int s = 0; s < layout.sections.size(); ++s) {
        const Section &sec = layout.sections.at(s);
        auto *si = new QTreeWidgetItem(tree_, {sec.name, report::sectionTypeName(sec.type)});
        si->setData(0, RoleSection, s);
        si->setData(0, RoleObject, -1);
        for (int o = 0; o < sec.objects.size(); ++o) {
            auto *oi = new QTreeWidgetItem(si, {sec.objects.at(o).name, report::objectKindName(sec.objects.at(o).kind)});
            oi->setData(0, RoleSection, s);
            oi->setData(0, RoleObject, o);
        }
    }
    tree_->expandAll();
    tree_->resizeColumnToContents(0);
    // The canvas learns of the new layout before the selection is restored, so the restored
    // indexes meet the objects they belong to.
    canvas_->layoutChanged();
    if (!keep.isEmpty()) {
        const auto found = tree_->findItems(keep, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            tree_->setCurrentItem(found.first());
    }
}

// If no child has the object index, the section's own item is chosen; that is how -1 selects a
// section. An unknown section leaves the selection as it was.
void ReportDesigner::selectIndexes(int section, int object)
{
    for (int s = 0; s < tree_->topLevelItemCount(); ++s) {
        QTreeWidgetItem *si = tree_->topLevelItem(s);
        if (si->data(0, RoleSection).toInt() != section)
            continue;
        QTreeWidgetItem *target = si;
        for (int c = 0; c < si->childCount(); ++c)
            if (si->child(c)->data(0, RoleObject).toInt() == object)
                target = si->child(c);
        tree_->setCurrentItem(target);
        return;
    }
}

void ReportDesigner::canvasEdited(bool finished)
{
    // The table follows the drag; the preview is drawn again when the mouse lets go.
    showProperties();
    // Listeners hear of a mouse edit only when it is finished, after canvas and preview have
    // caught up with the layout.
    if (finished) {
        canvas_->layoutChanged();
        refreshPreview();
        emit layoutChanged();
    }
}

// Reads the table, not the layout. After a call to setSelectedProperty from code, the new value is
// found here only once the queued refill has run. An unknown key gives an empty text.
QString ReportDesigner::propertyText(const QString &key) const
{
    for (int r = 0; r < props_->rowCount(); ++r)
        if (props_->item(r, 0) && props_->item(r, 0)->text() == key)
            return props_->item(r, 1) ? props_->item(r, 1)->text() : QString();
    return {};
}

// A report without pages gives a null image, which clears the page shown before.
void ReportDesigner::refreshPreview()
{
    QImage img = report_.pageCount() > 0 ? report_.pageImage(0, 72) : QImage();
    preview_->setPixmap(QPixmap::fromImage(img));
}

// sectionAt is given the tree's index plus 1, as the tree counts from 0. An object's item carries
// its section's index too, so this also answers while an object is selected.
Section *ReportDesigner::selectedSection()
{
    auto *it = tree_->currentItem();
    if (!it)
        return nullptr;
    return report_.layout().sectionAt(it->data(0, RoleSection).toInt() + 1);
}

// The pointer leads into the section's object list and is good only until that list changes. The
// section is handed out even when no object is chosen; showProperties and setSelectedProperty rely
// on that to work on the section itself.
ReportObject *ReportDesigner::selectedObject(Section **section)
{
    auto *it = tree_->currentItem();
    Section *s = selectedSection();
    if (section)
        *section = s;
    if (!it || !s)
        return nullptr;
    // A section's item holds -1 and so gives null.
    const int o = it->data(0, RoleObject).toInt();
    if (o < 0 || o >= s->objects.size())
        return nullptr;
    return &s->objects[o];
}

// The search covers section items as well as objects, needs the exact name and takes the first
// match. Making the item current lets the change signal fill the table.
bool ReportDesigner::selectObject(const QString &name)
{
    const auto found = tree_->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree_->setCurrentItem(found.first());
    return true;
}

void ReportDesigner::showProperties()
{
    // Stays up for the whole refill, since placing cells raises itemChanged and the values would
    // otherwise be written back as edits.
    filling_ = true;
    props_->setRowCount(0);
    Section *sec = nullptr;
    ReportObject *obj = selectedObject(&sec);
    auto addRow = [this](const QString &key, const QString &value, bool editable) {
        const int r = props_->rowCount();
        props_->insertRow(r);
        auto *k = new QTableWidgetItem(key);
        // Enabled without the editable flag: the key can be read but not typed over.
        k->setFlags(Qt::ItemIsEnabled);
        props_->setItem(r, 0, k);
        auto *v = new QTableWidgetItem(value);
        if (!editable)
            v->setFlags(Qt::ItemIsEnabled);
        props_->setItem(r, 1, v);
    };
    if (obj) {
        // Which keys appear depends on the kind, and the kind itself is shown read-only.
        for (const QString &key : ReportObject::propertyKeys(obj->kind))
            addRow(key, jsonText(obj->property(key)), key != QLatin1String("kind"));
    } else if (sec) {
        // These keys have to match the ones setSelectedProperty compares for a section. The name
        // is read-only, and that method has no branch for it.
        addRow(QStringLiteral("name"), sec->name, false);
        addRow(QStringLiteral("height"), QString::number(sec->height), true);
        addRow(QStringLiteral("suppress"), sec->suppress ? QStringLiteral("true") : QStringLiteral("false"), true);
        addRow(QStringLiteral("background"), sec->background, true);
    }
    props_->resizeColumnToContents(0);
    filling_ = false;
}

// Applies to the selected object or, with none selected, to the section. False means the text was
// refused, on which the table's handler shows the value in force.
bool ReportDesigner::setSelectedProperty(const QString &key, const QString &text)
{
    Section *sec = nullptr;
    ReportObject *obj = selectedObject(&sec);
    bool ok = false;
    if (obj) {
        const QJsonValue v = parseText(key, text, obj->property(key));
        if (v.isUndefined())
            return false;
        const QString oldName = obj->name;
        // Changing Text1 to the name of another object is refused, while entering Text1 again
        // passes. Removal and the selection after a rebuild both go by name, so a double would
        // make them ambiguous.
        if (key == QLatin1String("name")
            && (v.toString().trimmed().isEmpty() || (v.toString() != oldName && report_.layout().object(v.toString()))))
            return false;   // names stay unique
        ok = obj->setProperty(key, v, report_.layout().font);
        // No rebuild follows a rename, so the item's text is changed here; the next rebuildTree
        // finds the selection by it.
        if (ok && key == QLatin1String("name"))
            tree_->currentItem()->setText(0, obj->name);
    } else if (sec) {
        // Takes whole numbers from 0 up: "240" passes, "12.5" and "-5" are refused.
        if (key == QLatin1String("height")) {
            bool isNum = false;
            const int h = text.trimmed().toInt(&isNum);
            ok = isNum && h >= 0;
            if (ok)
                sec->height = h;
        } else if (key == QLatin1String("suppress")) {
            sec->suppress = text.trimmed() == QLatin1String("true") || text.trimmed() == QLatin1String("1");
            ok = true;
        } else if (key == QLatin1String("background")) {
            sec->background = text.trimmed();
            ok = true;
        }
    }
    if (ok) {
        canvas_->layoutChanged();
        refreshPreview();
        // The table shows the value as the layout now holds it (after this edit ends).
        QMetaObject::invokeMethod(this, [this] { showProperties(); }, Qt::QueuedConnection);
        emit layoutChanged();
    }
    return ok;
}

// Adds to the selected section, or to the first one when nothing is selected. The result is empty,
// and the layout untouched, if there is no section or the kind is unknown.
QString ReportDesigner::addObject(const QString &kindName)
{
    Section *sec = selectedSection();
    if (!sec) {
        if (report_.layout().sections.isEmpty())
            return {};
        sec = &report_.layout().sections.first();
    }
    auto kind = report::objectKindFromName(kindName);
    if (!kind)
        return {};
    ReportObject o;
    o.kind = *kind;
    o.name = report_.layout().uniqueObjectName(kindName.left(1).toUpper() + kindName.mid(1));
    // In twips, 1440 to the inch: a line starts two inches wide with no height, other kinds one
    // inch wide and a sixth of an inch high.
    o.width = (o.kind == ObjectKind::Line) ? 2880 : 1440;
    o.height = (o.kind == ObjectKind::Line) ? 0 : 240;
    if (o.kind == ObjectKind::Text)
        o.text = QStringLiteral("Text");
    // Appending can move the section's objects in memory, so object pointers taken earlier are
    // void. The new object is found again by its name.
    sec->objects.append(o);
    const QString name = o.name;
    // The rebuild must come first, as selectObject can only find an item already in the tree. It
    // brings back the old selection, which the new object then replaces.
    rebuildTree();
    selectObject(name);
    refreshPreview();
    emit layoutChanged();
    return name;
}

// Removes objects only; with a section or nothing selected it returns false and changes nothing.
bool ReportDesigner::removeSelected()
{
    ReportObject *obj = selectedObject();
    if (!obj)
        return false;
    const bool ok = report_.layout().removeObject(obj->name);
    // After a removal the same index can mean the following object, so the canvas drops its
    // selection before the tree is rebuilt.
    canvas_->setSelection(-1, -1);
    rebuildTree();
    refreshPreview();
    emit layoutChanged();
    return ok;
}

} // namespace raridi::output
