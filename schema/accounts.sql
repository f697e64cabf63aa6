-- Accounts.

-- Postings --------------------------------------------------------------
-- One posting: a debit account, a credit account and an amount (BIGINT
-- ten-thousandths), with the identity of the source document.
CREATE TABLE IF NOT EXISTS Trn_Mst (
    Trn_RefNo INTEGER NOT NULL PRIMARY KEY,
    Trn_Date DATE,
    Trn_DCode VARCHAR(8),
    Trn_CCode VARCHAR(8),
    Trn_Amt BIGINT,
    Trn_BillNo VARCHAR(50),
    Trn_VchNo VARCHAR(50),
    Trn_Type VARCHAR(1),
    Trn_User INTEGER,
    Trn_Fs VARCHAR(4),
    Trn_BrCd VARCHAR(4),
    Trn_Site INTEGER,
    Trn_TrnNo INTEGER,
    Trn_TrnType VARCHAR(4),
    Trn_ChqNo VARCHAR(50),
    Trn_Qty BIGINT
);
CREATE INDEX IF NOT EXISTS Trn_Mst_Source ON Trn_Mst (Trn_TrnType, Trn_TrnNo);
-- By ledger and date; branch, site and amount ride along so that balances
-- are summed from the index alone.
CREATE INDEX IF NOT EXISTS Trn_Mst_Debit ON Trn_Mst (Trn_DCode, Trn_Date, Trn_BrCd, Trn_Site, Trn_Amt);
CREATE INDEX IF NOT EXISTS Trn_Mst_Credit ON Trn_Mst (Trn_CCode, Trn_Date, Trn_BrCd, Trn_Site, Trn_Amt);
CREATE INDEX IF NOT EXISTS Trn_Mst_Date ON Trn_Mst (Trn_Date);
-- Ledger day totals: per ledger, branch, site and posting day, the debits
-- and credits of "Trn_Mst" (BIGINT ten-thousandths) and the number of
-- posting sides. Kept by triggers on "Trn_Mst" (core/LedgerDayTotals), so the
-- balances cost ledgers and days, not postings. A posting without branch or
-- site counts under '' and 0; one without date or ledger code is not counted
-- (no date or code condition can ever choose it).
CREATE TABLE IF NOT EXISTS Trn_DayTot (
    Dt_Code VARCHAR(8) NOT NULL,
    Dt_Date DATE NOT NULL,
    Dt_BrCd VARCHAR(4) NOT NULL,
    Dt_Site INTEGER NOT NULL,
    Dt_Dr BIGINT NOT NULL,
    Dt_Cr BIGINT NOT NULL,
    Dt_Count INTEGER NOT NULL,
    PRIMARY KEY (Dt_Code, Dt_Date, Dt_BrCd, Dt_Site)
);
-- Ledger month totals: the same figures per calendar month (Mt_Date the
-- month's first day), kept by the same triggers, so every ledger's balances
-- over whole months cost ledgers and months. The row's running figures (the
-- month's postings up to each of its days, columns added by
-- core/LedgerDayTotals) serve a period's edges inside a month.
CREATE TABLE IF NOT EXISTS Trn_MonTot (
    Mt_Code VARCHAR(8) NOT NULL,
    Mt_Date DATE NOT NULL,
    Mt_BrCd VARCHAR(4) NOT NULL,
    Mt_Site INTEGER NOT NULL,
    Mt_Dr BIGINT NOT NULL,
    Mt_Cr BIGINT NOT NULL,
    Mt_Count INTEGER NOT NULL,
    PRIMARY KEY (Mt_Code, Mt_Date, Mt_BrCd, Mt_Site)
);
-- The week totals, the date indexes of the day and week totals and the
-- months' running totals in rows a day ("Trn_MtdTot") served the edges
-- before the month rows held their running figures; nothing reads them now.
DROP TABLE IF EXISTS Trn_WkTot;
DROP TABLE IF EXISTS Trn_MtdTot;
DROP INDEX IF EXISTS Trn_DayTot_Date;
DROP INDEX IF EXISTS Trn_DayTot_ByDate;
-- The narration of a posting: exactly one row per Trn_Mst row.
CREATE TABLE IF NOT EXISTS Trn_Sub (
    Trs_RefNo INTEGER NOT NULL PRIMARY KEY,
    Trs_Narr1 VARCHAR(255),
    Trs_Narr2 VARCHAR(255),
    Trs_Narr3 VARCHAR(255),
    Trs_Narr4 VARCHAR(255),
    Trs_ChqNo VARCHAR(50)
);
-- Every posting number ever drawn, with the workstation that drew it.
CREATE TABLE IF NOT EXISTS Trn_Nos (
    Trn_RefNo INTEGER NOT NULL PRIMARY KEY,
    Trn_Host VARCHAR(128)
);
CREATE INDEX IF NOT EXISTS Trn_Nos_Host ON Trn_Nos (Trn_Host, Trn_RefNo);
-- Bank reconciliation marks of postings.
CREATE TABLE IF NOT EXISTS Bank_Rec (
    Bnk_RefNo INTEGER NOT NULL,
    Bnk_Date DATE,
    Bnk_Yn VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS Bank_Rec_RefNo ON Bank_Rec (Bnk_RefNo);
-- Postal and tax details of a party ledger (debtors and creditors).
CREATE TABLE IF NOT EXISTS Client_Mst (
    Cl_AcCode VARCHAR(8) NOT NULL PRIMARY KEY,
    Cl_Add1 VARCHAR(100),
    Cl_Add2 VARCHAR(100),
    Cl_Bank VARCHAR(100),
    Cl_City VARCHAR(50),
    Cl_Cstno VARCHAR(30),
    Cl_District VARCHAR(50),
    Cl_EMail VARCHAR(100),
    Cl_IFSC VARCHAR(20),
    Cl_Mobile VARCHAR(30),
    Cl_Name VARCHAR(100),
    Cl_Phone VARCHAR(50),
    Cl_PinNo VARCHAR(10),
    Cl_State VARCHAR(50),
    Cl_Tinno VARCHAR(30),
    Cl_Type VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS Client_Mst_Name ON Client_Mst (Cl_Name);


-- Chart of accounts -----------------------------------------------------
-- Account classes ("types"): a flat list a ledger may point to.
CREATE TABLE IF NOT EXISTS Class_Mst (
    Cls_Code INTEGER NOT NULL PRIMARY KEY,
    Cls_Name VARCHAR(40)
);
-- The three-level head tree. The first character of a level-1 code is the
-- first digit of every account code below it; a level-2 ident shares its
-- first character with its level-1 code, a level-3 ident its first two
-- characters with its level-2 ident. A level-3 ident, or the ident of a
-- level-2 group without level-3 groups, starts the codes of its ledgers.
CREATE TABLE IF NOT EXISTS Hd_Level1 (
    H1_Code VARCHAR(3) NOT NULL PRIMARY KEY,
    H1_Name VARCHAR(60)
);
CREATE TABLE IF NOT EXISTS Hd_Level2 (
    H2_Code VARCHAR(3) NOT NULL PRIMARY KEY,
    H2_Name VARCHAR(60),
    H2_Ident VARCHAR(3) NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS Hd_Level2_Ident ON Hd_Level2 (H2_Ident);
CREATE TABLE IF NOT EXISTS Hd_Level3 (
    H3_Code VARCHAR(3) NOT NULL PRIMARY KEY,
    H3_Name VARCHAR(60),
    H3_Ident VARCHAR(3) NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS Hd_Level3_Ident ON Hd_Level3 (H3_Ident);
-- The name of every group that ledgers can be put under, by its ident.
CREATE TABLE IF NOT EXISTS Hd_Levels (
    Hd_Ident VARCHAR(3) NOT NULL PRIMARY KEY,
    Hd_Name VARCHAR(60)
);
-- Ledgers: an eight-character code (head ident + five-digit serial).
CREATE TABLE IF NOT EXISTS Ac_Mst (
    Ac_Code VARCHAR(8) NOT NULL PRIMARY KEY,
    Ac_Name VARCHAR(100),
    Ac_lisName VARCHAR(100),
    Ac_Class INTEGER NOT NULL DEFAULT 0,
    ac_crdr VARCHAR(1),
    Ac_FS VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS Ac_Mst_Name ON Ac_Mst (Ac_Name);
-- Opening balances of a ledger per branch (BIGINT ten-thousandths).
CREATE TABLE IF NOT EXISTS Ac_Sub (
    As_Code VARCHAR(8) NOT NULL,
    As_OpBalDr BIGINT NOT NULL DEFAULT 0,
    As_OpBalCr BIGINT NOT NULL DEFAULT 0,
    AS_CrDr VARCHAR(1),
    As_Branch INTEGER NOT NULL,
    As_CurBal BIGINT NOT NULL DEFAULT 0,
    As_1 BIGINT NOT NULL DEFAULT 0,
    As_2 BIGINT NOT NULL DEFAULT 0,
    As_3 BIGINT NOT NULL DEFAULT 0,
    As_4 BIGINT NOT NULL DEFAULT 0,
    As_5 BIGINT NOT NULL DEFAULT 0,
    As_6 BIGINT NOT NULL DEFAULT 0,
    As_7 BIGINT NOT NULL DEFAULT 0,
    As_8 BIGINT NOT NULL DEFAULT 0,
    As_9 BIGINT NOT NULL DEFAULT 0,
    As_10 BIGINT NOT NULL DEFAULT 0,
    As_11 BIGINT NOT NULL DEFAULT 0,
    As_12 BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (As_Code, As_Branch)
);

-- Voucher tables that hold ledger codes, so that a ledger's move to another
-- group can rewrite every one of them.
-- Cash vouchers.
CREATE TABLE IF NOT EXISTS RecPay_Trn (
    Rp_Amt BIGINT,
    Rp_CCode VARCHAR(8),
    Rp_Date DATE,
    Rp_Site INTEGER,
    Rp_Branch INTEGER,
    Rp_DCode VARCHAR(8),
    Rp_Narr1 VARCHAR(100),
    Rp_Narr2 VARCHAR(100),
    Rp_RefNo INTEGER NOT NULL PRIMARY KEY
);
-- Bank vouchers.
CREATE TABLE IF NOT EXISTS BankRecPay_Trn (
    Bp_RefNo INTEGER NOT NULL PRIMARY KEY,
    Bp_Date DATE,
    Bp_Site INTEGER,
    Bp_Branch INTEGER,
    Bp_DCode VARCHAR(8),
    Bp_CCode VARCHAR(8),
    Bp_Amt BIGINT,
    Bp_Narr1 VARCHAR(100),
    Bp_Narr2 VARCHAR(100)
);
-- Journals: the header (the lone account) and the lines.
CREATE TABLE IF NOT EXISTS Jrnl_Trn (
    Jt_Amt BIGINT,
    Jt_Ccode VARCHAR(8),
    Jt_Date DATE,
    Jt_Site INTEGER,
    Jt_Branch INTEGER,
    Jt_Dcode VARCHAR(8),
    Jt_Narr1 VARCHAR(255),
    Jt_Narr2 VARCHAR(100),
    Jt_Refno INTEGER NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS Jrnl_Sub (
    Js_Amt BIGINT,
    Js_SlNo INTEGER NOT NULL,
    Js_CCode VARCHAR(8),
    Js_Date DATE,
    Js_Site INTEGER,
    Js_Branch INTEGER,
    Js_DCode VARCHAR(8),
    Js_Narr1 VARCHAR(255),
    Js_Narr2 VARCHAR(255),
    Js_Refno INTEGER NOT NULL,
    PRIMARY KEY (Js_Refno, Js_SlNo)
);
-- The journal screens search journals by date.
CREATE INDEX IF NOT EXISTS Jrnl_Trn_Date ON Jrnl_Trn (Jt_Date);
-- Global entries: the header and its lines.
CREATE TABLE IF NOT EXISTS Gbl_Trn (
    Gt_Amt BIGINT,
    Gt_Ccode VARCHAR(8),
    Gt_Date DATE,
    Gt_Site INTEGER,
    Gt_Branch INTEGER,
    Gt_Dcode VARCHAR(8),
    Gt_Narr1 VARCHAR(100),
    Gt_Nos INTEGER,
    Gt_Refno INTEGER NOT NULL PRIMARY KEY,
    Gt_Option VARCHAR(1)
);
CREATE TABLE IF NOT EXISTS Gbl_Sub (
    Gs_Amt BIGINT,
    Gs_SlNo INTEGER NOT NULL,
    Gs_CCode VARCHAR(8),
    Gs_Date DATE,
    Gs_Site INTEGER,
    Gs_Branch INTEGER,
    Gs_DCode VARCHAR(8),
    Gs_Narr1 VARCHAR(100),
    Gs_Narr2 VARCHAR(100),
    Gs_Refno INTEGER NOT NULL,
    PRIMARY KEY (Gs_Refno, Gs_SlNo)
);
-- Compound entries, one row per line.
CREATE TABLE IF NOT EXISTS CeBp_Trn (
    Cp_RefNo INTEGER NOT NULL PRIMARY KEY,
    Cp_Date DATE,
    Cp_CCode VARCHAR(8),
    Cp_CHead VARCHAR(100),
    Cp_DCode VARCHAR(8),
    Cp_DHead VARCHAR(100),
    Cp_Credit BIGINT,
    Cp_Debit BIGINT,
    Cp_Narr VARCHAR(100),
    Cp_TrnRefNo INTEGER,
    Cp_Index INTEGER,
    Cp_Type VARCHAR(1),
    Cp_Branch INTEGER,
    Cp_Site INTEGER,
    Cp_PostHead VARCHAR(8),
    Cp_Qty BIGINT,
    Cp_BillNO VARCHAR(50),
    Cp_VchNo VARCHAR(50),
    Cp_ChqNo VARCHAR(50)
);

-- The standard head tree of a trading firm. Fixed meanings: 132 sundry
-- debtors, 137 cash in hand, 138 bank accounts, 263 sundry creditors,
-- 311 sales, 340 indirect income (profit and loss), 470 wages, 471
-- employees, 511 purchase. Rows are only added when missing.
INSERT INTO Hd_Level1 (H1_Code, H1_Name)
SELECT v.column1, v.column2 FROM (VALUES
    ('1', 'ASSETS'),
    ('2', 'LIABILITIES'),
    ('3', 'INCOME'),
    ('4', 'INDIRECT EXPENSES'),
    ('5', 'TRADING EXPENSES')
) v
WHERE NOT EXISTS (SELECT 1 FROM Hd_Level1 h WHERE h.H1_Code = v.column1);
INSERT INTO Hd_Level2 (H2_Code, H2_Name, H2_Ident)
SELECT v.column1, v.column2, v.column1 FROM (VALUES
    ('110', 'FIXED ASSETS'),
    ('120', 'INVESTMENTS'),
    ('130', 'CURRENT ASSETS'),
    ('140', 'MISCELLANEOUS EXPENDITURE'),
    ('210', 'CAPITAL ACCOUNT'),
    ('220', 'RESERVES AND SURPLUS'),
    ('230', 'SECURED LOANS'),
    ('240', 'UNSECURED LOANS'),
    ('260', 'CURRENT LIABILITIES AND PROVISIONS'),
    ('310', 'SALES ACCOUNTS'),
    ('320', 'DIRECT INCOME'),
    ('340', 'INDIRECT INCOME'),
    ('410', 'ADMINISTRATIVE EXPENSES'),
    ('420', 'SELLING AND DISTRIBUTION EXPENSES'),
    ('430', 'FINANCE CHARGES'),
    ('440', 'DEPRECIATION'),
    ('470', 'SALARIES AND WAGES'),
    ('510', 'PURCHASE ACCOUNTS'),
    ('520', 'DIRECT EXPENSES')
) v
WHERE NOT EXISTS (SELECT 1 FROM Hd_Level2 h WHERE h.H2_Code = v.column1);
INSERT INTO Hd_Level3 (H3_Code, H3_Name, H3_Ident)
SELECT v.column1, v.column2, v.column1 FROM (VALUES
    ('111', 'LAND AND BUILDINGS'),
    ('112', 'PLANT AND MACHINERY'),
    ('113', 'FURNITURE AND FIXTURES'),
    ('114', 'VEHICLES'),
    ('115', 'OFFICE EQUIPMENT'),
    ('116', 'COMPUTERS'),
    ('131', 'BILLS RECEIVABLE'),
    ('132', 'SUNDRY DEBTORS'),
    ('133', 'LOANS AND ADVANCES'),
    ('134', 'DEPOSITS'),
    ('135', 'PREPAID EXPENSES'),
    ('136', 'TAXES RECEIVABLE'),
    ('137', 'CASH IN HAND'),
    ('138', 'BANK ACCOUNTS'),
    ('139', 'OTHER CURRENT ASSETS'),
    ('211', 'CAPITAL'),
    ('212', 'PARTNERS CURRENT ACCOUNTS'),
    ('213', 'DRAWINGS'),
    ('231', 'BANK LOANS'),
    ('232', 'BANK OVERDRAFT'),
    ('233', 'OTHER SECURED LOANS'),
    ('261', 'DUTIES AND TAXES'),
    ('262', 'PROVISIONS'),
    ('263', 'SUNDRY CREDITORS'),
    ('264', 'OUTSTANDING EXPENSES'),
    ('265', 'ADVANCES RECEIVED'),
    ('269', 'OTHER CURRENT LIABILITIES'),
    ('311', 'SALES'),
    ('312', 'SALES RETURNS'),
    ('411', 'RENT RATES AND TAXES'),
    ('412', 'ELECTRICITY CHARGES'),
    ('413', 'TELEPHONE AND POSTAGE'),
    ('414', 'PRINTING AND STATIONERY'),
    ('415', 'TRAVELLING AND CONVEYANCE'),
    ('416', 'REPAIRS AND MAINTENANCE'),
    ('417', 'INSURANCE'),
    ('418', 'AUDIT AND LEGAL FEES'),
    ('419', 'GENERAL EXPENSES'),
    ('421', 'ADVERTISEMENT'),
    ('422', 'COMMISSION PAID'),
    ('423', 'CARRIAGE OUTWARD'),
    ('424', 'DISCOUNT ALLOWED'),
    ('425', 'BAD DEBTS'),
    ('431', 'BANK CHARGES'),
    ('432', 'INTEREST PAID'),
    ('470', 'WAGES AND COOLIE'),
    ('471', 'EMPLOYEES'),
    ('472', 'STAFF WELFARE'),
    ('511', 'PURCHASE'),
    ('512', 'PURCHASE RETURNS'),
    ('521', 'CARRIAGE INWARD'),
    ('522', 'LOADING AND UNLOADING'),
    ('523', 'FUEL AND POWER'),
    ('524', 'PACKING CHARGES')
) v
WHERE NOT EXISTS (SELECT 1 FROM Hd_Level3 h WHERE h.H3_Code = v.column1);
-- Group names by ident: every level-3 group, and every level-2 group that
-- has no level-3 group below it.
INSERT INTO Hd_Levels (Hd_Ident, Hd_Name)
SELECT t.H3_Ident, t.H3_Name FROM Hd_Level3 t
WHERE NOT EXISTS (SELECT 1 FROM Hd_Levels h WHERE h.Hd_Ident = t.H3_Ident);
INSERT INTO Hd_Levels (Hd_Ident, Hd_Name)
SELECT t.H2_Ident, t.H2_Name FROM Hd_Level2 t
WHERE NOT EXISTS (SELECT 1 FROM Hd_Level3 s WHERE substr(s.H3_Ident, 1, 2) = substr(t.H2_Ident, 1, 2))
  AND NOT EXISTS (SELECT 1 FROM Hd_Levels h WHERE h.Hd_Ident = t.H2_Ident);

-- The fixed ledgers every company has: cash, sales, purchase, wages.
INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS)
SELECT v.column1, v.column2, v.column2, 0, v.column3, 'F' FROM (VALUES
    ('13700001', 'CASH IN HAND', 'D'),
    ('31100001', 'SALES A/C', 'C'),
    ('51100001', 'PURCHASE  A/C', 'D'),
    ('47000001', 'WAGES AND COOLIE  A/C', 'D')
) v
WHERE NOT EXISTS (SELECT 1 FROM Ac_Mst a WHERE a.Ac_Code = v.column1);
INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch)
SELECT a.Ac_Code, 0, 0, a.ac_crdr, 1 FROM Ac_Mst a
WHERE a.Ac_Code IN ('13700001', '31100001', '51100001', '47000001')
  AND NOT EXISTS (SELECT 1 FROM Ac_Sub s WHERE s.As_Code = a.Ac_Code AND s.As_Branch = 1);

-- Vouchers --------------------------------------------------------------
-- The voucher screens search their vouchers by date.
CREATE INDEX IF NOT EXISTS RecPay_Trn_Date ON RecPay_Trn (Rp_Date);
CREATE INDEX IF NOT EXISTS BankRecPay_Trn_Date ON BankRecPay_Trn (Bp_Date);
-- Cash counted on a date at a site: notes of each denomination, the value of
-- the coins (BIGINT ten-thousandths) and the total. One count per date and site.
CREATE TABLE IF NOT EXISTS Dnm_Trn (
    Dt_Refno INTEGER NOT NULL PRIMARY KEY,
    Dt_Date DATE,
    Dt_Site INTEGER,
    Dt_1000 INTEGER,
    Dt_500 INTEGER,
    Dt_100 INTEGER,
    Dt_50 INTEGER,
    Dt_20 INTEGER,
    Dt_10 INTEGER,
    Dt_5 INTEGER,
    Dt_2 BIGINT,
    Dt_1 INTEGER,
    Dt_Coins BIGINT,
    Dt_Total BIGINT,
    Dt_Fs VARCHAR(4)
);
CREATE INDEX IF NOT EXISTS Dnm_Trn_Date ON Dnm_Trn (Dt_Date, Dt_Site);

-- Banks and closing stock ------------------------------------------------
-- Banks and their branches, each branch with its IFSC; members of the
-- network-marketing register carry a branch. Codes are the largest plus one.
CREATE TABLE IF NOT EXISTS Bank_Mst (
    Bm_Code INTEGER NOT NULL PRIMARY KEY,
    Bm_Name VARCHAR(50),
    Bm_UsCd VARCHAR(10)
);
CREATE TABLE IF NOT EXISTS Bank_Branch (
    Bb_Code INTEGER NOT NULL PRIMARY KEY,
    Bb_BmCode INTEGER NOT NULL,
    Bb_Name VARCHAR(50),
    Bb_DispName VARCHAR(100),
    Bb_IFSC VARCHAR(11),
    Bb_Address VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS Bank_Branch_Bank ON Bank_Branch (Bb_BmCode);
-- Closing-stock value typed in by hand for a date and an account class
-- (BIGINT ten-thousandths); the final statements read it by date and class.
CREATE TABLE IF NOT EXISTS Cls_Stk (
    Cl_Code INTEGER NOT NULL,
    Cl_Name VARCHAR(20),
    Cl_Stk BIGINT NOT NULL DEFAULT 0,
    Cl_Date DATE NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS Cls_Stk_Date ON Cls_Stk (Cl_Date, Cl_Code);

-- Global and compound entries ---------------------------------------------
-- Line numbers of compound entries: every number drawn, with the
-- workstation that drew it.
CREATE TABLE IF NOT EXISTS Cebp_Nos (
    Cp_RefNo INTEGER NOT NULL PRIMARY KEY,
    Cp_Host VARCHAR(128)
);
CREATE INDEX IF NOT EXISTS Cebp_Nos_Host ON Cebp_Nos (Cp_Host, Cp_RefNo);
-- A compound entry is shown, replaced and deleted by posting head and date.
CREATE INDEX IF NOT EXISTS CeBp_Trn_Head ON CeBp_Trn (Cp_PostHead, Cp_Date);
