#include "LedgerCodeRewrite.h"

#include "Database.h"

namespace kovra {

const std::array<CodeColumn, 18> CodeBearingColumns{{
    {"Trn_Mst", "Trn_CCode"},
    {"Trn_Mst", "Trn_DCode"},
    {"Emp_Mst", "Emp_AccCode"},
    {"Qtn_Trn", "Qt_AccCode"},
    {"CeBp_Trn", "Cp_CCode"},
    {"CeBp_Trn", "Cp_DCode"},
    {"RecPay_Trn", "Rp_CCode"},
    {"RecPay_Trn", "Rp_DCode"},
    {"BankRecPay_Trn", "Bp_CCode"},
    {"BankRecPay_Trn", "Bp_DCode"},
    {"Jrnl_Trn", "Jt_CCode"},
    {"Jrnl_Trn", "Jt_DCode"},
    {"Jrnl_Sub", "Js_CCode"},
    {"Jrnl_Sub", "Js_DCode"},
    {"Gbl_Trn", "Gt_CCode"},
    {"Gbl_Trn", "Gt_DCode"},
    {"Gbl_Sub", "Gs_CCode"},
    {"Gbl_Sub", "Gs_DCode"},
}};

void RewriteLedgerCode(Connection& c, const QString& oldCode, const QString& newCode)
{
    WriteTransaction tx(c);
    for (const CodeColumn& col : CodeBearingColumns) {
        const QString column = QString::fromLatin1(col.column);
        c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QString::fromLatin1(col.table), column),
               {newCode.trimmed(), oldCode.trimmed()});
    }
    tx.commit();
}

}  // namespace kovra
