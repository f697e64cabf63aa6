-- Billing: sales bills, purchase bills, damage entries and room bills.
-- Amounts, rates and quantities are BIGINT ten-thousandths.

-- Sales bills ------------------------------------------------------------
-- One row per bill. St_Fs is the series ("A" tax invoice, "B" retail
-- invoice, "S" estimate) and St_InvNo the bill's number within it, a whole
-- number kept as text; St_HostName is the workstation that saved the bill.
CREATE TABLE IF NOT EXISTS Sls_Trn (
    St_Refno INTEGER NOT NULL PRIMARY KEY,
    St_Fs VARCHAR(1) NOT NULL,
    St_Emp1Cd INTEGER,
    St_InvNo VARCHAR(18) NOT NULL,
    St_ClAcCd VARCHAR(8),
    St_Emp2Cd INTEGER,
    St_Cash BIGINT,
    St_Credit BIGINT,
    St_Date DATE,
    St_P_Flag VARCHAR(1),
    St_Tax BIGINT,
    St_TaxAmt BIGINT,
    St_Disc BIGINT,
    St_OthAdd BIGINT,
    St_Gross BIGINT,
    St_NetAmt BIGINT,
    St_ClientCode INTEGER,
    St_ClientName VARCHAR(200),
    St_ClientCity VARCHAR(200),
    St_Gross4 BIGINT,
    St_Gross12 BIGINT,
    St_Gross1 BIGINT,
    St_Gross0 BIGINT,
    St_IPT4 BIGINT,
    St_IPT12 BIGINT,
    St_IPT1 BIGINT,
    St_Cess BIGINT,
    St_Exp BIGINT,
    St_ComPer BIGINT,
    St_ComAmt BIGINT,
    St_VehNo VARCHAR(50),
    St_Discper BIGINT,
    St_Emp1 VARCHAR(200),
    St_Emp2 VARCHAR(200),
    St_Emp1Wages BIGINT,
    St_Emp2Wages BIGINT,
    St_FrightChar BIGINT,
    St_Emp1AcCd VARCHAR(8),
    St_Emp2AcCd VARCHAR(8),
    St_HostName VARCHAR(128),
    St_FrightAmt BIGINT NOT NULL DEFAULT 0,
    St_Extra BIGINT NOT NULL DEFAULT 0,
    St_Oth BIGINT NOT NULL DEFAULT 0
);
-- A bill number is unique within its series, compared as a number; the
-- same index finds the series' largest number without a scan.
CREATE UNIQUE INDEX IF NOT EXISTS Sls_Trn_Series ON Sls_Trn (St_Fs, (CAST(St_InvNo AS BIGINT)));
CREATE INDEX IF NOT EXISTS Sls_Trn_Date ON Sls_Trn (St_Date);
-- A client's bills of a period, for the client account statement.
CREATE INDEX IF NOT EXISTS Sls_Trn_Client ON Sls_Trn (St_ClAcCd, St_Date);
-- One row per bill line; ss_index grows with every inserted row and gives
-- the printed order. A filler row of the printed bill carries only Ss_Refno.
CREATE TABLE IF NOT EXISTS Sls_Sub (
    ss_index INTEGER NOT NULL PRIMARY KEY,
    Ss_Refno INTEGER NOT NULL,
    Ss_Fs VARCHAR(1),
    Ss_InvNo VARCHAR(18),
    Ss_ItCd INTEGER,
    Ss_ClAcCd VARCHAR(8),
    Ss_SlNo INTEGER,
    Ss_ItName VARCHAR(200),
    Ss_Rate BIGINT,
    Ss_Qty BIGINT,
    Ss_Date DATE,
    Ss_Gross BIGINT,
    Ss_Taxper BIGINT,
    Ss_Tax BIGINT,
    Ss_DisPer BIGINT,
    Ss_Disamt BIGINT,
    ss_bag INTEGER,
    Ss_OrgRate BIGINT,
    Ss_NetTotal BIGINT
);
CREATE INDEX IF NOT EXISTS Sls_Sub_Refno ON Sls_Sub (Ss_Refno);
CREATE INDEX IF NOT EXISTS Sls_Sub_Date ON Sls_Sub (Ss_Date, Ss_ItCd);
-- The client's latest bill line, for the rate the client last paid for an item.
CREATE INDEX IF NOT EXISTS Sls_Sub_Client ON Sls_Sub (Ss_ClAcCd, Ss_Refno);
-- The stock register sums every item's lines from the index alone, item by item.
CREATE INDEX IF NOT EXISTS Sls_Sub_Stock ON Sls_Sub (Ss_ItCd, Ss_Fs, Ss_Date, Ss_Qty);
-- A range's lines in bill and line order without a sort, with every column the
-- sales and purchase summary reads: the summary reads the index alone, not a
-- table row for each of a year's lines (schema 44; it replaces the index of the
-- date, bill and line alone).
DROP INDEX IF EXISTS Sls_Sub_DateLine;
CREATE INDEX IF NOT EXISTS Sls_Sub_Lines ON Sls_Sub (Ss_Date, Ss_Refno, Ss_SlNo, Ss_ClAcCd, Ss_ItName, Ss_Qty);

