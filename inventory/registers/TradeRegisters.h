#pragma once
// The trade registers: fixed-width text reports of the sales, purchase and
// damage bills of a period, written into the reports folder for the report
// viewer. Each register reads its bills with one grouped query (or a few),
// never one query per item or bill. A failed query raises DbError and a
// failed write PrintFileError; either way the earlier report file stays as
// it was.

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

// The bill-wise sales register's choice of bills.
enum class SalesBook {
    All,  // every series, estimates too, grouped by series
    A8,   // "8A": tax invoices (series A) in bill-number order
    B8,   // "8B": retail invoices (series B) in bill-number order
    Vat,  // every bill but estimates, laid out by tax bucket
};

// "ItmSls.txt": one line per sales bill of the period and a totals line.
void WriteSalesRegister(Connection& c, const QDate& from, const QDate& to, SalesBook book);

// "SlsRpt.txt": quantity, average rate and value of every item sold in the period.
void WriteItemSalesRegister(Connection& c, const QDate& from, const QDate& to);

// "PhRpt.txt": the same for purchases; only lines outside book "S" count.
void WriteItemPurchaseRegister(Connection& c, const QDate& from, const QDate& to);

// "PhRpt.txt": purchases of every book, the tax added to the value, listed by
// the item names the purchase lines carry.
void WritePurchaseRealAmounts(Connection& c, const QDate& from, const QDate& to);

// "DmgRpt.txt": the item-wise damage register.
void WriteItemDamageRegister(Connection& c, const QDate& from, const QDate& to);

// "SlsRpt.txt": sales, cost at the item's current purchase rate, and profit per item.
void WriteSalesGrossProfit(Connection& c, const QDate& from, const QDate& to);

// "ItmSls.txt": one line per purchase bill of the period outside book "S".
void WritePurchaseRegister(Connection& c, const QDate& from, const QDate& to);

}  // namespace kovra
