/*
 * Hands the command line to runQtTests and exits with its result.
 */
#include "support/Widgets.h"

int main(int argc, char **argv)
{
    return raridi::test::runQtTests(argc, argv);
}