-- Purchase bills ---------------------------------------------------------
-- One row per supplier's bill. Prh_Fs is "F" or "S"; Prh_Inv_No is the
-- supplier's bill number as the clerk confirmed it (not unique).
CREATE TABLE IF NOT EXISTS Prh_Trn (
    Prh_refno INTEGER NOT NULL PRIMARY KEY,
    Prh_Fs VARCHAR(1),
    Prh_VehNo VARCHAR(50),
    Prh_Site INTEGER,
    Prh_Inv_No VARCHAR(50),
    Prh_ClAcCd VARCHAR(8),
    Prh_ItCd INTEGER,
    Prh_Cash BIGINT,
    Prh_Credit BIGINT,
    Prh_Total BIGINT,
    Prh_DrCd VARCHAR(8),
    Prh_PrhFor VARCHAR(8),
    Prh_Narr VARCHAR(500),
    Prh_DrHead VARCHAR(100),
    Prh_CashBnk VARCHAR(100),
    Prh_date DATE,
    Prh_P_Flag VARCHAR(1),
    Prh_Tax BIGINT,
    prh_taxamt BIGINT,
    Prh_Disc BIGINT,
    Prh_OthAdd BIGINT,
    Prh_Gross BIGINT,
    Prh_NetAmt BIGINT,
    Prh_LrNo VARCHAR(50),
    Prh_CtNs INTEGER,
    Prh_CrDays INTEGER,
    Prh_ChqNo VARCHAR(50),
    prh_ClientCode INTEGER,
    Prh_ClientName VARCHAR(200),
    Prh_Gross4 BIGINT,
    Prh_Gross12 BIGINT,
    Prh_Gross1 BIGINT,
    Prh_Gross0 BIGINT,
    Prh_ipt4 BIGINT,
    Prh_ipt12 BIGINT,
    Prh_ipt1 BIGINT,
    Prh_cess BIGINT,
    prh_Discper BIGINT,
    Prh_UnLdCh BIGINT,
    Prh_HostName VARCHAR(128)
);
CREATE INDEX IF NOT EXISTS Prh_Trn_Date ON Prh_Trn (Prh_date);
CREATE TABLE IF NOT EXISTS Prh_Sub (
    Prs_Refno INTEGER NOT NULL,
    Prs_Fs VARCHAR(1),
    Prs_Inv_No VARCHAR(50),
    Prs_ItCd INTEGER,
    Prs_ClAcCd VARCHAR(8),
    Prs_SlNo INTEGER,
    Prs_ItName VARCHAR(200),
    Prs_Rate BIGINT,
    Prs_qty BIGINT,
    Prs_Date DATE,
    Prs_Gross BIGINT,
    Prs_TaxPer BIGINT,
    Prs_tax BIGINT,
    Prs_Dis BIGINT,
    Prs_DisAmt BIGINT
);
CREATE INDEX IF NOT EXISTS Prh_Sub_Refno ON Prh_Sub (Prs_Refno);
CREATE INDEX IF NOT EXISTS Prh_Sub_Date ON Prh_Sub (Prs_Date, Prs_ItCd);
CREATE INDEX IF NOT EXISTS Prh_Sub_Stock ON Prh_Sub (Prs_ItCd, Prs_Fs, Prs_Date, Prs_qty);
-- The same for the purchase lines.
DROP INDEX IF EXISTS Prh_Sub_DateLine;
CREATE INDEX IF NOT EXISTS Prh_Sub_Lines ON Prh_Sub (Prs_Date, Prs_Refno, Prs_SlNo, Prs_ClAcCd, Prs_ItName, Prs_qty);
-- The day's purchase rate for the rate graph: one row per day.
CREATE TABLE IF NOT EXISTS Temp_GraphRt (
    Tp_Date DATE NOT NULL PRIMARY KEY,
    Tp_Rate BIGINT
);

