#include "ui/Msg.h"
#include "ui/MsgShown.h"
#include "ui/ProgramLook.h"
#include "ui/ProgressWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QHash>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace raridi::ui {

namespace {
Msg::Handler &handler()
{
    static Msg::Handler h;
    return h;
}

QPointer<QWidget> &parentWindow()
{
    static QPointer<QWidget> w;
    return w;
}

// The window a box opens over: a progress window that stands (the box comes above it, not
// under it where the progress window would keep the keyboard and the mouse), else the window
// the clerk works in, the one active as the box is asked for (the main window, or a window of
// its own over it: a print window, a dialog), else the main window. A box over the main window
// while a window of its own stood over that would bring the main window up over it, and the
// main window would keep the keyboard once the box had gone.
QWidget *boxParent()
{
    if (QWidget *progress = standingProgressWindow())
        return progress;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return parentWindow().data();
}

// Once the box is up it has the keyboard (a new window the desktop maps stands above the
// window it opens over).
class TakesTheKeyboard : public QObject
{
public:
    explicit TakesTheKeyboard(QWidget *box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *box = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(box, [box] { box->activateWindow(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

int runBox(QDialog &box)
{
    new TakesTheKeyboard(&box);
    // Over a progress window the box stays on top as well: of the progress windows that
    // stay on top themselves, and of the assistant character that comes with them.
    if (box.parentWidget() && box.parentWidget() == standingProgressWindow())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QPointer<QWidget> over = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    // The keys typed after the answer (those the box was given as it went among them) wait from
    // the answer until the caller has it: what the caller does with it comes first, and they go
    // on after that, to wherever the keyboard is then.
    std::optional<KeysWait> afterTheAnswer;
    const QMetaObject::Connection answered =
        QObject::connect(&box, &QDialog::finished, &box, [&afterTheAnswer] {
            if (!afterTheAnswer)
                afterTheAnswer.emplace();
        });
    const int answer = box.exec();
    QObject::disconnect(answered);
    // Answered: the window it stood over is in front and active again, for the keyboard the
    // caller puts into one of its boxes and for a box asked next (the desktop may hand the
    // activation on to another window of the program as the box goes). The desktop's answer
    // is waited for a moment.
    if (over && over->isVisible() && QApplication::activeWindow() != over.data()) {
        over->raise();
        over->activateWindow();
        QEventLoop wait;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &wait, [&wait, over] {
            if (!over || QApplication::activeWindow() == over.data())
                wait.quit();
        });
        QTimer::singleShot(500, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answer;
}

// The lines a message box shows as they are; a box of more comes in a window that scrolls.
constexpr int kLinesInABox = 20;
// The width a message box gives a line before it breaks it in two (Qt's own limit).
constexpr int kBoxLinePx = 500;

// A text that a message box would not show line for line: more lines than a box holds,
// or a list of three lines or more of which one is wider than a box line (a box breaks
// such a line in two, and the list no longer reads one item a line).
bool listTooLongForABox(const QString &text, const QFontMetrics &metrics)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > kLinesInABox)
        return true;
    if (lines.size() < 3)
        return false;
    for (const QString &l : lines)
        if (metrics.horizontalAdvance(l) > kBoxLinePx)
            return true;
    return false;
}

// The box of such a text: its icon, the whole text in a pane that scrolls, each line on
// one line as far as the display is wide, and OK (Enter and Esc too); a question's Yes and
// No in OK's place, always in view below the pane (Y or N answers at once, as Alt+Y and
// Alt+N do; Enter presses the button that has the keyboard, the default one at first; Esc
// answers No). The pane is as tall
// as its lines, up to what the screen holds above the box's OK; the keys scroll it while OK
// has the keyboard: Down and Up a line, PgDn and PgUp a pane, Ctrl+End and Ctrl+Home to
// the end and the start.
class LongTextBox : public QDialog
{
public:
    LongTextBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                bool question = false, bool defaultYes = false)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("MsgLongText"));
        setWindowTitle(title);
        setModal(true);
        auto *picture = new QLabel(this);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const QStyle::StandardPixmap which = icon == QMessageBox::Warning    ? QStyle::SP_MessageBoxWarning
                                             : icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
                                             : icon == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
                                                                             : QStyle::SP_MessageBoxInformation;
        picture->setPixmap(style()->standardIcon(which, nullptr, this).pixmap(side, side));
        picture->setAlignment(Qt::AlignTop);
        pane_ = new QPlainTextEdit(this);
        pane_->setObjectName(QStringLiteral("Text"));
        pane_->setReadOnly(true);
        pane_->setPlainText(text);
        pane_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pane_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QList<QPushButton *> answers;
        if (question) {
            auto *yes = new QPushButton(QStringLiteral("&Yes"), this);
            yes->setObjectName(QStringLiteral("Yes"));
            auto *no = new QPushButton(QStringLiteral("&No"), this);
            no->setObjectName(QStringLiteral("No"));
            connect(yes, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
            connect(no, &QPushButton::clicked, this, [this] { done(QMessageBox::No); });
            answers = {yes, no};
            letters_ = {{Qt::Key_Y, yes}, {Qt::Key_N, no}};
        } else {
            auto *ok = new QPushButton(QStringLiteral("OK"), this);
            ok->setObjectName(QStringLiteral("OK"));
            connect(ok, &QPushButton::clicked, this, &QDialog::accept);
            answers = {ok};
        }
        // The button that has the keyboard first (OK, or the question's default answer).
        QPushButton *ok = question && !defaultYes ? answers.last() : answers.first();
        ok->setDefault(true);

        auto *top = new QHBoxLayout;
        top->addWidget(picture);
        top->addWidget(pane_, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        for (QPushButton *b : answers)
            buttons->addWidget(b);
        auto *root = new QVBoxLayout(this);
        root->addLayout(top);
        root->addLayout(buttons);

        // As wide as the longest line and as tall as the lines (a line wider than the pane
        // counts as the lines it wraps into), within the screen: the pane's height is what
        // the screen has left once the box's frame, margins and OK are counted.
        const QFontMetrics m(pane_->font());
        int widest = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &l : lines)
            widest = std::max(widest, m.horizontalAdvance(l));
        const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const int frame = 2 * pane_->frameWidth() + 2 * int(pane_->document()->documentMargin()) + 4;
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pane_);
        const int across = std::min(widest + frame + bar, room.width() * 9 / 10 - side - 60);
        const int textWidth = std::max(1, across - frame - bar);
        qint64 shown = 0;
        for (const QString &l : lines)
            shown += std::max<qint64>(1, (m.horizontalAdvance(l) + textWidth - 1) / textWidth);
        const QMargins margins = root->contentsMargins();
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int around = margins.top() + margins.bottom() + root->spacing() + ok->sizeHint().height() + titleBar
                           + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int most = std::max(m.lineSpacing() + frame, room.height() - around);
        const int down = int(std::min<qint64>(shown * m.lineSpacing() + frame, most));
        pane_->setMinimumSize(across, std::max(side, down));
        pane_->setMaximumHeight(std::max(side, down));
        pane_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

        for (QPushButton *b : answers)
            b->installEventFilter(this);
        pane_->installEventFilter(this);
        ok->setFocus(Qt::OtherFocusReason);
    }

    // Esc: No for a question (the box's own reject, for OK).
    void reject() override
    {
        if (!letters_.isEmpty())
            done(QMessageBox::No);
        else
            QDialog::reject();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || (watched != pane_ && !qobject_cast<QPushButton *>(watched)))
            return QDialog::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (!(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            if (QPushButton *answer = letters_.value(key->key())) {
                answer->click();
                return true;
            }
        QScrollBar *bar = pane_->verticalScrollBar();
        switch (key->key()) {
        case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
        case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
        case Qt::Key_End:
            if (!ctrl)
                return false;
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return true;
        case Qt::Key_Home:
            if (!ctrl)
                return false;
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        default: return QDialog::eventFilter(watched, event);
        }
    }

private:
    QPlainTextEdit *pane_ = nullptr;
    QHash<int, QPushButton *> letters_; // a question's answers by their letters
};

// A message box that a button's letter (Y for Yes, N for No) answers at once. Qt's own box
// animates the button's click for a tenth of a second first, and an Enter typed meanwhile
// pressed the default button: N then Enter answered Yes.
class LetterAnswersBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            const int key = e->key() & ~Qt::KeyboardModifierMask;
            for (QAbstractButton *b : buttons())
                if (key && !b->shortcut().isEmpty() && b->shortcut()[0].key() == key && b->isEnabled()) {
                    b->click();
                    return;
                }
        }
        QMessageBox::keyPressEvent(e);
    }
};

