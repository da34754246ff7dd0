#pragma once
// The transport screens in the screen registry, their quick-add kinds, and the uses of
// stop and bus numbers that keep those rows from being deleted.

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::transport {
void registerTransportScreens(ui::ScreenRegistry &registry);
// The uses of stops, buses and pupils that the transport tables make (called by
// registerTransportScreens; a test of another area that deletes those rows calls it).
void registerTransportReferences();
}
