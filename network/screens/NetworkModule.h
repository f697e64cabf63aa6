#pragma once

namespace kovra::network {

// Registers the member, plan and plan-type screens with the screen registry.
void registerScreens();

}  // namespace kovra::network
