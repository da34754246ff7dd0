// The grid window tests: the built plug-in VQCOMMDLL is loaded from the build's plugins
// folder, as the program loads it from its own.
#include "GridwinTest.h"
#include "support/Widgets.h"

int main(int argc, char **argv)
{
    return raridi::test::runQtTests(argc, argv, [] { raridi::test::useBuiltGridwin(); });
}
