#pragma once

namespace kovra::billing {
// Registers the billing screens with the screen registry.
void registerScreens();
}  // namespace kovra::billing
