#pragma once
// The screens core itself offers by name.

namespace kovra {
// "FrmLogin", the rate graph "FrmGraph" and the viewers.
void registerCoreScreens();
// The report viewer "FrmViewReport" and the chart viewer "FrmViewGraph", for
// engine code that shows what it has written.
void registerViewers();
}  // namespace kovra
