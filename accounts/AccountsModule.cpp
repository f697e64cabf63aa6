#include "AccountsModule.h"

#include "ScreenRegistry.h"

namespace kovra::accounts {

void registerScreens()
{
}

}  // namespace kovra::accounts
