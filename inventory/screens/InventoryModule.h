#pragma once
// The inventory windows, registered by name for the menus.

namespace kovra::inventory {

void registerScreens();

}  // namespace kovra::inventory
