/*
 * Refills a combo box with the codes the synced company list returns.
 */
#include "CompanyListBox.h"

#include <QComboBox>

namespace kovra {

void SyncCompanyList(QComboBox* combo)
{
    const QStringList codes = SyncCompanyList();
    combo->clear();
    combo->addItems(codes);
}

}  // namespace kovra
