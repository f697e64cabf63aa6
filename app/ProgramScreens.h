#pragma once
// Every subsystem's screens, reports and layouts registered by name, as the
// program offers them; the program's start and the tests that open every
// screen call the same list.

namespace kovra {

void registerProgramScreens();

}  // namespace kovra
