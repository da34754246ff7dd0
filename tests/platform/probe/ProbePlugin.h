#pragma once
// A plug-in that only says its name: what the plug-in loader's tests load.

#include <QObject>
#include <QString>
#include <QtPlugin>

namespace raridi::test {

class ProbeInterface
{
public:
    virtual ~ProbeInterface() = default;
    virtual QString probeName() const = 0;
};

} // namespace raridi::test

#define RARIDI_TEST_PROBE_IID "org.raridi.test.Probe/1.0"
Q_DECLARE_INTERFACE(raridi::test::ProbeInterface, RARIDI_TEST_PROBE_IID)

namespace raridi::test {

class ProbePlugin : public QObject, public ProbeInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RARIDI_TEST_PROBE_IID)
    Q_INTERFACES(raridi::test::ProbeInterface)

public:
    QString probeName() const override { return QStringLiteral("probe"); }
};

} // namespace raridi::test
