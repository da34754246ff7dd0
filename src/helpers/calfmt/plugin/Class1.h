#pragma once
// The plug-in calfmt: class Class1, the input and formatting helpers of the entry
// screens (see Class1Interface.h). It keeps no state between calls but the program's
// services handed to it at load.

#include "helpers/calfmt/Class1Interface.h"

#include <QObject>

namespace raridi::calfmt {

class Class1 : public QObject, public Class1Interface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RARIDI_CALFMT_CLASS1_IID)
    Q_INTERFACES(raridi::calfmt::Class1Interface)

public:
    explicit Class1(QObject *parent = nullptr) : QObject(parent) {}

    void TextSelect(QWidget *target) override;
    QString DateFormat(QWidget *target) override;
    QVariant CREV(const QVariant &target) override;
    QString RupeesInWords(double &c) override;
    QString conv(int f) override;
    int DateCheck(QWidget *target, const QVariantMap *Mytable1000) override;
    int DateCheckExtra(QWidget *target, const QVariantMap *Mytable1000) override;
    void ExportToExcel(GridSnapshot &tar) override;
    bool IsMaskDateBlank(QWidget *target) override;
    bool IsMaskDateBlankExp(QWidget *target) override;
    int FindAccountP(QVariant &Pno, const RowCounter &Db, const QString &FILE) override;
    void KeyF(int &k) override;
    void KeyB(int &k) override;
    bool NumericCheck(QWidget *target, double Num1, double Num2) override;
    void DateClear(QWidget *target) override;
    QVariant ComboSelect(QWidget *target) override;

    void setHost(const HostServices &host) override { host_ = host; }

private:
    QString wholeRupeesInWords(const QString &digits);
    int checkFinancialYear(QWidget *target, const QVariantMap *row, int marginDays, const QString &line2);
    void message(const QString &text);

    HostServices host_;
};

} // namespace raridi::calfmt
