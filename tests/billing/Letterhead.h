#pragma once
// The company whose letterhead the billing print-out tests print.

#include "LoginState.h"

namespace kovra::test {

inline void useTestLetterhead()
{
    CmpName = QStringLiteral("KOVRA TRADERS & SONS");
    CmpAdd1 = QStringLiteral("MARKET ROAD");
    CmpAdd2 = QStringLiteral("THRISSUR");
    CmpAdd3 = QStringLiteral("KERALA 680001");
    CmpPh1 = QStringLiteral("0487 2345678");
    CmpTinNo = QStringLiteral("32071234567");
    CmpCstNo = QStringLiteral(" CST 998 ");
}

}  // namespace kovra::test
