-- Administration: the tables the core reads at login.

-- The company letterhead. A new company has one row of branch 1.
CREATE TABLE IF NOT EXISTS Address_Mst (
    Add_Name VARCHAR(100),
    Add_Add1 VARCHAR(100),
    Add_Add2 VARCHAR(100),
    Add_ADD3 VARCHAR(100),
    Add_PH1 VARCHAR(30),
    Add_PH2 VARCHAR(30),
    Add_MOB VARCHAR(30),
    Add_CSTNo VARCHAR(30),
    Add_TINNo VARCHAR(30),
    Add_Branch INTEGER
);
INSERT INTO Address_Mst (Add_Name, Add_Add1, Add_Add2, Add_ADD3, Add_PH1, Add_PH2, Add_MOB, Add_CSTNo, Add_TINNo, Add_Branch)
SELECT '', '', '', '', '', '', '', '', '', 1
WHERE NOT EXISTS (SELECT 1 FROM Address_Mst);

-- Printing settings of the company: one row at most.
CREATE TABLE IF NOT EXISTS Rm_PrinterSetup (
    Rm_Bill VARCHAR(20),
    Rm_SlsPrint VARCHAR(20),
    Rm_PrhPrint VARCHAR(20),
    Rm_GTime VARCHAR(10),
    Rm_EBed VARCHAR(1),
    Rm_LxTax1 BIGINT,
    Rm_LxTax2 BIGINT,
    Rm_LxTax3 BIGINT,
    Rm_StValue BIGINT,
    Rm_LinePerPage INTEGER,
    Rm_ToKotPrinter VARCHAR(1),
    Rm_BillPrePrint VARCHAR(1),
    Rm_KotPrinterName VARCHAR(100),
    Rm_DefaultPrinterName VARCHAR(100),
    Rm_BlBo INTEGER,
    Rm_BlAo INTEGER,
    Rm_BlBb INTEGER,
    Rm_BlAb INTEGER,
    Rm_Rlf VARCHAR(1)
);

-- Access levels of the main window's menu items, one row per item, matched
-- to the items by Mm_Name; Mm_Seq only keeps the items' order for the
-- access-level screen. A level of 0 lets every user see or use the item.
CREATE TABLE IF NOT EXISTS Mnu_Mst (
    Mm_Name VARCHAR(60) NOT NULL PRIMARY KEY,
    Mm_Seq INTEGER,
    mm_Caption VARCHAR(100),
    Mm_Level INTEGER DEFAULT 0,
    Mm_H INTEGER DEFAULT 0,
    Mm_A INTEGER DEFAULT 0,
    Mm_M INTEGER DEFAULT 0,
    Mm_D INTEGER DEFAULT 0,
    Mm_V INTEGER DEFAULT 0,
    Mm_P INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Mnu_Mst_Seq ON Mnu_Mst (Mm_Seq);

-- Colour schemes: one row per scheme and area ("BackGround", "Help",
-- "User"). Colours are Windows colour numbers as signed decimal text
-- (0x00BBGGRR; 0x80000000 + n is system colour n).
CREATE TABLE IF NOT EXISTS Color_Mst (
    Cm_Area VARCHAR(20) NOT NULL,
    Cm_Fc VARCHAR(11),
    Cm_Fcf VARCHAR(11),
    Cm_Bc VARCHAR(11),
    Cm_Bcf VARCHAR(11),
    Cm_Rpt VARCHAR(11),
    Cm_SaveClr VARCHAR(11),
    Cm_Scheme VARCHAR(128) NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS Color_Mst_Scheme ON Color_Mst (Cm_Scheme, Cm_Area);
-- The shared scheme "Temp" starts as the plain palette "Default 14".
INSERT INTO Color_Mst (Cm_Area, Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf, Cm_Rpt, Cm_SaveClr, Cm_Scheme)
SELECT 'BackGround', '-2147483630', '-2147483630', '16777215', '8438015', '16777215', '-2147483633', 'Temp'
WHERE NOT EXISTS (SELECT 1 FROM Color_Mst WHERE Cm_Scheme = 'Temp' AND Cm_Area = 'BackGround');
INSERT INTO Color_Mst (Cm_Area, Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf, Cm_Scheme)
SELECT 'Help', '-2147483630', '-2147483630', '16777215', '16777215', 'Temp'
WHERE NOT EXISTS (SELECT 1 FROM Color_Mst WHERE Cm_Scheme = 'Temp' AND Cm_Area = 'Help');
INSERT INTO Color_Mst (Cm_Area, Cm_Fc, Cm_Fcf, Cm_Bc, Cm_Bcf, Cm_Scheme)
SELECT 'User', '-2147483630', '-2147483630', '16777215', '16777215', 'Temp'
WHERE NOT EXISTS (SELECT 1 FROM Color_Mst WHERE Cm_Scheme = 'Temp' AND Cm_Area = 'User');
