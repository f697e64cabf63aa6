#pragma once
// The service desk: service calls (job cards) in "ServiceCall", the job card
// printed after each save ("Service.txt"), and the registers of pending and
// finished calls ("Pentind.txt"). A call is pending while its status is "N"
// and finished when it is "Y".

#include "Decimal.h"
#include "ListQuery.h"

#include <QDate>
#include <QString>

namespace kovra {
class Connection;
}

namespace kovra::office {

struct ServiceCall {
    qint64 Sc_Refno = 0;
    QString Sc_No;
    QDate Sc_CallDate;
    QString Sc_Section, Sc_Name, Sc_Add1, Sc_Add2, Sc_Add3, Sc_phone, Sc_Mob, Sc_Amc, Sc_Complent, Sc_Item,
        Sc_Narration, Sc_Engeneerid, Sc_EngeneerName;
    Decimal Sc_SerExpence, Sc_SerCharge;
    QDate Sc_FinshDate, Sc_SaleDate;
    QString Sc_Status;
};

// The job card number proposed for a new call: one more than the largest
// stored number that is a whole number (numbers like "12A" are passed over), 1 for the first.
qint64 ProposedJobCardNo(Connection& c);

// Whether another call than `refNo` (0: a new call) has the job card number
// `number`, compared as numbers ("07" is 7; blanks around it aside): one
// number names one call. The call `refNo` is never refused the number it is
// stored under (KeyHeldByAnother), even one a company held twice.
bool JobCardNoTaken(Connection& c, const QString& number, qint64 refNo);
extern const QString JobCardNoTakenText;

// The most digits a job card number has, leading zeros aside: the numbers
// are compared and proposed as whole numbers of this size.
constexpr int JobCardNoDigits = 18;
// A number of digits alone, longer than that.
bool JobCardNoTooLong(const QString& number);
extern const QString JobCardNoTooLongText;
// Nothing but zeros, or nothing at all: no number given.
bool JobCardNoBlank(const QString& number);
// What a save says of the job card number `number`, or nothing when it may
// be saved: a number too long (JobCardNoTooLongText); for a new call, one
// not written in the digits 0 to 9 alone (JobCardNoInvalidText): letters,
// or other digits ("१२"), which read as no number at all.
QString JobCardNoRefusal(const QString& number, bool adding);
extern const QString JobCardNoInvalidText;
// What a save says of a negative service expense or charge.
extern const QString ServiceAmountRefusedText;

// Adds the call (its Sc_Refno drawn inside the transaction and written back)
// or rewrites the row call.Sc_Refno; false when that row is gone (nothing
// written). A number another call has is refused (DbError with
// JobCardNoTakenText), and so is one JobCardNoRefusal refuses, in its words,
// one that is no number (JobCardNoBlank: JobCardNoInvalidText) unless it is
// drawn here, and a negative expense or charge (ServiceAmountRefusedText), nothing written. With `drawJobCardNo` a new call's Sc_No is drawn again inside
// the transaction, under the lock its Sc_Refno is drawn under, and written
// back: a proposal shown on two workstations is saved once. Throws DbError.
bool SaveServiceCall(Connection& c, ServiceCall& call, bool adding, bool drawJobCardNo = false);

// Deletes the call; false when there was none. Throws DbError.
bool DeleteServiceCall(Connection& c, qint64 refNo);

// The call `refNo`; false when there is none.
bool GetServiceCall(Connection& c, qint64 refNo, ServiceCall& out);

// The call list by number (byNumber) or by name: number, name, address, Sc_Refno.
ListQuery ServiceCallListQuery(Connection& c, bool byNumber, const QString& typed);
// The item list of the complaint box: item names from the item master.
ListQuery ServiceItemListQuery(Connection& c, const QString& typed);

// The job card's texts as the screen's boxes hold them.
struct JobCard {
    QString callNo, callDate, name, add1, add2, phone, item, saleDate, complaint, narration;
};

// Writes "Service.txt" in the reports folder for the company now open and
// returns its path. Throws PrintFileError.
QString WriteJobCard(const JobCard& card);

// The pending register (status "N", by finish date then number) into
// "Pentind.txt"; returns its path. Throws DbError or PrintFileError.
QString WritePendingRegister(Connection& c);

// The register of calls finished ("Y") with a finish date from `from` to
// `to`, both included, with expense and charge totals, into "Pentind.txt";
// returns its path. Throws DbError or PrintFileError.
QString WriteServiceRegister(Connection& c, const QDate& from, const QDate& to);

}  // namespace kovra::office