QMessageBox::StandardButton tellBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton byDefault = QMessageBox::NoButton)
{
    const bool question = buttons == (QMessageBox::Yes | QMessageBox::No);
    if ((buttons == QMessageBox::Ok || question)
        && listTooLongForABox(text, QFontMetrics(QApplication::font("QMessageBox")))) {
        LongTextBox box(parent, icon, title, text, question, byDefault == QMessageBox::Yes);
        const int answer = runBox(box);
        return question ? (answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok;
    }
    LetterAnswersBox box(icon, title, text, buttons, parent);
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    return QMessageBox::StandardButton(runBox(box));
}

QString defaultTitle(const QString &title)
{
    if (!title.isEmpty())
        return title;
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("raridi") : name;
}
} // namespace

QString Msg::displayText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void Msg::setParentWindow(QWidget *w)
{
    parentWindow() = w;
}

Msg::Handler Msg::setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

bool Msg::hasHandler()
{
    return bool(handler());
}

namespace {
int g_shown = 0;
int g_told = 0;

// The box of a question that came on its own. The keyboard starts on the text, not on a
// button: what the clerk was typing elsewhere (letters, Enter) answers nothing. Alt+Y and
// Alt+N answer; so do Enter and Space on a button the clerk moved to with Tab, and a click.
// A text taller than the screen holds scrolls in its pane (Down and Up, PgDn and PgUp,
// Ctrl+End and Ctrl+Home while the keyboard is on the text), Yes and No always in view below.
class UnaskedQuestionBox : public QDialog
{
public:
    UnaskedQuestionBox(QWidget *parent, const QString &title, const QString &text) : QDialog(parent)
    {
        setObjectName(QStringLiteral("MsgUnaskedQuestion"));
        setWindowTitle(title);
        setModal(true);
        auto *icon = new QLabel(this);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(side, side));
        icon->setAlignment(Qt::AlignTop);
        text_ = new QLabel(text, this);
        text_->setObjectName(QStringLiteral("Text"));
        text_->setWordWrap(true);
        text_->setFocusPolicy(Qt::StrongFocus); // where the keyboard waits
        text_->setMinimumWidth(420);
        auto *how = new QLabel(QStringLiteral("Answer with Alt+Y (Yes) or Alt+N (No), or Tab to a button and press Enter."),
                               this);
        how->setObjectName(QStringLiteral("How"));
        how->setWordWrap(true);
        yes_ = new QPushButton(QStringLiteral("&Yes"), this);
        yes_->setObjectName(QStringLiteral("Yes"));
        no_ = new QPushButton(QStringLiteral("&No"), this);
        no_->setObjectName(QStringLiteral("No"));
        for (QPushButton *b : {yes_, no_}) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
        connect(yes_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
        connect(no_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

        // The text in a pane of its own, as tall as its lines up to what the screen holds
        // once the box's frame, the line of how to answer and the buttons are counted.
        pane_ = new QScrollArea(this);
        pane_->setObjectName(QStringLiteral("Pane"));
        pane_->setFrameShape(QFrame::NoFrame);
        pane_->setFocusPolicy(Qt::NoFocus); // the keyboard waits on the text
        pane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane_->setWidgetResizable(true);
        pane_->setWidget(text_);
        pane_->viewport()->setAutoFillBackground(false);
        text_->setAutoFillBackground(false);

        auto *top = new QHBoxLayout;
        top->addWidget(icon);
        top->addWidget(pane_, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(yes_);
        buttons->addWidget(no_);
        auto *root = new QVBoxLayout(this);
        root->addLayout(top);
        root->addWidget(how);
        root->addLayout(buttons);
        setTabOrder(text_, yes_);
        setTabOrder(yes_, no_);

        const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pane_);
        const int across = std::clamp(text_->sizeHint().width(), 420, std::max(420, room.width() * 9 / 10 - side - 60));
        const int tall = text_->heightForWidth(across);
        const QMargins margins = root->contentsMargins();
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int around = margins.top() + margins.bottom() + 2 * root->spacing() + yes_->sizeHint().height()
                           + how->heightForWidth(across + side) + titleBar
                           + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int most = std::max(side, room.height() - around);
        const int down = std::clamp(tall, side, most);
        pane_->setVerticalScrollBarPolicy(tall > most ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        pane_->setMinimumSize(across + (tall > most ? bar : 0), down);
        pane_->setMaximumHeight(down);
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        text_->setFocus(Qt::OtherFocusReason);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        const int key = e->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
            if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b == yes_ || b == no_)
                b->click();
        }
        if (focusWidget() == text_) {
            QScrollBar *bar = pane_->verticalScrollBar();
            const bool ctrl = e->modifiers() & Qt::ControlModifier;
            switch (key) {
            case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
            case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
            case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
            case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
            case Qt::Key_End: if (ctrl) bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
            case Qt::Key_Home: if (ctrl) bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
            default: break;
            }
        }
        // Nothing else answers: not Esc, not a letter (the Alt+letters are shortcuts of
        // the buttons and never come here).
        e->accept();
    }

private:
    QLabel *text_ = nullptr;
    QScrollArea *pane_ = nullptr;
    QPushButton *yes_ = nullptr;
    QPushButton *no_ = nullptr;
};
} // namespace

