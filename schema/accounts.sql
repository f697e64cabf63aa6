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
CREATE INDEX IF NOT EXISTS Trn_Mst_Debit ON Trn_Mst (Trn_DCode, Trn_Date);
CREATE INDEX IF NOT EXISTS Trn_Mst_Credit ON Trn_Mst (Trn_CCode, Trn_Date);
CREATE INDEX IF NOT EXISTS Trn_Mst_Date ON Trn_Mst (Trn_Date);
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
