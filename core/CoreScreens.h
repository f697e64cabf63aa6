#pragma once
// The screens core itself offers by name.

namespace kovra {
// "FrmLogin".
void registerCoreScreens();
}  // namespace kovra