int msgBoxesShown() { return g_shown; }
int msgToldBoxesShown() { return g_told; }

MsgAnswer Msg::show(const MsgRequest &req)
{
    // Asked from a tool's own thread (its work runs there while the progress window
    // stands): the box is the program's window thread's, which waits for the answer.
    if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
        MsgAnswer a;
        QMetaObject::invokeMethod(app, [&a, &req] { a = show(req); }, Qt::BlockingQueuedConnection);
        return a;
    }
    ++g_shown;
    if (req.kind == MsgKind::Information || req.kind == MsgKind::Warning || req.kind == MsgKind::Error)
        ++g_told;
    if (handler())
        return handler()(req);
    return showBox(req);
}

MsgAnswer Msg::showBox(const MsgRequest &req)
{
    QWidget *parent = boxParent();
    const QString text = displayText(req.text);
    MsgAnswer a;
    switch (req.kind) {
    case MsgKind::Information:
        tellBox(QMessageBox::Information, parent, req.title, text);
        break;
    case MsgKind::Warning:
        tellBox(QMessageBox::Warning, parent, req.title, text);
        break;
    case MsgKind::Error:
        tellBox(QMessageBox::Critical, parent, req.title, text);
        break;
    case MsgKind::Question:
        if (req.unasked) {
            UnaskedQuestionBox box(parent, req.title, text);
            a.yes = runBox(box) == QDialog::Accepted;
            break;
        }
        a.yes = tellBox(QMessageBox::Question, parent, req.title, text, QMessageBox::Yes | QMessageBox::No,
                        req.defaultYes ? QMessageBox::Yes : QMessageBox::No)
                == QMessageBox::Yes;
        break;
    case MsgKind::Input: {
        QInputDialog box(parent);
        box.setWindowTitle(req.title);
        box.setLabelText(text);
        box.setTextValue(req.defaultText);
        a.text = runBox(box) == QDialog::Accepted ? box.textValue() : QString();
        break;
    }
    }
    return a;
}

