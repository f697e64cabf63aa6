#include "BooksModule.h"

#include "BookLayouts.h"

namespace kovra::books {

void registerScreens()
{
    registerLayouts();
}

}  // namespace kovra::books
