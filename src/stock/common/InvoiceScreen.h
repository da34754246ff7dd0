#pragma once
// InvoiceScreen: what the purchase and the sale invoice screens are alike. Both hold
// the serial (Text1) with its date (MaskEdBox1) and the party's code (Text14), an item
// row ending in QTY Text2, RATE Text5, TAX% Text6, DISC% Text7, AMOUNT Text8 and Ok
// Command1, the line grid MSHFlexGrid1 with its count Label10 and the hidden line
// position Text23, the totals area Text9 .. Text20, Remarks Text24, Accept / Modify
// Command2, Print Preview Command7, Delete Command3, Reject Command4 and the invoice
// list MSHFlexGrid3 in Frame10 (search Label2). A line is stored at its Ok and taken
// back with Enter or a double-click; Accept confirms the invoice.
//
// The screen itself says what is its own through the hooks: how an invoice is shown,
// the boxes of its item row, the operations of its invoice kind (their outcomes alike:
// Done, Refused with the box to go to, Changed elsewhere, Failed) and what follows a
// save. The mode (a new invoice or a stored one shown) is kept here and draws the
// Accept button's caption; `stored_` says whether the invoice has rows in the file,
// which the first stored line makes so before Accept.

#include "masters/MasterWindowParts.h"
#include "stock/common/StockScreenParts.h"
#include "stock/purchase/InvoiceCore.h"
#include "ui/EntryMode.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"
#include "ui/SaveStep.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include <functional>
#include <optional>

class QCloseEvent;

namespace raridi::stock {

class InvoiceScreen : public QWidget {
public:
    // The mode 1 opening: the given serial shown.
    void showSerial(const QString &serial);

protected:
    // `table` names the serial's table ("Purchase", "Sale"), which also names the
    // failures ("Purchase Not Saved: ", "Sale Not Deleted: ").
    InvoiceScreen(const QString &table, const QString &menuKey, QWidget *parent);

    // The screen's own parts.
    virtual void showInvoice() = 0;   // the invoice of the serial box shown afresh
    virtual void deleteInvoice() = 0; // after Delete's right and question

    // The serial reserved for this desktop is kept in `heldBox` (set by the screen).
    void releaseSerial();
    void serialChanged();
    void rejectClicked();
    void deleteClicked();
    void closeEvent(QCloseEvent *event) override;

    // A new invoice (Reject's and Accept's next): today's date, the next free serial
    // held; `alwaysShow`: shown again even when the serial box already holds it.
    void offerNewInvoice(QWidget *partyBox, bool alwaysShow);

    // The stored lines shown in the grid through `setRow`, the next position, and what
    // was loaded (the line count and total the saves compare with the file).
    template <class Invoice, class SetRow>
    void showLoadedLines(const Invoice &inv, SetRow setRow)
    {
        {
            const QSignalBlocker quiet(grid_);
            for (const auto &l : inv.lines)
                setRow(l.position, l);
        }
        text23_->setText(QString::number(grid_->Rows()));
        stored_ = inv.stored;
        loadedStamp_ = inv.stored ? std::optional<qint64>(inv.header.stamp) : std::nullopt;
        loadedItems_ = int(inv.lines.size());
        loadedTotal_ = Money();
        for (const auto &l : inv.lines)
            loadedTotal_ += l.amount;
    }

    // The header's date, count, totals and remarks, and the mode by whether it is stored.
    template <class Header>
    void showStoredHeader(const Header &h, const QString &percentShown)
    {
        if (!h.date.isNull())
            date_->setText(h.date.toString());
        label10_->setText(QString::number(h.items));
        totals_.show(h, true, percentShown);
        text24_->setText(h.remarks);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    }
    void showNewHeader();

    // The right of a line operation (Entry for `by` New, else Modify).
    bool mayWrite(ui::EntryMode by);

    // The operation whose failure is told: a save (a line's or the invoice's) or the delete.
    enum class Step { Save, Delete };
    // The words a failure of the step begins with ("Sale Not Deleted: ").
    QString failureWords(Step step) const;
    // The serial of the data connection's news of lost commits, and whether a commit lost
    // since that serial was left not known.
    static quint64 lostCommitSerial();
    static bool leftInDoubtSince(quint64 serial);

