#pragma once
// The one place the books register their screens and printed layouts.

namespace kovra::books {

void registerScreens();

}  // namespace kovra::books
