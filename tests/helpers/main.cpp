// The helper plug-ins' tests: the built plug-ins are loaded from the build's plugins
// folder; the report functions are offered to formulas as the program offers them.
#include "HelpersTest.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "support/Widgets.h"

int main(int argc, char **argv)
{
    return raridi::test::runQtTests(argc, argv, [] {
        raridi::test::useBuiltPlugins();
        raridi::CRUFLVQFN::registerReportFunctions();
    });
}
