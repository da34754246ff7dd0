#include "tools/ToolWindowParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::tools {

QLabel *addHeading(QVBoxLayout *lay, const QString &text, const QString &name)
{
    auto *head = new QLabel(text);
    head->setObjectName(name);
    QFont f = head->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    head->setFont(f);
    head->setAlignment(Qt::AlignCenter);
    lay->addWidget(head);
    return head;
}

QPlainTextEdit *addSqlFrame(QVBoxLayout *lay, const QString &name, const QString &tip)
{
    auto *frame = new QGroupBox(QStringLiteral(" SQL "));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QVBoxLayout(frame);
    auto *text = new QPlainTextEdit;
    text->setObjectName(name);
    text->setToolTip(tip);
    text->setTabChangesFocus(true);
    fl->addWidget(text);
    lay->addWidget(frame, 1);
    return text;
}

QPushButton *toolButton(const QString &caption, const QString &name, const QString &tip)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

void addButtonRow(QVBoxLayout *lay, std::initializer_list<QPushButton *> buttons, QObject *keys)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons) {
        b->setAutoDefault(true);
        b->installEventFilter(keys);
        row->addWidget(b);
    }
    lay->addLayout(row);
}

} // namespace raridi::tools
