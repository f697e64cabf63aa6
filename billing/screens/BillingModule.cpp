#include "BillingModule.h"

#include "ScreenRegistry.h"

namespace kovra::billing {

void registerScreens()
{
    // The sales, purchase and damage screens register here as they are built.
}

}  // namespace kovra::billing
