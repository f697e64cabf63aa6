-- Inventory.

-- Sites: the places the firm works or trades at. Postings, vouchers and
-- payroll lines carry a site number; entry screens pick sites by name.
CREATE TABLE IF NOT EXISTS Site_Mst (
    St_Refno INTEGER NOT NULL PRIMARY KEY,
    St_Name VARCHAR(100),
    St_Address VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS Site_Mst_Name ON Site_Mst (St_Name);

-- Item categories. Cat_Code 1 is "ALL ITEMS", the category of items saved
-- without one. Cat_AcCode is kept as the screens send it.
CREATE TABLE IF NOT EXISTS Cat_Mst (
    Cat_Code INTEGER NOT NULL PRIMARY KEY,
    Cat_Name VARCHAR(100),
    Cat_AcCode VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS Cat_Mst_Name ON Cat_Mst (Cat_Name);

-- Items. Itm_Code is the key bill and note lines carry; Itm_UsCd the code the
-- clerk types, unique when not empty. Rates, percentages and quantities are
-- BIGINT ten-thousandths.
CREATE TABLE IF NOT EXISTS Itm_Mst (
    Itm_Code INTEGER NOT NULL PRIMARY KEY,
    Itm_UsCd VARCHAR(20),
    Itm_Name VARCHAR(70),
    Itm_PrhRate BIGINT,
    Itm_Rate BIGINT,
    Itm_Tax BIGINT,
    Itm_Unit VARCHAR(20),
    Itm_EoQ INTEGER,
    Itm_Eol INTEGER,
    Itm_PrhDis BIGINT,
    Itm_SlsDis BIGINT,
    Itm_CatCd INTEGER,
    Itm_OpStk BIGINT,
    Itm_CuStk BIGINT,
    Itm_UpDt INTEGER,
    Itm_AcCode VARCHAR(100),
    Itm_PrhTotal BIGINT
);
CREATE INDEX IF NOT EXISTS Itm_Mst_Name ON Itm_Mst (Itm_Name);
CREATE UNIQUE INDEX IF NOT EXISTS Itm_Mst_UsCd ON Itm_Mst (Itm_UsCd) WHERE Itm_UsCd <> '';
CREATE INDEX IF NOT EXISTS Itm_Mst_CatCd ON Itm_Mst (Itm_CatCd);

-- Units of measure the item screen offers; every company starts with these.
CREATE TABLE IF NOT EXISTS Itm_Unit (
    Unit_Refno INTEGER NOT NULL PRIMARY KEY,
    Unit_Name VARCHAR(20)
);
INSERT INTO Itm_Unit (Unit_Refno, Unit_Name)
SELECT v.column1, v.column2 FROM (VALUES
    (1, 'NOS'),
    (2, 'KG'),
    (3, 'GM'),
    (4, 'LTR'),
    (5, 'ML'),
    (6, 'MTR'),
    (7, 'BOX'),
    (8, 'PKT'),
    (9, 'DOZ'),
    (10, 'BAG')
) v
WHERE NOT EXISTS (SELECT 1 FROM Itm_Unit u WHERE u.Unit_Refno = v.column1);

-- Suppliers: a small address register, copied into the address book.
CREATE TABLE IF NOT EXISTS Supplier_Mst (
    Sup_Code INTEGER NOT NULL PRIMARY KEY,
    Sup_Name VARCHAR(100),
    Sup_Add1 VARCHAR(100),
    Sup_Add2 VARCHAR(100),
    Sup_Add3 VARCHAR(100),
    Sup_Add4 VARCHAR(100),
    Sup_Phone VARCHAR(50),
    Sup_Mobile VARCHAR(30),
    Sup_TinNo VARCHAR(30),
    Sup_CstNo VARCHAR(30)
);
CREATE INDEX IF NOT EXISTS Supplier_Mst_Name ON Supplier_Mst (Sup_Name);

-- A site is deleted only when no posting names it.
CREATE INDEX IF NOT EXISTS Trn_Mst_Site ON Trn_Mst (Trn_Site);

-- The firm's own vehicles. Vm_RegNo is unique as the saves test it (trimmed,
-- letter case ignored); the table does not enforce it. Vm_RateKm is BIGINT
-- ten-thousandths, the default rate of a new trip.
CREATE TABLE IF NOT EXISTS Vehicle_Mst (
    Vm_Code INTEGER NOT NULL PRIMARY KEY,
    Vm_Name VARCHAR(50),
    Vm_RegNo VARCHAR(50),
    Vm_RateKm BIGINT
);
CREATE INDEX IF NOT EXISTS Vehicle_Mst_RegNo ON Vehicle_Mst (Vm_RegNo);

-- Trip sheets, one row per trip. Vt_RegNo holds the vehicle's registration
-- number as text; kilometres are whole numbers, the rate and amounts BIGINT
-- ten-thousandths, Vt_Date a date without time of day.
CREATE TABLE IF NOT EXISTS Vehicle_Trn (
    Vt_RefNo INTEGER NOT NULL PRIMARY KEY,
    Vt_No VARCHAR(12),
    Vt_Date DATE,
    Vt_RegNo VARCHAR(20),
    Vt_From VARCHAR(50),
    Vt_To VARCHAR(50),
    Vt_TripNarr VARCHAR(50),
    Vt_KmStart BIGINT, -- whole number
    Vt_KmEnd BIGINT, -- whole number
    Vt_KmRun BIGINT, -- whole number
    Vt_RateKm BIGINT,
    Vt_RunCost BIGINT,
    Vt_Income BIGINT,
    Vt_MtlExp BIGINT,
    Vt_DslExp BIGINT,
    Vt_WksExp BIGINT,
    Vt_PrtExp BIGINT
);
CREATE INDEX IF NOT EXISTS Vehicle_Trn_Date ON Vehicle_Trn (Vt_Date);

-- Store issues ("Iss_") and issue returns ("Rec_"/"Ret_"/"Res_"): one header
-- row per note and one row per line. A note's lines carry its number, date,
-- from/to sites and book letter ("F" ordinary books, "S" the second set).
-- Rates, quantities and amounts are BIGINT ten-thousandths. The stock
-- register sums the lines by item, book letter and date.
CREATE TABLE IF NOT EXISTS Iss_Trn (
    Ist_Refno INTEGER NOT NULL PRIMARY KEY,
    Ist_No INTEGER,
    Ist_Date DATE,
    Ist_Total BIGINT,
    Ist_From INTEGER,
    Ist_To INTEGER,
    Ist_Fs VARCHAR(5),
    Ist_Site VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS Iss_Trn_Date ON Iss_Trn (Ist_Date);
CREATE INDEX IF NOT EXISTS Iss_Trn_No ON Iss_Trn (Ist_No);
CREATE TABLE IF NOT EXISTS Iss_Sub (
    Iss_Refno INTEGER NOT NULL,
    Iss_No INTEGER,
    Iss_ItmIssId INTEGER,
    Iss_Slno INTEGER,
    Iss_ItCd INTEGER,
    Iss_Name VARCHAR(100),
    Iss_Rate BIGINT,
    Iss_Qty BIGINT,
    Iss_Total BIGINT,
    Iss_Date DATE,
    Iss_From INTEGER,
    Iss_To INTEGER,
    Iss_Fs VARCHAR(5)
);
CREATE INDEX IF NOT EXISTS Iss_Sub_Refno ON Iss_Sub (Iss_Refno, Iss_Slno);
CREATE INDEX IF NOT EXISTS Iss_Sub_Stock ON Iss_Sub (Iss_ItCd, Iss_Fs, Iss_Date);
CREATE INDEX IF NOT EXISTS Iss_Sub_Id ON Iss_Sub (Iss_ItmIssId);

CREATE TABLE IF NOT EXISTS Rec_Trn (
    Ret_RefNo INTEGER NOT NULL PRIMARY KEY,
    Ret_No INTEGER,
    Ret_Date DATE,
    Ret_Total BIGINT,
    Ret_From INTEGER,
    Ret_To INTEGER,
    Ret_Fs VARCHAR(5),
    Ret_Site VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS Rec_Trn_Date ON Rec_Trn (Ret_Date);
CREATE INDEX IF NOT EXISTS Rec_Trn_No ON Rec_Trn (Ret_No);
CREATE TABLE IF NOT EXISTS Rec_Sub (
    Res_Refno INTEGER NOT NULL,
    Res_No INTEGER,
    Res_ItmIssId INTEGER,
    Res_Slno INTEGER,
    Res_ItCd INTEGER,
    Res_Name VARCHAR(100),
    Res_Rate BIGINT,
    Res_Qty BIGINT,
    Res_Total BIGINT,
    Res_Date DATE,
    Res_From INTEGER,
    Res_To INTEGER,
    Res_Fs VARCHAR(5)
);
CREATE INDEX IF NOT EXISTS Rec_Sub_Refno ON Rec_Sub (Res_Refno, Res_Slno);
CREATE INDEX IF NOT EXISTS Rec_Sub_Stock ON Rec_Sub (Res_ItCd, Res_Fs, Res_Date);
CREATE INDEX IF NOT EXISTS Rec_Sub_Id ON Rec_Sub (Res_ItmIssId);

-- Liquor issue notes (measured goods moved from one site to another, nine
-- measures a line) and allocation records with their lines. Ilt_Host is the
-- workstation that inserted the note. Measures and amounts are BIGINT
-- ten-thousandths.
CREATE TABLE IF NOT EXISTS Isl_Trn (
    Ilt_RefNo INTEGER NOT NULL PRIMARY KEY,
    Ilt_NoteNo INTEGER,
    Ilt_TotalAmt BIGINT,
    Ilt_FromSite INTEGER,
    Ilt_ToSite INTEGER,
    Ilt_Date DATE,
    Ilt_Fs VARCHAR(5),
    Ilt_Host VARCHAR(100)
);
CREATE TABLE IF NOT EXISTS Isl_Sub (
    Ils_RefNo INTEGER NOT NULL,
    Ils_Date DATE,
    Ils_ItCd INTEGER,
    Ils_Msr1 BIGINT,
    Ils_Msr2 BIGINT,
    Ils_Msr3 BIGINT,
    Ils_Msr4 BIGINT,
    Ils_Msr5 BIGINT,
    Ils_Msr6 BIGINT,
    Ils_Msr7 BIGINT,
    Ils_Msr8 BIGINT,
    Ils_Msr9 BIGINT,
    Ils_FromSite INTEGER,
    Ils_ToSite INTEGER,
    Ils_Fs VARCHAR(5)
);
CREATE INDEX IF NOT EXISTS Isl_Sub_RefNo ON Isl_Sub (Ils_RefNo);
CREATE TABLE IF NOT EXISTS Alc_Mst (
    Alc_RefNo INTEGER NOT NULL PRIMARY KEY,
    Alc_ItCd INTEGER,
    Alc_ItName VARCHAR(100),
    Alc_Prtn BIGINT,
    Alc_Sls VARCHAR(100)
);
CREATE TABLE IF NOT EXISTS Alc_Sub (
    Als_RefNo INTEGER NOT NULL PRIMARY KEY,
    Als_ItCd INTEGER,
    Als_Prt BIGINT,
    Als_SlsToAdd VARCHAR(100),
    Als_ItName VARCHAR(100),
    Als_Active VARCHAR(1),
    Als_Slno SMALLINT
);

-- The VAT purchase list: one row per purchase document with its amount and
-- tax at each VAT rate, read by the VAT purchase report and its spreadsheet
-- export. The program never writes it; amounts are BIGINT ten-thousandths.
CREATE TABLE IF NOT EXISTS RawPrh_Trn (
    Prh_Date DATE,
    Prh_Inv_No VARCHAR(50),
    Prh_supName VARCHAR(200),
    Prh_supTinNo VARCHAR(50),
    Prh_Gross4 BIGINT,
    Prh_ipt4 BIGINT,
    Prh_Gross12 BIGINT,
    Prh_ipt12 BIGINT,
    Prh_Gross1 BIGINT,
    Prh_ipt1 BIGINT,
    Prh_Gross0 BIGINT,
    Prh_cess BIGINT,
    Prh_NetAmt BIGINT
);
CREATE INDEX IF NOT EXISTS RawPrh_Trn_Date ON RawPrh_Trn (Prh_Date);

-- The sales and purchase summary's work rows: each workstation (Ts_Host)
-- keeps the rows of its latest run, Ts_LineNo their order within the run.
-- Ts_Slno is the purchase line's position (NULL on a row of a sales line
-- alone); quantities are BIGINT ten-thousandths. No key: a run writes a
-- year's bill lines at once and reads none back, and a key on them cost a
-- third of the writing (schema 43 dropped it). Temp_SlsRpt_Runs holds each
-- run's first row alone, so a run finds at once whether another
-- workstation's rows are there. On PostgreSQL the table is unlogged
-- (inventory.postgres.sql).
CREATE TABLE IF NOT EXISTS Temp_SlsRpt (
    Ts_Host VARCHAR(128) NOT NULL,
    Ts_LineNo INTEGER NOT NULL,
    Ts_Slno INTEGER,
    Ts_PrhRefno INTEGER,
    Ts_ClName1 VARCHAR(200),
    Ts_ItmType1 VARCHAR(1),
    Ts_ItmKg1 BIGINT,
    Ts_Date DATE,
    Ts_SlsRefno INTEGER,
    Ts_ClName2 VARCHAR(201),
    Ts_ItmType2 VARCHAR(1),
    Ts_ItmKg2 BIGINT
);
CREATE INDEX IF NOT EXISTS Temp_SlsRpt_Runs ON Temp_SlsRpt (Ts_Host) WHERE Ts_LineNo = 1;