void Msg::information(const QString &text, const QString &title)
{
    show({MsgKind::Information, text, defaultTitle(title), true, {}});
}

void Msg::warning(const QString &text, const QString &title)
{
    show({MsgKind::Warning, text, defaultTitle(title), true, {}});
}

void Msg::error(const QString &text, const QString &title)
{
    show({MsgKind::Error, text, defaultTitle(title), true, {}});
}

bool Msg::question(const QString &text, const QString &title, bool defaultYes)
{
    return show({MsgKind::Question, text, defaultTitle(title), defaultYes, {}}).yes;
}

bool Msg::unaskedQuestion(const QString &text, const QString &title)
{
    MsgRequest req{MsgKind::Question, text, defaultTitle(title), false, {}};
    req.unasked = true;
    return show(req).yes;
}

QString Msg::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    return show({MsgKind::Input, prompt, defaultTitle(title), true, defaultText}).text;
}

QString headedReason(const QString &heading, const QString &reason)
{
    QString why = reason.trimmed();
    if (why.isEmpty())
        return heading;
    // (The program's own name stays as it is written.)
    if (why.at(0).isLower() && !why.startsWith(QLatin1String("raridi")))
        why[0] = why.at(0).toUpper();
    if (why.back().isLetterOrNumber() || why.back() == QLatin1Char(')') || why.back() == QLatin1Char('"'))
        why += QLatin1Char('.');
    return heading + QLatin1Char('\r') + why;
}

QStringList firstNamed(const QStringList &lines, qsizetype atMost)
{
    if (lines.size() <= atMost)
        return lines;
    QStringList named = lines.mid(0, atMost);
    named << QStringLiteral("and %1 more").arg(lines.size() - atMost);
    return named;
}

} // namespace raridi::ui
