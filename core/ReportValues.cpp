/*
 * Builds the named values that every book output hands its layout, from the company's login-state
 * fields and today's date.
 */
#include "ReportValues.h"
#include "LoginState.h"
#include "Seams.h"

namespace kovra::report {

ReportValues bookValues(const QString& caption)
{
    ReportValues v;
    v.insert(QStringLiteral("CompanyName"), CmpName);
    v.insert(QStringLiteral("RepHead"), caption.trimmed());
    v.insert(QStringLiteral("CompanyAdd1"), CmpAdd1);
    // Only "Y" counts after trimming; "y" or "Yes" leaves the date out.
    if (SetPrintDate.trimmed() == u"Y")
        v.insert(QStringLiteral("Print date"), seams::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    return v;
}

}  // namespace kovra::report
