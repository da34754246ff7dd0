// The registers' tests: a widget application on the offscreen platform.
#include "support/Widgets.h"

int main(int argc, char **argv)
{
    return raridi::test::runQtTests(argc, argv);
}