    // What stops an operation by its outcome: a refusal with the focus on its box, a
    // change elsewhere (the invoice shown again), a failure after the step's words.
    // A line's Ok or take-back, which commits outside the save step, passes `lostBefore`
    // (db::lostCommitNews().serial before it ran): a commit of its own whose answer was
    // lost and could not be looked up is told in the layer's words alone, which say that
    // it is not known whether it was stored, never after "... Not Saved: ".
    // A line's step passes the watch it ran under (ui::ReadWatch): a failure that met the
    // data file unreadable is told as such after the step's words, not the engine's.
    template <class Outcome, class Focus>
    std::optional<masters::parts::SaveStop> stopOf(const Outcome &out, Focus focus, Step step = Step::Save,
                                                   std::optional<quint64> lostBefore = std::nullopt,
                                                   const ui::ReadWatch *watch = nullptr)
    {
        using Stop = masters::parts::SaveStop;
        if (out.status == Outcome::Done)
            return std::nullopt;
        if (out.status == Outcome::Refused)
            return Stop{out.refusal.message, Stop::Icon::Information, [focus, f = out.refusal.focus] { focus(f); }};
        if (out.status == Outcome::Changed)
            return Stop{out.error, Stop::Icon::Information, [this] { showInvoice(); }};
        if (lostBefore && leftInDoubtSince(*lostBefore))
            return Stop{out.error, Stop::Icon::Warning, {}};
        if (watch)
            if (const QString why = watch->notRead(); !why.isEmpty())
                return Stop{ui::saveNotReadText(failureWords(step), why), Stop::Icon::Warning, {}};
        return Stop{failureWords(step) + out.error, Stop::Icon::Error, {}};
    }
    template <class Outcome, class Focus>
    bool wentThrough(const Outcome &out, Focus focus, Step step = Step::Save,
                     std::optional<quint64> lostBefore = std::nullopt, const ui::ReadWatch *watch = nullptr)
    {
        if (const auto stop = stopOf(out, focus, step, lostBefore, watch)) {
            say(*stop);
            return false;
        }
        return true;
    }
    static void say(const masters::parts::SaveStop &stop);

    // Ok: the line's checks (a refusal with the focus on its box), the right, the line
    // stored and drawn in its row, the item row cleared and the focus back in it.
    template <class Refusal, class Op, class Focus, class SetRow, class After>
    void addLine(const std::optional<Refusal> &refusal, Focus focus, ui::EntryMode rightBy, Op op, SetRow setRow,
                 After after, const std::function<void()> &clearItemRow, QWidget *itemBox)
    {
        // A new invoice whose serial could not be read takes it first (ui::takeNumberAtAccept).
        if (!ui::numberTakenOrNone(text1_))
            return;
        if (refusal) {
            ui::Msg::information(refusal->message);
            focus(refusal->focus);
            return;
        }
        if (!mayWrite(rightBy))
            return;
        const quint64 lostBefore = lostCommitSerial();
        const ui::ReadWatch watch;
        const auto out = op();
        if (!wentThrough(out, focus, Step::Save, lostBefore, &watch))
            return;
        {
            const QSignalBlocker quiet(grid_);
            setRow(out.line.position, out.line);
        }
        after(out);
        clearItemRow();
        text23_->setText(QString::number(grid_->Rows()));
        itemBox->setFocus(Qt::OtherFocusReason);
    }

