#pragma once
// Quotation work: a job at an agreed price for a party with a ledger head,
// one "Qtn_Trn" row each, posted as payable (debit the wages ledger, credit
// the party; kinds "Q" and "QTPB", numbered by the entry's reference number).

#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>

namespace kovra {

class QtnTrn {
public:
    int QtRefNo = 0, QtSite = 0, QtBranch = 0;
    QDate QtDate;
    Decimal QtAmt;
    QString QtNo, QtAccCode, QtAccName, QtTypeOfWork, QtNarr;

    // Inserts the entry under the next reference number (drawn under the
    // transaction's lock: run it inside a WriteTransaction), or rewrites the
    // entry QtRefNo. Qt_No is always the reference number as text.
    void SaveQtn_Trn(bool addNew);
    // Loads the entry QtRefNo (all but QtAccName); false when it is not on file.
    bool GetQtn_Trn();
    static constexpr const char* DeleteQuestion = "Delete the  Quotation  Entry (Y/N)";
    // Asks DeleteQuestion; on Yes removes the entry as RemoveQtn does. True
    // when deleted.
    bool DeleteQtn(int trnNo, const OpenedDocument& opened = {});
    // Removes the entry and its posting in one transaction, held to `opened`
    // (an entry changed or deleted elsewhere since is refused with DbError).
    static void RemoveQtn(int trnNo, const OpenedDocument& opened = {});

    // The whole save in one transaction: a modified entry, held to `opened`,
    // loses its posting, the entry is written (a new one gets its number)
    // and, when the amount is not 0, posted with the narration "Qtn No -
    // <number> - dd-MM/yyyy" of the number saved. DbError passes on with
    // nothing written, a refusal of an entry changed or deleted elsewhere too.
    void SaveAndPost(bool addNew, const OpenedDocument& opened = {});

    // The entry with its posting, as a screen opens it.
    static DocumentKind document();

    // The largest reference number plus one (1 on an empty table): a preview.
    static int NextQtnNo();
};

}  // namespace kovra
