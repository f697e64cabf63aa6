#include "AdminModule.h"

#include "FrmMerge.h"
#include "FrmNewCompany.h"
#include "FrmSplit.h"
#include "ScreenRegistry.h"

namespace kovra::admin {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmNewCompany"), [] { return new FrmNewCompany; });
    ScreenRegistry::add(QStringLiteral("FrmSplit"), [] { return new FrmSplit; });
    ScreenRegistry::add(QStringLiteral("FrmMerge"), [] { return new FrmMerge; });
}

}  // namespace kovra::admin
