#pragma once
// The two address lists of the address book: "DtrContacts" (the printable
// address block and Id of each contact) and "DtrAddressDetailed" (every
// field of each contact with its label).

#include "Contacts.h"
#include "ReportLayout.h"
#include "ReportRows.h"

namespace kovra::office {

report::Layout contactsLayout();
report::Layout addressDetailedLayout();
void registerLayouts();

// The contacts the filter leaves, in Id order, with AddrFull's carriage
// returns as line breaks. Throws DbError.
report::ReportRows contactReportRows(Connection& c, const ContactFilter& filter);

// Shows the list: "DtrAddressDetailed" when `detailed`, else "DtrContacts".
// Throws DbError or report::ReportError.
void showContactList(Connection& c, const ContactFilter& filter, bool detailed);

}  // namespace kovra::office
