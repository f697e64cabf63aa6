#pragma once
// The balance of a bill's client as the billing screens show it beside the
// client: openings of branch 1 and the postings dated before `on`, debit
// minus credit, as "749.50 Dr." or "0.00 Cr.". Every site counts, whatever
// site another screen chose.

#include <QDate>
#include <QString>

namespace kovra {

QString clientBalanceText(const QString& acCode, const QDate& on);

}  // namespace kovra
