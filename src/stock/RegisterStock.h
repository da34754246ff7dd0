#pragma once
// Binds the stock screens: "Product" (Stock > Master Creation - Stock) to the product
// master, "Opening Stock" and "Books Stock" to the opening stock screen (under the rights
// of the item used), the toolbar's stock button ("ChooseStockReport") to the stock
// chooser, and the stock list window. Registers the quick-add kind "product" (the
// product master over any product box; it hands back the name saved last) and the
// delete checks of products.

#include "ui/ScreenWidgetsFwd.h"

namespace raridi::stock {
void registerStockScreens(ui::ScreenRegistry &registry);
}
