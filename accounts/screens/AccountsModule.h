#pragma once

namespace kovra::accounts {
// Registers the accounts screens with the screen registry.
void registerScreens();
}  // namespace kovra::accounts
