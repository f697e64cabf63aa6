#pragma once
// The administration screens, registered by name for the menus and the quick panel.

namespace kovra::admin {

void registerScreens();

}  // namespace kovra::admin
