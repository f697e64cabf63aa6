-- Network marketing: members with their sponsor upline, plan types and plans
-- with their item lines. Amounts, rates and quantities are BIGINT
-- ten-thousandths.

-- Members. Mb_Code is drawn as the largest plus one; the registration number
-- is unique. Mb_Active is "A", "N" or "P" (a placeholder made for a sponsor
-- number that was not on file).
CREATE TABLE IF NOT EXISTS Mbr_Mst (
    Mb_Code INTEGER NOT NULL PRIMARY KEY,
    Mb_RegNo VARCHAR(20),
    Mb_Name VARCHAR(100),
    Mb_Sex VARCHAR(10),
    Mb_DOB DATE,
    Mb_DOJ DATE,
    Mb_Age INTEGER,
    Mb_PAN VARCHAR(20),
    Mb_IdType INTEGER,
    Mb_IdNo VARCHAR(20),
    Mb_Mobile VARCHAR(50),
    Mb_BankBranch INTEGER,
    Mb_BankAcc VARCHAR(20),
    Mb_Active VARCHAR(1),
    Mb_SponserID INTEGER,
    Mb_KmCode INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS Mbr_Mst_RegNo ON Mbr_Mst (Mb_RegNo);
CREATE INDEX IF NOT EXISTS Mbr_Mst_Name ON Mbr_Mst (Mb_Name);
CREATE INDEX IF NOT EXISTS Mbr_Mst_Branch ON Mbr_Mst (Mb_BankBranch);

-- A member's permanent and present address, under the member's code.
CREATE TABLE IF NOT EXISTS Mbr_Add (
    Ma_MbrCode INTEGER NOT NULL PRIMARY KEY,
    Ma_PmHname VARCHAR(100),
    Ma_PmPlace VARCHAR(100),
    Ma_PmLocation VARCHAR(100),
    Ma_PmPost VARCHAR(100),
    Ma_PmDistrict VARCHAR(50),
    Ma_PmPin INTEGER,
    Ma_PrHname VARCHAR(100),
    Ma_PrPlace VARCHAR(100),
    Ma_PrLocation VARCHAR(100),
    Ma_PrPost VARCHAR(100),
    Ma_PrDistrict VARCHAR(50),
    Ma_PrPin INTEGER,
    Ma_PhoneNos VARCHAR(50)
);

-- The upline: one row per member, levels 1 (the sponsor) to 6 up the chain,
-- rebuilt under a new Msp_Code on every save of the member.
CREATE TABLE IF NOT EXISTS Mbr_Spn (
    Msp_Code INTEGER NOT NULL PRIMARY KEY,
    Msp_MbrCode INTEGER NOT NULL,
    Msp_SpLevel1 INTEGER NOT NULL DEFAULT 0,
    Msp_SpLevel2 INTEGER NOT NULL DEFAULT 0,
    Msp_SpLevel3 INTEGER NOT NULL DEFAULT 0,
    Msp_SpLevel4 INTEGER NOT NULL DEFAULT 0,
    Msp_SpLevel5 INTEGER NOT NULL DEFAULT 0,
    Msp_SpLevel6 INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS Mbr_Spn_Member ON Mbr_Spn (Msp_MbrCode);

-- Every member seen as a sponsor (made anew each time the schema is applied).
DROP VIEW IF EXISTS SponserView;
CREATE VIEW SponserView AS
SELECT Mb_Code AS Sp_Code, Mb_RegNo AS Sp_RegNo, Mb_Name AS Sp_Name, Mb_Mobile AS Sp_Mobile FROM Mbr_Mst;

-- Plan types; the plans of type 1 are the packages members register with.
CREATE TABLE IF NOT EXISTS KitPlan_Type (
    Kp_Code INTEGER NOT NULL PRIMARY KEY,
    Kp_Name VARCHAR(50),
    Kp_PrhNo INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS KitPlan_Type_Name ON KitPlan_Type (Kp_Name);

-- Plans (kits) with their six-level commission split.
CREATE TABLE IF NOT EXISTS Kit_Mst (
    Km_Code INTEGER NOT NULL PRIMARY KEY,
    Km_Name VARCHAR(50),
    Km_KpCode INTEGER,
    Km_Price BIGINT,
    Km_DlrPrice BIGINT,
    Km_PrdCompany BIGINT,
    Km_DstCompany BIGINT,
    Km_TotDivAmt BIGINT,
    Km_Levels INTEGER,
    Km_LAmt1 BIGINT,
    Km_LAmt2 BIGINT,
    Km_LAmt3 BIGINT,
    Km_LAmt4 BIGINT,
    Km_LAmt5 BIGINT,
    Km_LAmt6 BIGINT,
    Km_LRate1 BIGINT,
    Km_LRate2 BIGINT,
    Km_LRate3 BIGINT,
    Km_LRate4 BIGINT,
    Km_LRate5 BIGINT,
    Km_LRate6 BIGINT,
    Km_TotDivBalAmt BIGINT,
    Km_TotCompany BIGINT
);
CREATE UNIQUE INDEX IF NOT EXISTS Kit_Mst_Name ON Kit_Mst (Km_Name);
CREATE INDEX IF NOT EXISTS Kit_Mst_Type ON Kit_Mst (Km_KpCode);

-- The item lines of the plans, in Kr_SlNo order.
CREATE TABLE IF NOT EXISTS Kit_Rate (
    Kr_Code INTEGER NOT NULL,
    Kr_SlNo INTEGER,
    Kr_ItCd INTEGER,
    Kr_ItName VARCHAR(100),
    Kr_Rate BIGINT,
    Kr_Qty BIGINT,
    Kr_Gross BIGINT,
    Kr_TaxRt BIGINT,
    Kr_TaxAmt BIGINT,
    Kr_NetTotal BIGINT
);
CREATE INDEX IF NOT EXISTS Kit_Rate_Code ON Kit_Rate (Kr_Code);
