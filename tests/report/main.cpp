// The report engine's tests: painting and the preview need an application object.
#include "support/Widgets.h"

int main(int argc, char **argv) { return raridi::test::runQtTests(argc, argv); }