-- Damage entries ---------------------------------------------------------
-- Laid out as the sales bill; series "E" or "B".
CREATE TABLE IF NOT EXISTS Dmg_Trn (
    Dt_Refno INTEGER NOT NULL PRIMARY KEY,
    Dt_Fs VARCHAR(1) NOT NULL,
    Dt_Emp1Cd INTEGER,
    Dt_InvNo VARCHAR(18) NOT NULL,
    Dt_ClAcCd VARCHAR(8),
    Dt_Emp2Cd INTEGER,
    Dt_Cash BIGINT,
    Dt_Credit BIGINT,
    Dt_Date DATE,
    Dt_P_Flag VARCHAR(1),
    Dt_Tax BIGINT,
    Dt_TaxAmt BIGINT,
    Dt_disc BIGINT,
    Dt_OthAdd BIGINT,
    Dt_Gross BIGINT,
    Dt_NetAmt BIGINT,
    Dt_ClientCode INTEGER,
    Dt_ClientName VARCHAR(200),
    Dt_ClientCity VARCHAR(200),
    Dt_Gross4 BIGINT,
    Dt_Gross12 BIGINT,
    Dt_Gross1 BIGINT,
    Dt_Gross0 BIGINT,
    Dt_ipt4 BIGINT,
    Dt_ipt12 BIGINT,
    Dt_ipt1 BIGINT,
    Dt_cess BIGINT,
    Dt_Exp BIGINT,
    Dt_ComPer BIGINT,
    Dt_ComAmt BIGINT,
    Dt_VehNo VARCHAR(50),
    Dt_discPer BIGINT,
    Dt_Emp1 VARCHAR(200),
    Dt_Emp2 VARCHAR(200),
    Dt_Emp1Wages BIGINT,
    Dt_Emp2Wages BIGINT,
    Dt_FrightChar BIGINT,
    Dt_Emp1AcCd VARCHAR(8),
    Dt_Emp2AcCd VARCHAR(8),
    Dt_HostName VARCHAR(128),
    Dt_FrightAmt BIGINT NOT NULL DEFAULT 0,
    Dt_Extra BIGINT NOT NULL DEFAULT 0,
    Dt_Oth BIGINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS Dmg_Trn_Series ON Dmg_Trn (Dt_Fs, (CAST(Dt_InvNo AS BIGINT)));
CREATE INDEX IF NOT EXISTS Dmg_Trn_Date ON Dmg_Trn (Dt_Date);
CREATE TABLE IF NOT EXISTS Dmg_Sub (
    Ds_Refno INTEGER NOT NULL,
    Ds_Fs VARCHAR(1),
    Ds_InvNo VARCHAR(18),
    Ds_ItCd INTEGER,
    Ds_ClAcCd VARCHAR(8),
    Ds_Slno INTEGER,
    Ds_ItName VARCHAR(200),
    Ds_Rate BIGINT,
    Ds_qty BIGINT,
    Ds_Date DATE,
    Ds_Gross BIGINT,
    Ds_taxper BIGINT,
    Ds_tax BIGINT,
    Ds_DisPer BIGINT,
    Ds_Disamt BIGINT
);
CREATE INDEX IF NOT EXISTS Dmg_Sub_Refno ON Dmg_Sub (Ds_Refno);
CREATE INDEX IF NOT EXISTS Dmg_Sub_Date ON Dmg_Sub (Ds_Date, Ds_ItCd);

-- Room bills -------------------------------------------------------------
-- One day of a room bill (guest registration card number Bd_GrcNo).
CREATE TABLE IF NOT EXISTS Bill_Date (
    Bd_Slno INTEGER,
    Bd_GrcNo INTEGER,
    Bd_Room VARCHAR(50),
    Bd_Date DATE,
    Bd_Rent BIGINT,
    Bd_EBed BIGINT,
    Bd_Tax BIGINT,
    Bd_Rest BIGINT,
    Bd_Serv BIGINT,
    Bd_Liquor BIGINT,
    Bd_Phone BIGINT,
    Bd_Misc BIGINT,
    Bd_Laundry BIGINT,
    Bd_Vpo BIGINT,
    Bd_Trans BIGINT,
    Bd_Bal BIGINT,
    Bd_Adv BIGINT,
    Bd_Refund BIGINT,
    Bd_Total BIGINT,
    Bd_DlyTotal BIGINT,
    Bd_Host VARCHAR(128)
);
CREATE INDEX IF NOT EXISTS Bill_Date_Grc ON Bill_Date (Bd_GrcNo, Bd_Date);
CREATE TABLE IF NOT EXISTS Bill_Type (
    Bt_Refno INTEGER NOT NULL PRIMARY KEY,
    Bt_Type VARCHAR(100)
);
