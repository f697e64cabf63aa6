#pragma once
// A combo box holding the company list.

#include "CompanyList.h"

class QComboBox;

namespace kovra {

// Brings the company list in line (SyncCompanyList()) and fills `combo`
// with every company database's code.
void SyncCompanyList(QComboBox* combo);

}  // namespace kovra