    // Enter or a double-click on a line: the right, the line taken back from the file,
    // its figures put into the item row by `fill`, its row emptied up to `cols`, the
    // focus on the rate.
    template <class Op, class Focus, class Fill, class After>
    void takeBackLine(int pnoCol, int cols, ui::EntryMode rightBy, Op op, Focus focus, Fill fill, After after)
    {
        const int r = grid_->Row();
        if (!isTakeBackRow(grid_, r, pnoCol))
            return;
        if (!mayWrite(rightBy))
            return;
        const quint64 lostBefore = lostCommitSerial();
        const ui::ReadWatch watch;
        const auto out = op(r);
        if (!wentThrough(out, focus, Step::Save, lostBefore, &watch))
            return;
        fill(out.line);
        text23_->setText(QString::number(r));
        {
            const QSignalBlocker quiet(grid_);
            for (int c = 0; c < cols; ++c)
                grid_->setTextMatrix(r, c, QString());
        }
        after(out);
        text5_->setFocus(Qt::OtherFocusReason);
    }

    // Accept: the charge boxes read (`chargesRefused` gives the box that does not read
    // and why), the invoice's checks, then the save step by the mode; a new invoice goes
    // on to `afterNew`, a stored one is shown again.
    template <class Refusal, class Outcome, class Focus>
    void acceptInvoice(const std::function<QLineEdit *(QString *)> &chargesRefused,
                       const std::function<std::optional<Refusal>()> &check, Focus focus,
                       const std::function<Outcome()> &save, const QString &question,
                       const std::function<void()> &afterNew)
    {
        namespace parts = masters::parts;
        const bool isNew = mode_ == ui::EntryMode::New;
        parts::runEntrySave({
            .menuKey = menuKey_,
            .mode = mode_,
            .check = [&]() -> std::optional<parts::SaveStop> {
                QString why;
                if (QLineEdit *refused = chargesRefused(&why))
                    return parts::SaveStop{why, parts::SaveStop::Icon::Information,
                                           [refused] { refused->setFocus(Qt::OtherFocusReason); }};
                if (const std::optional<Refusal> r = check())
                    return parts::SaveStop{r->message, parts::SaveStop::Icon::Information,
                                           [focus, f = r->focus] { focus(f); }};
                return std::nullopt;
            },
            .save = [&] { return stopOf(save(), focus); },
            .saved = [&] {
                if (isNew) {
                    afterNew();
                } else {
                    showInvoice();
                    text1_->setFocus(Qt::OtherFocusReason);
                }
            },
            .notSaved = failureWords(Step::Save),
            .question = question,
            .entry = [this] { return entryWords(); },
            .storedBefore = [this] { return storedWords(); },
        });
    }

    // The invoice as words about a save name it ("Sale 25 (ASHA VERMA)"), and what the
    // data file holds of it before Accept: the invoice, each line stored at its Ok.
    QString entryWords() const;
    QString storedWords() const;

    // The invoice list filled and shown over the screen.
    void showInvoiceList(const ListColumns &cols, const std::vector<QStringList> &cells);

    // Esc in the serial box (to the first line, else to `itemBox`) and the keys of the
    // invoice list. True when the event was used.
    bool routeInvoiceKeys(QObject *watched, QEvent *event, QWidget *itemBox);

    const QString table_;
    const QString menuKey_;

    QLineEdit *text1_ = nullptr, *text14_ = nullptr, *text23_ = nullptr, *text24_ = nullptr, *heldBox_ = nullptr;
    QLineEdit *partyBox_ = nullptr; // the party's name (set by the screen)
    ui::MaskedDateEdit *date_ = nullptr;
    QLineEdit *text2_ = nullptr, *text5_ = nullptr, *text6_ = nullptr, *text7_ = nullptr, *text8_ = nullptr;
    QLineEdit *text9_ = nullptr, *text10_ = nullptr, *text11_ = nullptr, *text12_ = nullptr, *text13_ = nullptr,
              *text15_ = nullptr, *text16_ = nullptr, *text17_ = nullptr, *text18_ = nullptr, *text19_ = nullptr,
              *text20_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr,
                *command7_ = nullptr;
    QLabel *label10_ = nullptr, *label2_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::FlexGrid *list_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    int loadedItems_ = 0;
    Money loadedTotal_;
    // The stamp of the stored invoice as loaded, or as this screen's last step left it.
    std::optional<qint64> loadedStamp_;
    bool stored_ = false;
    InvoiceTotalsArea totals_;
};

} // namespace raridi::stock
