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
    Vt_KmStart BIGINT,
    Vt_KmEnd BIGINT,
    Vt_KmRun BIGINT,
    Vt_RateKm BIGINT,
    Vt_RunCost BIGINT,
    Vt_Income BIGINT,
    Vt_MtlExp BIGINT,
    Vt_DslExp BIGINT,
    Vt_WksExp BIGINT,
    Vt_PrtExp BIGINT
);
CREATE INDEX IF NOT EXISTS Vehicle_Trn_Date ON Vehicle_Trn (Vt_Date);
