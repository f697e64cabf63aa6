#pragma once
// The columns the ledger tests fill with a ledger's code (postings, vouchers,
// journals, global and compound entries, employees, quotation work), one
// table's together, to see a move to another group or a merge rewrite them.

#include <array>

namespace kovra::test {

struct FilledColumn {
    const char* table;
    const char* column;
};

inline constexpr std::array<FilledColumn, 18> CodeBearingColumns{{
    {"Trn_Mst", "Trn_CCode"},    {"Trn_Mst", "Trn_DCode"},        {"Emp_Mst", "Emp_AccCode"},
    {"Qtn_Trn", "Qt_AccCode"},   {"CeBp_Trn", "Cp_CCode"},        {"CeBp_Trn", "Cp_DCode"},
    {"RecPay_Trn", "Rp_CCode"},  {"RecPay_Trn", "Rp_DCode"},      {"BankRecPay_Trn", "Bp_CCode"},
    {"BankRecPay_Trn", "Bp_DCode"}, {"Jrnl_Trn", "Jt_CCode"},     {"Jrnl_Trn", "Jt_DCode"},
    {"Jrnl_Sub", "Js_CCode"},    {"Jrnl_Sub", "Js_DCode"},        {"Gbl_Trn", "Gt_CCode"},
    {"Gbl_Trn", "Gt_DCode"},     {"Gbl_Sub", "Gs_CCode"},         {"Gbl_Sub", "Gs_DCode"},
}};

}  // namespace kovra::test
