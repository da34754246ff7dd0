/*
 * Turns report layouts into JSON and back, finds and edits their sections and objects, works out
 * page sizes and checks a layout for mistakes. Reading runs from Layout::load through fromJsonText
 * to Layout::fromJson, which hands sections and their objects to their own fromJson; they all add
 * to one list of problems, and a non-empty list makes fromJsonText refuse the text. Writing walks
 * the same tree through toJson and leaves out many values that are empty or off. Sub-reports are
 * layouts nested inside a layout, and an empty name marks the outermost one. Layout::validate is a
 * separate step that neither load nor save calls.
 */
#include "report/Layout.h"

#include "report/Formula.h"
#include "report/PaperSizes.h"

#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

namespace raridi::report {

// toJson writes this text into the outermost layout and fromJsonText compares it exactly, case
// included. Changing it would make files that carry the present text fail to load.
static const char *kFormatTag = "raridi-report-layout";
// fromJsonText takes this version and lower ones, and a file without a version counts as 0 and
// passes too. With the value 1 here, a file marked 2 is refused.
static constexpr int kFormatVersion = 1;

// ---------------------------------------------------------------------------------
// Names of enumerations

QString sectionTypeName(SectionType t)
{
    // These words are part of the file format, and sectionTypeFromName matches against them as
    // well, so renaming one stops files that use the old word from loading. There is no default
    // label, which lets a compiler warn when a new enumerator has no case.
    switch (t) {
    case SectionType::ReportHeader: return QStringLiteral("reportHeader");
    case SectionType::PageHeader: return QStringLiteral("pageHeader");
    case SectionType::GroupHeader: return QStringLiteral("groupHeader");
    case SectionType::Detail: return QStringLiteral("detail");
    case SectionType::GroupFooter: return QStringLiteral("groupFooter");
    case SectionType::PageFooter: return QStringLiteral("pageFooter");
    case SectionType::ReportFooter: return QStringLiteral("reportFooter");
    }
    return {};
}

// Compares the text, ignoring case, with what sectionTypeName gives for each type, so the words
// stand in one place. "PAGEHEADER" finds PageHeader; an empty or unknown word gives nullopt, which
// Section::fromJson reports as a problem.
std::optional<SectionType> sectionTypeFromName(const QString &s)
{
    // A new section type must be added to this list as well as to sectionTypeName. Otherwise it
    // could be written to a file but not read back.
    for (auto t : {SectionType::ReportHeader, SectionType::PageHeader, SectionType::GroupHeader,
                   SectionType::Detail, SectionType::GroupFooter, SectionType::PageFooter,
                   SectionType::ReportFooter})
        if (sectionTypeName(t).compare(s, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QString objectKindName(ObjectKind k)
{
    switch (k) {
    case ObjectKind::Text: return QStringLiteral("text");
    case ObjectKind::Field: return QStringLiteral("field");
    case ObjectKind::Formula: return QStringLiteral("formula");
    case ObjectKind::Summary: return QStringLiteral("summary");
    case ObjectKind::Line: return QStringLiteral("line");
    case ObjectKind::Box: return QStringLiteral("box");
    case ObjectKind::Picture: return QStringLiteral("picture");
    case ObjectKind::Subreport: return QStringLiteral("subreport");
    }
    return {};
}

// Works like sectionTypeFromName: the words come from objectKindName and case is ignored. The list
// in the loop has to name every kind that files may contain.
std::optional<ObjectKind> objectKindFromName(const QString &s)
{
    for (auto k : {ObjectKind::Text, ObjectKind::Field, ObjectKind::Formula, ObjectKind::Summary,
                   ObjectKind::Line, ObjectKind::Box, ObjectKind::Picture, ObjectKind::Subreport})
        if (objectKindName(k).compare(s, Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

static QString alignName(Align a)
{
    switch (a) {
    case Align::Left: return QStringLiteral("left");
    case Align::Center: return QStringLiteral("center");
    case Align::Right: return QStringLiteral("right");
    case Align::Justify: return QStringLiteral("justify");
    }
    return {};
}

// Unlike the kind and type readers, this one has no way to report a bad word: anything unknown,
// and a missing key that arrives as empty text, becomes Left. The spelling "centre" is accepted
// too, but alignName writes it back as "center".
static Align alignFromName(const QString &s)
{
    QString l = s.toLower();
    if (l == QLatin1String("center") || l == QLatin1String("centre"))
        return Align::Center;
    if (l == QLatin1String("right"))
        return Align::Right;
    if (l == QLatin1String("justify"))
        return Align::Justify;
    return Align::Left;
}

static QString opName(SummaryOp o)
{
    switch (o) {
    case SummaryOp::Sum: return QStringLiteral("sum");
    case SummaryOp::Count: return QStringLiteral("count");
    case SummaryOp::Min: return QStringLiteral("min");
    case SummaryOp::Max: return QStringLiteral("max");
    case SummaryOp::Avg: return QStringLiteral("avg");
    case SummaryOp::DistinctCount: return QStringLiteral("distinctCount");
    }
    return {};
}

// An unknown word gives nullopt instead of a default operation, so that ReportObject::fromJson can
// report it. Silently taking Sum, for instance, would change the printed figures.
static std::optional<SummaryOp> opFromName(const QString &s)
{
    for (auto o : {SummaryOp::Sum, SummaryOp::Count, SummaryOp::Min, SummaryOp::Max, SummaryOp::Avg,
                   SummaryOp::DistinctCount})
        if (opName(o).compare(s, Qt::CaseInsensitive) == 0)
            return o;
    return std::nullopt;
}

static QString lineStyleName(LineStyle s)
{
    switch (s) {
    case LineStyle::Solid: return QStringLiteral("solid");
    case LineStyle::Dash: return QStringLiteral("dash");
    case LineStyle::Dot: return QStringLiteral("dot");
    }
    return {};
}

// Unknown or missing words become Solid without a report. That fits ReportObject::toJson, which
// leaves the key out for a solid line.
static LineStyle lineStyleFromName(const QString &s)
{
    QString l = s.toLower();
    if (l == QLatin1String("dash"))
        return LineStyle::Dash;
    if (l == QLatin1String("dot"))
        return LineStyle::Dot;
    return LineStyle::Solid;
}

// ---------------------------------------------------------------------------------
// Fonts

static QJsonObject fontToJson(const FontSpec &f)
{
    QJsonObject o;
    o[QStringLiteral("family")] = f.family;
    o[QStringLiteral("size")] = f.size;
    if (f.bold)
        o[QStringLiteral("bold")] = true;
    if (f.italic)
        o[QStringLiteral("italic")] = true;
    if (f.underline)
        o[QStringLiteral("underline")] = true;
    return o;
}

// Keys that the JSON leaves out keep the value of `base`.
static FontSpec fontFromJson(const QJsonObject &o, const FontSpec &base)
{
    // Starts from a full copy of the base, so a partial font such as {"size": 12} changes the size
    // and keeps the base's family and flags.
    FontSpec f = base;
    if (o.contains(QStringLiteral("family")))
        f.family = o.value(QStringLiteral("family")).toString(base.family);
    if (o.contains(QStringLiteral("size")))
        f.size = o.value(QStringLiteral("size")).toDouble(base.size);
    // For the three flags a key that is present but not a JSON boolean reads as false, not as the
    // base's value. Family and size do fall back to the base when their type is wrong.
    if (o.contains(QStringLiteral("bold")))
        f.bold = o.value(QStringLiteral("bold")).toBool();
    if (o.contains(QStringLiteral("italic")))
        f.italic = o.value(QStringLiteral("italic")).toBool();
    if (o.contains(QStringLiteral("underline")))
        f.underline = o.value(QStringLiteral("underline")).toBool();
    // The resulting size is above zero for whatever number the JSON holds. A size of 0 over a base
    // of 9 gives 9; if the base has no usable size either, the result is 10.
    if (f.size <= 0)
        f.size = base.size > 0 ? base.size : 10;
    return f;
}

// ---------------------------------------------------------------------------------
// Report objects

bool ReportObject::isTextLike() const
{
    // Decides whether toJson writes the shared text properties such as format, font and align. The
    // kinds named here should stay the same as those that get the textual list in propertyKeys, or
    // setProperty would accept keys that are not written out.
    return kind == ObjectKind::Text || kind == ObjectKind::Field || kind == ObjectKind::Formula
           || kind == ObjectKind::Summary;
}

// The numbers are spelled out instead of taken from the enum's own values, so reordering
// ObjectKind does not shift them. Codes 3 and 4 are not given to any kind, and 0 is left for a
// value outside the enum.
int ReportObject::kindCode() const
{
    switch (kind) {
    case ObjectKind::Field: return 1;
    case ObjectKind::Text: return 2;
    case ObjectKind::Subreport: return 5;
    case ObjectKind::Formula: return 6;
    case ObjectKind::Summary: return 7;
    case ObjectKind::Line: return 8;
    case ObjectKind::Box: return 9;
    case ObjectKind::Picture: return 10;
    }
    return 0;
}

// Lists the property names that a kind accepts; setProperty refuses a key that is not in it. The
// names are the same as the JSON keys, so a property added to toJson and fromJson must be added
// here too before it can be set by name.
QStringList ReportObject::propertyKeys(ObjectKind kind)
{
    QStringList common = {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("x"),
                          QStringLiteral("y"), QStringLiteral("width"), QStringLiteral("height"),
                          QStringLiteral("suppress"), QStringLiteral("suppressIf")};
    QStringList textual = {QStringLiteral("format"), QStringLiteral("font"), QStringLiteral("align"),
                           QStringLiteral("color"), QStringLiteral("background"), QStringLiteral("border"),
                           QStringLiteral("canGrow"), QStringLiteral("shrinkToFit"), QStringLiteral("suppressZero"),
                           QStringLiteral("suppressDuplicates")};
    switch (kind) {
    case ObjectKind::Text:
        return common + QStringList{QStringLiteral("text")} + textual;
    case ObjectKind::Field:
        return common + QStringList{QStringLiteral("field")} + textual;
    case ObjectKind::Formula:
        return common + QStringList{QStringLiteral("formula")} + textual;
    case ObjectKind::Summary:
        return common + QStringList{QStringLiteral("field"), QStringLiteral("operation"),
                                    QStringLiteral("scope"), QStringLiteral("running")} + textual;
    case ObjectKind::Line:
        return common + QStringList{QStringLiteral("lineWidth"), QStringLiteral("lineStyle"),
                                    QStringLiteral("color")};
    case ObjectKind::Box:
        return common + QStringList{QStringLiteral("lineWidth"), QStringLiteral("lineStyle"),
                                    QStringLiteral("color"), QStringLiteral("fill"), QStringLiteral("radius")};
    case ObjectKind::Picture:
        return common + QStringList{QStringLiteral("file"), QStringLiteral("field"), QStringLiteral("stretch"),
                                    QStringLiteral("border")};
    case ObjectKind::Subreport:
        return common + QStringList{QStringLiteral("subreport"), QStringLiteral("links"),
                                    QStringLiteral("border")};
    }
    return common;
}

// Writes the position and size in all cases, then only the properties that belong to the object's
// kind. A value held in a member that the kind does not use, such as a fill on a text object, does
// not reach the file.
QJsonObject ReportObject::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("name")] = name;
    o[QStringLiteral("kind")] = objectKindName(kind);
    o[QStringLiteral("x")] = x;
    o[QStringLiteral("y")] = y;
    o[QStringLiteral("width")] = width;
    o[QStringLiteral("height")] = height;
    if (suppress)
        o[QStringLiteral("suppress")] = true;
    if (!suppressIf.isEmpty())
        o[QStringLiteral("suppressIf")] = suppressIf;
    switch (kind) {
    case ObjectKind::Text:
        o[QStringLiteral("text")] = text;
        break;
    // The member expression is stored under different keys: "formula" for a formula object,
    // "field" for a field, a summary or a picture. fromJson chooses the key by the same rule.
    case ObjectKind::Field:
        o[QStringLiteral("field")] = expression;
        break;
    case ObjectKind::Formula:
        o[QStringLiteral("formula")] = expression;
        break;
    case ObjectKind::Summary:
        o[QStringLiteral("field")] = expression;
        o[QStringLiteral("operation")] = opName(operation);
        if (!scope.isEmpty())
            o[QStringLiteral("scope")] = scope;
        if (running)
            o[QStringLiteral("running")] = true;
        break;
    // Lines and boxes share the stroke settings, and fill and radius follow for boxes alone. The
    // width is written even when it equals the default of 15 that fromJson uses, so the file
    // states it outright.
    case ObjectKind::Line:
    case ObjectKind::Box:
        o[QStringLiteral("lineWidth")] = lineWidth;
        if (lineStyle != LineStyle::Solid)
            o[QStringLiteral("lineStyle")] = lineStyleName(lineStyle);
        if (!color.isEmpty())
            o[QStringLiteral("color")] = color;
        if (kind == ObjectKind::Box) {
            if (!fill.isEmpty())
                o[QStringLiteral("fill")] = fill;
            if (radius)
                o[QStringLiteral("radius")] = radius;
        }
        break;
    case ObjectKind::Picture:
        if (!file.isEmpty())
            o[QStringLiteral("file")] = file;
        if (!expression.isEmpty())
            o[QStringLiteral("field")] = expression;
        if (stretch)
            o[QStringLiteral("stretch")] = true;
        // The border is a whole number, not a flag: its value is written as it is, and a missing
        // key reads back as 0, which stands for no entry in the file.
        if (border)
            o[QStringLiteral("border")] = border;
        break;
    case ObjectKind::Subreport: {
        o[QStringLiteral("subreport")] = subreport;
        if (!links.isEmpty()) {
            QJsonArray a;
            for (const SubreportLink &l : links)
                a.append(QJsonObject{{QStringLiteral("field"), l.subField}, {QStringLiteral("value"), l.mainValue}});
            o[QStringLiteral("links")] = a;
        }
        if (border)
            o[QStringLiteral("border")] = border;
        break;
    }
    }
    // The kinds that print text share these settings, so they are written once after the switch.
    // Line and Box have already written their own color there and do not enter this block.
    if (isTextLike()) {
        if (!format.isEmpty())
            o[QStringLiteral("format")] = format;
        if (font)
            o[QStringLiteral("font")] = fontToJson(*font);
        if (align != Align::Left)
            o[QStringLiteral("align")] = alignName(align);
        if (!color.isEmpty())
            o[QStringLiteral("color")] = color;
        if (!background.isEmpty())
            o[QStringLiteral("background")] = background;
        if (border)
            o[QStringLiteral("border")] = border;
        if (canGrow)
            o[QStringLiteral("canGrow")] = true;
        if (shrinkToFit)
            o[QStringLiteral("shrinkToFit")] = true;
        if (suppressZero)
            o[QStringLiteral("suppressZero")] = true;
        if (suppressDuplicates)
            o[QStringLiteral("suppressDuplicates")] = true;
    }
    return o;
}

// Reads every known key whatever the kind, and notes an unknown kind or operation in the list of
// problems. With a null list such a word passes unnoticed and the member keeps its initial value.
// Numbers are read with toInt, which gives the default when the JSON value is not a whole number,
// so an x of 1.5 becomes 0.
ReportObject ReportObject::fromJson(const QJsonObject &o, const FontSpec &layoutFont, QStringList *problems)
{
    ReportObject r;
    // The name is read first because the messages below use it to say which object is meant.
    r.name = o.value(QStringLiteral("name")).toString();
    // A missing kind counts as "text" and is no problem; only a word that is present and unknown
    // is reported.
    QString kindText = o.value(QStringLiteral("kind")).toString(QStringLiteral("text"));
    if (auto k = objectKindFromName(kindText))
        r.kind = *k;
    else if (problems)
        *problems << QStringLiteral("object %1: unknown kind \"%2\"").arg(r.name, kindText);
    r.x = o.value(QStringLiteral("x")).toInt();
    r.y = o.value(QStringLiteral("y")).toInt();
    r.width = o.value(QStringLiteral("width")).toInt();
    r.height = o.value(QStringLiteral("height")).toInt();
    r.text = o.value(QStringLiteral("text")).toString();
    // Depends on the kind, so the kind has to be settled before this line.
    r.expression = r.kind == ObjectKind::Formula ? o.value(QStringLiteral("formula")).toString()
                                                 : o.value(QStringLiteral("field")).toString();
    r.format = o.value(QStringLiteral("format")).toString();
    // The font stays unset when the key is missing, which is different from a font equal to the
    // layout's. An empty "font" object does set it, with all values taken from layoutFont.
    if (o.contains(QStringLiteral("font")))
        r.font = fontFromJson(o.value(QStringLiteral("font")).toObject(), layoutFont);
    r.align = alignFromName(o.value(QStringLiteral("align")).toString());
    r.color = o.value(QStringLiteral("color")).toString();
    r.background = o.value(QStringLiteral("background")).toString();
    r.border = o.value(QStringLiteral("border")).toInt();
    r.canGrow = o.value(QStringLiteral("canGrow")).toBool();
    r.shrinkToFit = o.value(QStringLiteral("shrinkToFit")).toBool();
    r.suppress = o.value(QStringLiteral("suppress")).toBool();
    r.suppressIf = o.value(QStringLiteral("suppressIf")).toString();
    r.suppressZero = o.value(QStringLiteral("suppressZero")).toBool();
    r.suppressDuplicates = o.value(QStringLiteral("suppressDuplicates")).toBool();
    // Only a key that is present is checked, so objects other than summaries need no operation. If
    // the key is there, an unknown word is a problem even on an object that is not a summary.
    if (o.contains(QStringLiteral("operation"))) {
        QString opText = o.value(QStringLiteral("operation")).toString();
        if (auto op = opFromName(opText))
            r.operation = *op;
        else if (problems)
            *problems << QStringLiteral("object %1: unknown operation \"%2\"").arg(r.name, opText);
    }
    r.scope = o.value(QStringLiteral("scope")).toString();
    r.running = o.value(QStringLiteral("running")).toBool();
    r.lineWidth = o.value(QStringLiteral("lineWidth")).toInt(15);
    r.lineStyle = lineStyleFromName(o.value(QStringLiteral("lineStyle")).toString());
    r.fill = o.value(QStringLiteral("fill")).toString();
    r.radius = o.value(QStringLiteral("radius")).toInt();
    r.file = o.value(QStringLiteral("file")).toString();
    r.stretch = o.value(QStringLiteral("stretch")).toBool();
    r.subreport = o.value(QStringLiteral("subreport")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("links")).toArray()) {
        QJsonObject l = v.toObject();
        r.links << SubreportLink{l.value(QStringLiteral("field")).toString(), l.value(QStringLiteral("value")).toString()};
    }
    return r;
}

// Reads the property out of the JSON form, so a value that toJson leaves out comes back as
// undefined, not as its default: "suppress" is undefined for an object that is not suppressed. A
// missing font is the exception and gives null.
QJsonValue ReportObject::property(const QString &key) const
{
    QJsonObject o = toJson();
    if (key == QLatin1String("font") && !o.contains(key))
        return QJsonValue();
    return o.value(key);
}

// Puts the new value into the object's JSON form and parses the result, so a change by name meets
// the same checks as a file. Returns false and leaves the object untouched when the key does not
// belong to the kind or when parsing reports a problem, for example an unknown operation. Values
// of the wrong JSON type are not problems; they read as the default.
bool ReportObject::setProperty(const QString &key, const QJsonValue &value, const FontSpec &layoutFont)
{
    if (!propertyKeys(kind).contains(key))
        return false;
    QJsonObject o = toJson();
    // Null and undefined both mean "reset": the key is removed and fromJson supplies its default.
    // Resetting lineWidth gives 15, and resetting font leaves the object without a font of its
    // own.
    if (value.isUndefined() || value.isNull())
        o.remove(key);
    else
        o[key] = value;
    QStringList problems;
    // Parsed into a separate object so that a failure cannot leave this one half changed.
    ReportObject changed = fromJson(o, layoutFont, &problems);
    if (!problems.isEmpty())
        return false;
    *this = changed;
    return true;
}

// ---------------------------------------------------------------------------------
// Sections

ReportObject *Section::object(const QString &n)
{
    // The match is exact, case included, and the first hit wins. The pointer refers to an element
    // of the list, so it must not be kept across adding or removing objects.
    for (ReportObject &o : objects)
        if (o.name == n)
            return &o;
    return nullptr;
}

const ReportObject *Section::object(const QString &n) const
{
    for (const ReportObject &o : objects)
        if (o.name == n)
            return &o;
    return nullptr;
}

QJsonObject Section::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("name")] = name;
    o[QStringLiteral("type")] = sectionTypeName(type);
    // The group number means something only for group headers and footers, so other sections do
    // not write it.
    if (type == SectionType::GroupHeader || type == SectionType::GroupFooter)
        o[QStringLiteral("group")] = group;
    o[QStringLiteral("height")] = height;
    if (suppress)
        o[QStringLiteral("suppress")] = true;
    if (!suppressIf.isEmpty())
        o[QStringLiteral("suppressIf")] = suppressIf;
    if (newPageBefore)
        o[QStringLiteral("newPageBefore")] = true;
    if (newPageAfter)
        o[QStringLiteral("newPageAfter")] = true;
    if (keepTogether)
        o[QStringLiteral("keepTogether")] = true;
    if (!background.isEmpty())
        o[QStringLiteral("background")] = background;
    QJsonArray a;
    for (const ReportObject &ob : objects)
        a.append(ob.toJson());
    // Written even when empty, so a section in the file always shows its "objects" key.
    o[QStringLiteral("objects")] = a;
    return o;
}

// Works like ReportObject::fromJson, and passes the same font and list of problems on to the
// objects. There is no default for the type: a section without one is reported, since an empty
// word matches no section type.
Section Section::fromJson(const QJsonObject &o, const FontSpec &layoutFont, QStringList *problems)
{
    Section s;
    s.name = o.value(QStringLiteral("name")).toString();
    QString typeText = o.value(QStringLiteral("type")).toString();
    if (auto t = sectionTypeFromName(typeText))
        s.type = *t;
    else if (problems)
        *problems << QStringLiteral("section %1: unknown type \"%2\"").arg(s.name, typeText);
    // Uses the type read just above: a group header or footer without a number belongs to group 1,
    // any other section gets 0.
    s.group = o.value(QStringLiteral("group")).toInt(s.type == SectionType::GroupHeader
                                                             || s.type == SectionType::GroupFooter ? 1 : 0);
    s.height = o.value(QStringLiteral("height")).toInt();
    s.suppress = o.value(QStringLiteral("suppress")).toBool();
    s.suppressIf = o.value(QStringLiteral("suppressIf")).toString();
    s.newPageBefore = o.value(QStringLiteral("newPageBefore")).toBool();
    s.newPageAfter = o.value(QStringLiteral("newPageAfter")).toBool();
    s.keepTogether = o.value(QStringLiteral("keepTogether")).toBool();
    s.background = o.value(QStringLiteral("background")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("objects")).toArray())
        s.objects << ReportObject::fromJson(v.toObject(), layoutFont, problems);
    return s;
}

// ---------------------------------------------------------------------------------
// Page set-up

bool PageSetup::setUserDefinedSize(int h, int w)
{
    paperCode = PaperUserDefined;
    if (h < 1 || h > 32767 || w < 1 || w > 32767)
        return false;
    userHeight = h;
    userWidth = w;
    return true;
}

// Rounds to the nearest whole number and sends exact halves to the even neighbour: 2.5 gives 2,
// 3.5 gives 4. The half is tested with a tolerance of 1e-9 because a product of doubles can miss
// .5 by a tiny amount. Since floor is used, negative values work as well: -2.5 has the floor -3,
// which is odd, and gives -2.
static qint64 roundHalfEven(double v)
{
    double f = std::floor(v);
    double diff = v - f;
    if (std::fabs(diff - 0.5) < 1e-9)
        return qint64(std::fmod(f, 2.0) == 0 ? f : f + 1);
    return qint64(std::floor(v + 0.5));
}

// Returns 64 bits and checks no range; setExactHeight tests the result before it narrows it to
// int.
qint64 PageSetup::toUserUnits(double inches)
{
    return roundHalfEven(inches * UserUnitsPerInch);
}

// Works out a page tall enough for a known number of records: records times the detail height
// divided by 5.5, plus the extra inches in user units. Ten records of 220 twips give 10 * 40 = 400
// units before the extra. Returns false when height or width rounds to a value outside 1 to 32767.
bool PageSetup::setExactHeight(qint64 recordTotal, int detailTwips, double extraInches, double widthInches)
{
    // Set here as well as in setUserDefinedSize, because the range check below can return before
    // that call. The paper code is therefore the same whether the call succeeds or not.
    paperCode = PaperUserDefined;
    double h = double(recordTotal) * (double(detailTwips) / 5.5) + extraInches * UserUnitsPerInch;
    qint64 hu = roundHalfEven(h);
    qint64 wu = toUserUnits(widthInches);
    // Checked while still 64 bits wide. After the narrowing to int below, a very large height
    // could have turned into a number that looks valid.
    if (hu < 1 || hu > 32767 || wu < 1 || wu > 32767)
        return false;
    // The order is height first, then width, the reverse of QSizeF.
    return setUserDefinedSize(int(hu), int(wu));
}

// Gives width and height in twips, with the orientation already applied. A user-defined size
// counts only when both sides are above zero; otherwise the paper code is looked up in the table.
QSizeF PageSetup::pageSizeTwips() const
{
    QSizeF s;
    // Multiplying by double(TwipsPerInch) before dividing keeps the fraction, which whole-number
    // division would cut off.
    if (paperCode == PaperUserDefined && userHeight > 0 && userWidth > 0)
        s = QSizeF(userWidth * double(TwipsPerInch) / UserUnitsPerInch,
                   userHeight * double(TwipsPerInch) / UserUnitsPerInch);
    else if (auto p = paperSizeTwips(paperCode))
        s = *p;
    else
        s = *paperSizeTwips(9);
    // Orientation 2 swaps width and height, for a user-defined size as well as for a table size,
    // so callers must not swap them again.
    if (orientation == 2)
        s.transpose();
    return s;
}

// ---------------------------------------------------------------------------------
// Layout

Section *Layout::section(const QString &n)
{
    // Section names are compared exactly, unlike sub-report names. The pointer goes stale when
    // sections are added or removed, as addSection does.
    for (Section &s : sections)
        if (s.name == n)
            return &s;
    return nullptr;
}

const Section *Layout::section(const QString &n) const
{
    for (const Section &s : sections)
        if (s.name == n)
            return &s;
    return nullptr;
}

// Positions count from 1: position 1 is the first section and sections.size() the last. Anything
// outside that range, including 0, gives null.
Section *Layout::sectionAt(int position)
{
    if (position < 1 || position > sections.size())
        return nullptr;
    return &sections[position - 1];
}

// The group number is compared only for group headers and footers and ignored for other types.
// Several sections may match; they come back in layout order, as pointers that hold only while the
// list of sections stays unchanged.
QList<const Section *> Layout::sectionsOf(SectionType type, int group) const
{
    QList<const Section *> out;
    for (const Section &s : sections)
        if (s.type == type && ((type != SectionType::GroupHeader && type != SectionType::GroupFooter) || s.group == group))
            out << &s;
    return out;
}

// Searches the sections in order and returns the first match. Objects inside sub-reports are not
// found here; look them up on the sub-report itself.
ReportObject *Layout::object(const QString &n)
{
    for (Section &s : sections)
        if (ReportObject *o = s.object(n))
            return o;
    return nullptr;
}

const ReportObject *Layout::object(const QString &n) const
{
    for (const Section &s : sections)
        if (const ReportObject *o = s.object(n))
            return o;
    return nullptr;
}

// Ignores case and looks only at the direct sub-reports, not at those nested deeper. validate uses
// the same lookup to check that a sub-report object points to something.
Layout *Layout::subreport(const QString &n)
{
    for (Layout &l : subreports)
        if (l.name.compare(n, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

const Layout *Layout::subreport(const QString &n) const
{
    for (const Layout &l : subreports)
        if (l.name.compare(n, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// Returns the names of the sub-reports that the objects refer to, not the names of the objects.
// They follow layout order, and a sub-report placed twice appears twice.
QStringList Layout::subreportObjectNames() const
{
    QStringList out;
    for (const Section &s : sections)
        for (const ReportObject &o : s.objects)
            if (o.kind == ObjectKind::Subreport)
                out << o.subreport;
    return out;
}

// Picks sections by the first letter of their name, a capital D, and not by their type, so a
// rename can change the sum. Names made by nextSectionName for detail sections start with D.
// Suppressed sections are left out, but a suppressIf formula is not looked at.
int Layout::detailHeightTwips() const
{
    int sum = 0;
    for (const Section &s : sections)
        if (s.name.startsWith(QLatin1Char('D')) && !s.suppress)
            sum += s.height;
    return sum;
}

// Tries prefix1, prefix2 and so on until one is free: with Text1 and Text3 in use, "Text" gives
// Text2. Only the sections of this layout count, not its sub-reports, in line with validate, which
// checks object names for each layout separately. The name is not reserved, so the object must be
// added before the next call.
QString Layout::uniqueObjectName(const QString &prefix) const
{
    QSet<QString> used;
    std::function<void(const Layout &)> collect = [&](const Layout &l) {
        for (const Section &s : l.sections)
            for (const ReportObject &o : s.objects)
                used.insert(o.name);
    };
    collect(*this);
    for (int i = 1;; ++i) {
        QString n = prefix + QString::number(i);
        if (!used.contains(n))
            return n;
    }
}

// Group sections carry their group number in the prefix, so a header of group 2 starts with "GH2"
// and its names do not compete with those of group 1.
static QString sectionPrefix(SectionType t, int group)
{
    switch (t) {
    case SectionType::ReportHeader: return QStringLiteral("RH");
    case SectionType::PageHeader: return QStringLiteral("PH");
    case SectionType::GroupHeader: return QStringLiteral("GH%1").arg(group);
    case SectionType::Detail: return QStringLiteral("D");
    case SectionType::GroupFooter: return QStringLiteral("GF%1").arg(group);
    case SectionType::PageFooter: return QStringLiteral("PF");
    case SectionType::ReportFooter: return QStringLiteral("RF");
    }
    return {};
}

// Tries the letters a to z first, then numbers from 1: the first detail section is "Da", and once
// "Dz" is taken the next is "D1". A gap is filled again, so removing "Da" makes that name free for
// the next section.
static QString nextSectionName(const Layout &l, SectionType t, int group)
{
    QString prefix = sectionPrefix(t, group);
    for (char c = 'a'; c <= 'z'; ++c) {
        QString n = prefix + QLatin1Char(c);
        if (!l.section(n))
            return n;
    }
    for (int i = 1;; ++i) {
        QString n = prefix + QString::number(i);
        if (!l.section(n))
            return n;
    }
}

// The returned reference points into the list of sections and holds only until that list changes
// again. The group is not compared with the groups of the layout; validate reports a number that
// has no group.
Section &Layout::addSection(SectionType type, int group, int height)
{
    Section s;
    s.type = type;
    // A group number below 1 is raised to 1 for group headers and footers, and other types get 0.
    // This must come before the naming, which uses the number.
    s.group = (type == SectionType::GroupHeader || type == SectionType::GroupFooter) ? qMax(1, group) : 0;
    s.height = height;
    s.name = nextSectionName(*this, type, s.group);
    // Keep the file in reading order: after the last section of the same kind, else
    // after the sections that come before it on paper.
    auto order = [](const Section &x) {
        switch (x.type) {
        case SectionType::ReportHeader: return 0;
        case SectionType::PageHeader: return 1;
        // Header ranks rise with the group and footer ranks fall, so groups nest: headers 1 and 2
        // rank 11 and 12, footers 2 and 1 rank 1998 and 1999. The ranks keep headers ahead of the
        // detail only while group numbers stay below 990.
        case SectionType::GroupHeader: return 10 + x.group;
        case SectionType::Detail: return 1000;
        case SectionType::GroupFooter: return 2000 - x.group;
        case SectionType::PageFooter: return 3000;
        case SectionType::ReportFooter: return 4000;
        }
        return 0;
    };
    int at = int(sections.size());
    for (int i = 0; i < sections.size(); ++i) {
        // Strictly greater, so a section of equal rank is passed over and the new one lands behind
        // it. With ranks 0, 1000 and 4000 present, a new header of group 1 (rank 11) goes to index
        // 1; with nothing greater it goes to the end.
        if (order(sections.at(i)) > order(s)) {
            at = i;
            break;
        }
    }
    sections.insert(at, s);
    return sections[at];
}

// Removes the first object of that name and returns false if there is none. Objects in sub-reports
// are not touched.
bool Layout::removeObject(const QString &n)
{
    for (Section &s : sections)
        for (int i = 0; i < s.objects.size(); ++i)
            if (s.objects.at(i).name == n) {
                s.objects.removeAt(i);
                // Returns at once, since the removal has shifted the later objects down by one and
                // made the loop index stale.
                return true;
            }
    return false;
}

// Collects messages instead of stopping at the first one, and changes nothing; an empty list means
// that no check failed. Messages about a sub-report's content start with its name, so they can be
// told apart from those of the main layout.
QStringList Layout::validate() const
{
    QStringList out;
    QString where = name.isEmpty() ? QString() : QStringLiteral("sub-report %1: ").arg(name);
    // Blank text passes, because most of the formulas checked are optional; where one is required,
    // the caller adds its own message. Only the parsing is tested, not whether the tables or
    // fields named in the text belong to the layout.
    auto checkFormula = [&](const QString &what, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        auto r = formula::parse(text);
        if (!r.ok())
            out << where + QStringLiteral("%1: %2").arg(what, r.error);
    };
    QSet<QString> tableNames;
    for (const TableDef &t : tables) {
        if (t.name.isEmpty())
            out << where + QStringLiteral("a table without a name");
        // Stored in lower case, and the lookups below lower their side too, so table names match
        // in any case.
        tableNames.insert(t.name.toLower());
    }
    if (!detailTable.isEmpty() && !tableNames.contains(detailTable.toLower()))
        out << where + QStringLiteral("detail table %1 is not a table of the layout").arg(detailTable);
    for (const TableLink &l : links) {
        for (const QString &end : {l.from, l.to}) {
            // Takes the part before the first dot as the table: "Orders.Id" looks up "orders".
            // Both ends are tested separately, so one link can give two messages. The field after
            // the dot is not checked.
            if (!end.contains(QLatin1Char('.')) || !tableNames.contains(end.section(QLatin1Char('.'), 0, 0).toLower()))
                out << where + QStringLiteral("link %1 -> %2: %3 is not Table.Field of the layout").arg(l.from, l.to, end);
        }
    }
    checkFormula(QStringLiteral("record filter"), recordFilter);
    for (const SortField &s : sort)
        checkFormula(QStringLiteral("sort field"), s.field);
    for (int g = 0; g < groups.size(); ++g) {
        // Groups are numbered from 1 in messages and in Section::group, while the list starts at
        // 0. A blank field gives this one message, as checkFormula skips blank text.
        if (groups.at(g).field.trimmed().isEmpty())
            out << where + QStringLiteral("group %1 has no field").arg(g + 1);
        checkFormula(QStringLiteral("group %1").arg(g + 1), groups.at(g).field);
    }
    for (auto it = formulas.begin(); it != formulas.end(); ++it)
        checkFormula(QStringLiteral("formula @%1").arg(it.key()), it.value());

    // Both sets live outside the loop over the sections, so an object name must be unique in the
    // whole layout, not just in its section. The comparison is exact: "Text1" and "text1" are two
    // names.
    QSet<QString> sectionNames, objectNames;
    for (const Section &s : sections) {
        if (s.name.isEmpty())
            out << where + QStringLiteral("a section without a name");
        else if (sectionNames.contains(s.name))
            out << where + QStringLiteral("section name %1 used twice").arg(s.name);
        sectionNames.insert(s.name);
        // Valid numbers run from 1 to the count of groups. With two groups, a header of group 3 is
        // reported.
        if ((s.type == SectionType::GroupHeader || s.type == SectionType::GroupFooter)
            && (s.group < 1 || s.group > groups.size()))
            out << where + QStringLiteral("section %1 belongs to group %2, which the layout does not have").arg(s.name).arg(s.group);
        if (s.height < 0)
            out << where + QStringLiteral("section %1 has a negative height").arg(s.name);
        checkFormula(QStringLiteral("section %1 suppressIf").arg(s.name), s.suppressIf);
        for (const ReportObject &o : s.objects) {
            QString on = QStringLiteral("object %1").arg(o.name);
            if (o.name.isEmpty())
                out << where + QStringLiteral("an object without a name in section %1").arg(s.name);
            else if (objectNames.contains(o.name))
                out << where + QStringLiteral("object name %1 used twice").arg(o.name);
            objectNames.insert(o.name);
            if (o.width < 0 || o.height < 0)
                out << where + on + QStringLiteral(": negative size");
            checkFormula(on + QStringLiteral(" suppressIf"), o.suppressIf);
            switch (o.kind) {
            case ObjectKind::Field:
            case ObjectKind::Formula:
            case ObjectKind::Summary:
                if (o.expression.trimmed().isEmpty())
                    out << where + on + QStringLiteral(": nothing to print");
                checkFormula(on, o.expression);
                break;
            // A picture may do without an expression, so a blank one is not reported here, unlike
            // for fields, formulas and summaries.
            case ObjectKind::Picture:
                checkFormula(on, o.expression);
                break;
            case ObjectKind::Subreport:
                if (!subreport(o.subreport))
                    out << where + on + QStringLiteral(": no sub-report named %1").arg(o.subreport);
                if (s.type == SectionType::PageHeader || s.type == SectionType::PageFooter)
                    out << where + on + QStringLiteral(": a sub-report cannot sit in a page header or footer");
                for (const SubreportLink &l : o.links)
                    checkFormula(on + QStringLiteral(" link"), l.mainValue);
                break;
            default:
                break;
            }
        }
    }
    // Each sub-report checks itself with its own tables, groups and names, so the same object name
    // may occur in the main layout and in a sub-report.
    for (const Layout &sub : subreports) {
        if (sub.name.isEmpty())
            out << QStringLiteral("a sub-report without a name");
        out << sub.validate();
    }
    return out;
}

QJsonObject Layout::toJson() const
{
    QJsonObject o;
    // Only the outermost layout carries the format tag and version that fromJsonText asks for. A
    // named layout writes its name instead, so its text alone would not be accepted as a file.
    if (name.isEmpty()) {
        o[QStringLiteral("format")] = QString::fromLatin1(kFormatTag);
        o[QStringLiteral("version")] = kFormatVersion;
    } else {
        o[QStringLiteral("name")] = name;
    }
    if (!title.isEmpty())
        o[QStringLiteral("title")] = title;
    // The page belongs to the outermost layout; the page settings of a named sub-report are not
    // written.
    if (name.isEmpty()) {
        QJsonObject p;
        p[QStringLiteral("paper")] = page.paperCode;
        // One side set is enough to write both, so the file keeps the pair together. When both are
        // 0 the keys are left out, and they read back as 0.
        if (page.userHeight || page.userWidth) {
            p[QStringLiteral("userHeight")] = page.userHeight;
            p[QStringLiteral("userWidth")] = page.userWidth;
        }
        p[QStringLiteral("orientation")] = page.orientation;
        p[QStringLiteral("margins")] = QJsonObject{{QStringLiteral("left"), page.leftMargin},
                                                    {QStringLiteral("right"), page.rightMargin},
                                                    {QStringLiteral("top"), page.topMargin},
                                                    {QStringLiteral("bottom"), page.bottomMargin}};
        o[QStringLiteral("page")] = p;
    }
    o[QStringLiteral("font")] = fontToJson(font);
    QJsonArray ts;
    for (const TableDef &t : tables) {
        QJsonObject to{{QStringLiteral("name"), t.name}};
        if (!t.moneyColumns.isEmpty())
            to[QStringLiteral("money")] = QJsonArray::fromStringList(t.moneyColumns);
        ts.append(to);
    }
    o[QStringLiteral("tables")] = ts;
    if (!detailTable.isEmpty())
        o[QStringLiteral("detailTable")] = detailTable;
    if (!links.isEmpty()) {
        QJsonArray a;
        for (const TableLink &l : links) {
            QJsonObject lo{{QStringLiteral("from"), l.from}, {QStringLiteral("to"), l.to}};
            if (l.inner)
                lo[QStringLiteral("inner")] = true;
            a.append(lo);
        }
        o[QStringLiteral("links")] = a;
    }
    if (!recordFilter.isEmpty())
        o[QStringLiteral("recordFilter")] = recordFilter;
    if (!sort.isEmpty()) {
        QJsonArray a;
        for (const SortField &s : sort) {
            QJsonObject so{{QStringLiteral("field"), s.field}};
            if (s.descending)
                so[QStringLiteral("descending")] = true;
            a.append(so);
        }
        o[QStringLiteral("sort")] = a;
    }
    if (!groups.isEmpty()) {
        QJsonArray a;
        for (const Group &g : groups) {
            QJsonObject go;
            if (!g.name.isEmpty())
                go[QStringLiteral("name")] = g.name;
            go[QStringLiteral("field")] = g.field;
            go[QStringLiteral("sort")] = g.sort == Group::Sort::Ascending    ? QStringLiteral("ascending")
                                         : g.sort == Group::Sort::Descending ? QStringLiteral("descending")
                                                                             : QStringLiteral("original");
            if (g.repeatHeader)
                go[QStringLiteral("repeatHeader")] = true;
            a.append(go);
        }
        o[QStringLiteral("groups")] = a;
    }
    if (!formulas.isEmpty()) {
        QJsonObject f;
        for (auto it = formulas.begin(); it != formulas.end(); ++it)
            f[it.key()] = it.value();
        o[QStringLiteral("formulas")] = f;
    }
    QJsonArray ss;
    for (const Section &s : sections)
        ss.append(s.toJson());
    o[QStringLiteral("sections")] = ss;
    if (!subreports.empty()) {
        QJsonArray a;
        for (const Layout &l : subreports)
            a.append(l.toJson());
        o[QStringLiteral("subreports")] = a;
    }
    return o;
}

// Fills a layout from JSON and puts a default where a key is missing, so that short files written
// by hand work. Unknown section types, object kinds and operations end up in the list of problems;
// other keys that are unknown are ignored. The format tag and version are not looked at here,
// because sub-reports pass through this method too.
Layout Layout::fromJson(const QJsonObject &o, QStringList *problems)
{
    Layout l;
    l.name = o.value(QStringLiteral("name")).toString();
    l.title = o.value(QStringLiteral("title")).toString();
    QJsonObject p = o.value(QStringLiteral("page")).toObject();
    l.page.paperCode = p.value(QStringLiteral("paper")).toInt(9);
    l.page.userHeight = p.value(QStringLiteral("userHeight")).toInt();
    l.page.userWidth = p.value(QStringLiteral("userWidth")).toInt();
    // Only 2 is kept; any other number, and a missing key, becomes 1.
    l.page.orientation = p.value(QStringLiteral("orientation")).toInt(1) == 2 ? 2 : 1;
    QJsonObject m = p.value(QStringLiteral("margins")).toObject();
    l.page.leftMargin = m.value(QStringLiteral("left")).toInt(720);
    l.page.rightMargin = m.value(QStringLiteral("right")).toInt(720);
    l.page.topMargin = m.value(QStringLiteral("top")).toInt(720);
    l.page.bottomMargin = m.value(QStringLiteral("bottom")).toInt(720);
    // Must be read before the sections, which use l.font as the base for partial object fonts.
    l.font = fontFromJson(o.value(QStringLiteral("font")).toObject(), FontSpec());
    for (const QJsonValue &v : o.value(QStringLiteral("tables")).toArray()) {
        TableDef t;
        // A table may be given as plain text, "Orders", or as an object with a name and money
        // columns. toJson writes the object form in both cases.
        if (v.isString()) {
            t.name = v.toString();
        } else {
            QJsonObject to = v.toObject();
            t.name = to.value(QStringLiteral("name")).toString();
            for (const QJsonValue &mv : to.value(QStringLiteral("money")).toArray())
                t.moneyColumns << mv.toString();
        }
        l.tables << t;
    }
    l.detailTable = o.value(QStringLiteral("detailTable")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("links")).toArray()) {
        QJsonObject lo = v.toObject();
        l.links << TableLink{lo.value(QStringLiteral("from")).toString(), lo.value(QStringLiteral("to")).toString(),
                             lo.value(QStringLiteral("inner")).toBool()};
    }
    l.recordFilter = o.value(QStringLiteral("recordFilter")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("sort")).toArray()) {
        QJsonObject so = v.toObject();
        l.sort << SortField{so.value(QStringLiteral("field")).toString(), so.value(QStringLiteral("descending")).toBool()};
    }
    for (const QJsonValue &v : o.value(QStringLiteral("groups")).toArray()) {
        QJsonObject go = v.toObject();
        Group g;
        g.name = go.value(QStringLiteral("name")).toString();
        g.field = go.value(QStringLiteral("field")).toString();
        // Ignores case. A missing or unknown word means ascending, without an entry in the list of
        // problems.
        QString s = go.value(QStringLiteral("sort")).toString(QStringLiteral("ascending")).toLower();
        g.sort = s == QLatin1String("descending") ? Group::Sort::Descending
                 : s == QLatin1String("original") ? Group::Sort::Original
                                                  : Group::Sort::Ascending;
        g.repeatHeader = go.value(QStringLiteral("repeatHeader")).toBool();
        l.groups << g;
    }
    QJsonObject f = o.value(QStringLiteral("formulas")).toObject();
    for (auto it = f.begin(); it != f.end(); ++it)
        l.formulas.insert(it.key(), it.value().toString());
    for (const QJsonValue &v : o.value(QStringLiteral("sections")).toArray())
        l.sections << Section::fromJson(v.toObject(), l.font, problems);
    // Sections without a name get the next free one of their kind ("Da", "Db" ...).
    for (int i = 0; i < l.sections.size(); ++i)
        if (l.sections.at(i).name.isEmpty())
            l.sections[i].name = nextSectionName(l, l.sections.at(i).type, l.sections.at(i).group);
    for (const QJsonValue &v : o.value(QStringLiteral("subreports")).toArray()) {
        // The call starts again from a plain FontSpec, so a sub-report does not inherit the font
        // of the layout around it. It shares the list of problems, so one bad object deep inside
        // is enough for fromJsonText to refuse the whole text.
        Layout sub = fromJson(v.toObject(), problems);
        l.subreports.push_back(std::move(sub));
    }
    return l;
}

QByteArray Layout::toJsonText() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

// Checks from the outside in: valid JSON, an object at the top, the format tag, the version, then
// the content. On failure it returns nullopt and, if error is not null, sets the message. On
// success error is left as it was, so callers must go by the result and not by the text.
std::optional<Layout> Layout::fromJsonText(const QByteArray &text, QString *error)
{
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(text, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = pe.error != QJsonParseError::NoError
                         ? QStringLiteral("not a layout: %1 at offset %2").arg(pe.errorString()).arg(pe.offset)
                         : QStringLiteral("not a layout: the file does not hold a JSON object");
        return std::nullopt;
    }
    QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(kFormatTag)) {
        if (error)
            *error = QStringLiteral("not a layout: \"format\" is not \"%1\"").arg(QString::fromLatin1(kFormatTag));
        return std::nullopt;
    }
    // Tested before the content is parsed, so that a newer file gets this plain message and not a
    // list of words this program does not know.
    if (o.value(QStringLiteral("version")).toInt() > kFormatVersion) {
        if (error)
            *error = QStringLiteral("layout version %1 is newer than this program reads (%2)")
                         .arg(o.value(QStringLiteral("version")).toInt())
                         .arg(kFormatVersion);
        return std::nullopt;
    }
    QStringList problems;
    Layout l = fromJson(o, &problems);
    // One problem is enough to refuse the text, since what was read then holds initial values in
    // place of the unknown words. All problems are joined, one per line, so they can be corrected
    // in one go.
    if (!problems.isEmpty()) {
        if (error)
            *error = problems.join(QLatin1Char('\n'));
        return std::nullopt;
    }
    return l;
}

std::optional<Layout> Layout::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("layout not found: %1").arg(path);
        return std::nullopt;
    }
    // A local text is used so that the path can be put in front of the message, and so that the
    // caller may pass a null error.
    QString err;
    auto l = fromJsonText(f.readAll(), &err);
    if (!l) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, err);
        return std::nullopt;
    }
    // The folder comes from the path and is not part of the JSON, so a layout made by fromJsonText
    // alone does not have it set.
    l->baseDir = QFileInfo(path).absolutePath();
    // A std::function because the lambda has to call itself: sub-reports can hold sub-reports, and
    // each one gets the folder of the file they all came from.
    std::function<void(Layout &)> setBase = [&](Layout &x) {
        for (Layout &s : x.subreports) {
            s.baseDir = l->baseDir;
            setBase(s);
        }
    };
    setBase(*l);
    return l;
}

bool Layout::save(const QString &path, QString *error) const
{
    return platform::writePrivateFile(path, toJsonText(), error);
}

// Compares the content and not baseDir, so the same layout loaded from two folders is equal.
// Sub-reports are compared by position, so a different order makes two layouts unequal.
bool Layout::operator==(const Layout &o) const
{
    // Must come first: the loop below uses the same index for both lists.
    if (subreports.size() != o.subreports.size())
        return false;
    for (size_t i = 0; i < subreports.size(); ++i)
        if (!(subreports[i] == o.subreports[i]))
            return false;
    return name == o.name && title == o.title && page == o.page && font == o.font && tables == o.tables
           && detailTable == o.detailTable && links == o.links && recordFilter == o.recordFilter
           && sort == o.sort && groups == o.groups && formulas == o.formulas && sections == o.sections;
}

} // namespace raridi::report
