#include "support/Widgets.h"

#include <QByteArray>

int main(int argc, char **argv)
{
    // The SQLite and PostgreSQL runs go side by side: each keeps its own desktop
    // settings (remembered logins and the like).
    const QByteArray settings = qgetenv("RARIDI_SETTINGS_DIR");
    if (!settings.isEmpty())
        qputenv("RARIDI_SETTINGS_DIR", settings + "_" + qgetenv("RARIDI_TEST_BACKEND"));
    return raridi::test::runQtTests(argc, argv);
}
