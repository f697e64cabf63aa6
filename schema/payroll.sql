-- Payroll.

-- Employees. Emp_AccCode is the employee's ledger (head 471); amounts are
-- BIGINT ten-thousandths.
CREATE TABLE IF NOT EXISTS Emp_Mst (
    Emp_Active VARCHAR(1),
    Emp_AccCode VARCHAR(8),
    Emp_Bank VARCHAR(50),
    Emp_BankAc VARCHAR(30),
    Emp_Basic BIGINT,
    Emp_Wph BIGINT,
    Emp_CrDr VARCHAR(6),
    Emp_CtgCode INTEGER,
    Emp_DA BIGINT,
    Emp_DsgCode INTEGER,
    Emp_DtEsiJn DATE,
    Emp_DtJoin DATE,
    Emp_DtPFJn DATE,
    Emp_DtRsgn DATE,
    Emp_Epf BIGINT,
    Emp_Esi BIGINT,
    Emp_EsiNo VARCHAR(30),
    Emp_Hra BIGINT,
    Emp_Name VARCHAR(100),
    Emp_NoLeaves INTEGER,
    Emp_OffDay VARCHAR(20),
    Emp_OpLoan BIGINT,
    Emp_OpSal BIGINT,
    Emp_PF BIGINT,
    Emp_PFNo VARCHAR(30),
    Emp_PolicyNo VARCHAR(30),
    Emp_Premium BIGINT,
    Emp_Refno INTEGER NOT NULL PRIMARY KEY,
    Emp_SalType VARCHAR(1),
    Emp_SecCode INTEGER,
    Emp_SitCode INTEGER,
    Emp_SplAll BIGINT,
    Emp_Status VARCHAR(30),
    Emp_UsCd VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS Emp_Mst_AccCode ON Emp_Mst (Emp_AccCode);

-- Quotation work: jobs at an agreed price, booked to a party's ledger.
CREATE TABLE IF NOT EXISTS Qtn_Trn (
    Qt_AccCode VARCHAR(8),
    Qt_Branch INTEGER,
    Qt_Date DATE,
    Qt_Narr VARCHAR(100),
    Qt_Amt BIGINT,
    Qt_No VARCHAR(50),
    Qt_RefNo INTEGER NOT NULL PRIMARY KEY,
    Qt_Site INTEGER,
    Qt_TypeOfWork VARCHAR(50),
    Qt_AccName VARCHAR(100)
);

-- Personal details of an employee, one row per employee (Ems_RefNo is the
-- employee's Emp_Refno).
CREATE TABLE IF NOT EXISTS Emp_Sub (
    Ems_Add1 VARCHAR(100),
    Ems_Add2 VARCHAR(100),
    Ems_Add3 VARCHAR(100),
    Ems_AdharId VARCHAR(30),
    Ems_Age INTEGER,
    Ems_BlGroup VARCHAR(10),
    Ems_Caste VARCHAR(50),
    Ems_City VARCHAR(50),
    Ems_Dob DATE,
    Ems_DrvLicNo VARCHAR(30),
    Ems_EMail VARCHAR(100),
    Ems_FName VARCHAR(100),
    Ems_Height BIGINT,
    Ems_HName VARCHAR(100),
    Ems_Mob VARCHAR(30),
    Ems_MStatus VARCHAR(20),
    Ems_MTongue VARCHAR(30),
    Ems_Name VARCHAR(100),
    Ems_PAdd1 VARCHAR(100),
    Ems_PAdd2 VARCHAR(100),
    Ems_PAdd3 VARCHAR(100),
    Ems_Phone VARCHAR(30),
    Ems_Photo VARCHAR(200),
    Ems_RefNo INTEGER NOT NULL PRIMARY KEY,
    Ems_Religion VARCHAR(30),
    Ems_Sex VARCHAR(10),
    Ems_Sign VARCHAR(200),
    Ems_State VARCHAR(50),
    Ems_VotersId VARCHAR(30),
    Ems_Weight BIGINT
);

-- The four code lists that classify employees. Names are stored in capitals,
-- so the unique key makes the duplicate test blind to letter case.
CREATE TABLE IF NOT EXISTS Emp_Dsg (
    Ed_Code INTEGER NOT NULL PRIMARY KEY,
    Ed_Name VARCHAR(50) NOT NULL UNIQUE,
    Ed_SortIndex INTEGER
);
CREATE TABLE IF NOT EXISTS Emp_Ctg (
    Ec_Code INTEGER NOT NULL PRIMARY KEY,
    Ec_Name VARCHAR(50) NOT NULL UNIQUE,
    Ec_SortIndex INTEGER
);
CREATE TABLE IF NOT EXISTS Emp_Sec (
    Es_Code INTEGER NOT NULL PRIMARY KEY,
    Es_Name VARCHAR(50) NOT NULL UNIQUE,
    Es_SortIndex INTEGER
);
CREATE TABLE IF NOT EXISTS Emp_Site (
    Et_Code INTEGER NOT NULL PRIMARY KEY,
    Et_Name VARCHAR(50) NOT NULL UNIQUE,
    Et_SortIndex INTEGER
);

-- Payroll's statutory figures: wage limits and contribution rates (BIGINT
-- ten-thousandths) and the working hours of a day.
CREATE TABLE IF NOT EXISTS General_SetUp (
    Gs_Refno INTEGER NOT NULL PRIMARY KEY,
    Gs_PfLimit BIGINT,
    Gs_Esilimit BIGINT,
    Gs_PfEmp BIGINT,
    Gs_EpfEmp BIGINT,
    Gs_EsiEmp BIGINT,
    Gs_PfEmpS BIGINT,
    Gs_EpfEmpS BIGINT,
    Gs_EsiEmpS BIGINT,
    Gs_WrkDys SMALLINT
);

-- Attendance lines: one row per employee line of a day's sheet. Ats_Site is
-- the site worked at (St_Refno); quantities and amounts are BIGINT
-- ten-thousandths.
CREATE TABLE IF NOT EXISTS Attn_Sub (
    Ats_RefNo INTEGER NOT NULL,
    Ats_SlNo INTEGER NOT NULL,
    Ats_EmpAccCode VARCHAR(8),
    Ats_Attendance BIGINT,
    Ats_AddHr BIGINT,
    Ats_DedHr BIGINT,
    Ats_Wph BIGINT,
    Ats_Basic BIGINT,
    Ats_Amt BIGINT,
    Ats_SalType VARCHAR(1),
    Ats_Site INTEGER,
    Ats_Branch INTEGER,
    Ats_Date DATE,
    PRIMARY KEY (Ats_RefNo, Ats_SlNo)
);
CREATE INDEX IF NOT EXISTS Attn_Sub_Site ON Attn_Sub (Ats_Site);
CREATE INDEX IF NOT EXISTS Attn_Sub_Date ON Attn_Sub (Ats_Date);

-- Attendance sheets: one row per day's sheet; its lines are "Attn_Sub".
CREATE TABLE IF NOT EXISTS Attn_Trn (
    Att_RefNo INTEGER NOT NULL PRIMARY KEY,
    Att_Date DATE,
    Att_EntryDate DATE,
    Att_Site INTEGER,
    Att_Branch INTEGER
);
CREATE INDEX IF NOT EXISTS Attn_Trn_Date ON Attn_Trn (Att_Date);

-- Leave sheets of monthly employees, one per date and site, with their rows.
-- Days and amounts are BIGINT ten-thousandths.
CREATE TABLE IF NOT EXISTS Leave_Trn (
    Lvt_RefNo INTEGER NOT NULL PRIMARY KEY,
    Lvt_Branch INTEGER,
    Lvt_Date DATE,
    Lvt_EntryDate DATE,
    Lvt_Site INTEGER
);
CREATE INDEX IF NOT EXISTS Leave_Trn_Date ON Leave_Trn (Lvt_Date, Lvt_Site);
CREATE TABLE IF NOT EXISTS Leave_Sub (
    Lvs_SlNo INTEGER NOT NULL,
    Lvs_Amt BIGINT,
    Lvs_Leave BIGINT,
    Lvs_Basic BIGINT,
    Lvs_Branch INTEGER,
    Lvs_Date DATE,
    Lvs_EmpAccCode VARCHAR(8),
    Lvs_RefNo INTEGER NOT NULL,
    Lvs_Site INTEGER,
    Lvs_SalType VARCHAR(1),
    Lvs_narration VARCHAR(100),
    PRIMARY KEY (Lvs_RefNo, Lvs_SlNo)
);
CREATE INDEX IF NOT EXISTS Leave_Sub_Date ON Leave_Sub (Lvs_Date);

-- Working days of each calendar month; every company starts with the twelve rows.
CREATE TABLE IF NOT EXISTS WRK_DYS (
    WRK_MONTH INTEGER NOT NULL PRIMARY KEY,
    WRK_DESC VARCHAR(20),
    WRK_DAYS INTEGER
);
INSERT INTO WRK_DYS (WRK_MONTH, WRK_DESC, WRK_DAYS)
SELECT m, d, n FROM (
    SELECT 1 AS m, 'January' AS d, 31 AS n UNION ALL SELECT 2, 'February', 29 UNION ALL SELECT 3, 'March', 31
    UNION ALL SELECT 4, 'April', 30 UNION ALL SELECT 5, 'May', 31 UNION ALL SELECT 6, 'June', 30
    UNION ALL SELECT 7, 'July', 31 UNION ALL SELECT 8, 'August', 30 UNION ALL SELECT 9, 'September', 31
    UNION ALL SELECT 10, 'October', 30 UNION ALL SELECT 11, 'November', 31 UNION ALL SELECT 12, 'December', 30
) months WHERE NOT EXISTS (SELECT 1 FROM WRK_DYS);

-- The muster roll: one row per day, one line per employee and day. Times are
-- 'HH:mm:ss' text.
CREATE TABLE IF NOT EXISTS IO_Trn (
    It_Refno INTEGER NOT NULL PRIMARY KEY,
    It_Site VARCHAR(10),
    It_Date DATE
);
CREATE INDEX IF NOT EXISTS IO_Trn_Date ON IO_Trn (It_Date);
CREATE TABLE IF NOT EXISTS IO_Sub (
    Is_Refno INTEGER NOT NULL,
    Is_site VARCHAR(50),
    Is_Date DATE,
    Is_Code VARCHAR(100),
    Is_Slno SMALLINT NOT NULL,
    Is_EmpCode INTEGER,
    Is_InTime VARCHAR(8),
    IS_OutTime VARCHAR(8),
    Is_EmpLeave SMALLINT,
    Is_Month VARCHAR(20),
    PRIMARY KEY (Is_Refno, Is_Slno)
);
CREATE INDEX IF NOT EXISTS IO_Sub_Date ON IO_Sub (Is_Date);

-- Salary payments: one "Sal_Trn" header per payment, one "Sal_Sub" line per
-- employee paid. Amounts are BIGINT ten-thousandths; Ss_GivenSal is the
-- amount paid (the same value as Ss_NetSal), which the reload and the
-- statements read; Ss_PayRun the pay run (Pay_Sub's Ps_Refno) whose record
-- gave the line's net payable (0 or none: the employee's last of the month).
CREATE TABLE IF NOT EXISTS Sal_Trn (
    St_Refno INTEGER NOT NULL PRIMARY KEY,
    St_Site VARCHAR(10),
    St_Year VARCHAR(10),
    St_Month VARCHAR(20),
    St_Date DATE,
    St_PFlag VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS Sal_Trn_Date ON Sal_Trn (St_Date);
CREATE TABLE IF NOT EXISTS Sal_Sub (
    Ss_Refno INTEGER NOT NULL,
    Ss_P_Refno INTEGER NOT NULL,
    Ss_Site VARCHAR(50),
    Ss_Year VARCHAR(10),
    Ss_Month VARCHAR(20),
    Ss_Code VARCHAR(100),
    Ss_Status VARCHAR(10),
    SS_AcCd VARCHAR(100),
    Ss_NetSal BIGINT,
    Ss_SrDate DATE,
    Ss_EmpCode INTEGER,
    Ss_CatCode INTEGER,
    Ss_MonthNo SMALLINT,
    Ss_TotSal BIGINT,
    Ss_OpSal BIGINT,
    Ss_PFlag VARCHAR(1),
    Ss_GivenSal BIGINT,
    Ss_PayRun INTEGER,
    PRIMARY KEY (Ss_Refno, Ss_P_Refno)
);
CREATE INDEX IF NOT EXISTS Sal_Sub_Month ON Sal_Sub (Ss_Year, Ss_Month);

-- Monthly pay records: one "Pay_Trn" row per pay run, one "Pay_Sub" record
-- per employee of the run (found by run and employee code).
CREATE TABLE IF NOT EXISTS Pay_Trn (
    Pt_RefNo INTEGER NOT NULL PRIMARY KEY,
    Pt_Site VARCHAR(50),
    Pt_Year VARCHAR(10),
    Pt_Month VARCHAR(20),
    Pt_Date DATE,
    Pt_PstDt DATE,
    Pt_Type VARCHAR(10),
    Pt_PFlag VARCHAR(1)
);
CREATE TABLE IF NOT EXISTS Pay_Sub (
    Ps_Refno INTEGER NOT NULL,
    Ps_P_Refno INTEGER NOT NULL,
    Ps_Site VARCHAR(50),
    Ps_Year VARCHAR(10),
    Ps_Month VARCHAR(20),
    Ps_Code VARCHAR(100),
    Ps_EmpCode INTEGER,
    Ps_LeaveD BIGINT,
    Ps_LpLeaveD BIGINT,
    Ps_Leave BIGINT,
    Ps_LpLeave BIGINT,
    Ps_SalDay BIGINT,
    Ps_Basic BIGINT,
    Ps_Da BIGINT,
    Ps_Hra BIGINT,
    Ps_StAll BIGINT,
    Ps_Incent BIGINT,
    Ps_SpAll BIGINT,
    Ps_OffOt BIGINT,
    Ps_OtherAll BIGINT,
    Ps_Gross BIGINT,
    Ps_Pf_Emp INTEGER,
    Ps_Epf_Emp BIGINT,
    Ps_Esi_Emp INTEGER,
    Ps_Pf_Emr BIGINT,
    Ps_Epf_Emr BIGINT,
    Ps_Esi_Emr BIGINT,
    Ps_AdvRec BIGINT,
    Ps_LonRec BIGINT,
    Ps_PrfTax BIGINT,
    Ps_IncTax BIGINT,
    Ps_OthDed BIGINT,
    Ps_NetDed BIGINT,
    Ps_NetSal BIGINT,
    Ps_Date DATE,
    Ps_PdtDt DATE,
    Ps_PFlag VARCHAR(1),
    Ps_MonthNo SMALLINT,
    Ps_Type VARCHAR(10),
    Ps_Salary BIGINT,
    PRIMARY KEY (Ps_Refno, Ps_P_Refno)
);
CREATE INDEX IF NOT EXISTS Pay_Sub_Month ON Pay_Sub (Ps_Year, Ps_Month);
CREATE INDEX IF NOT EXISTS Pay_Sub_Emp ON Pay_Sub (Ps_EmpCode);

-- Salary advances: one "Adv_Trn" header per entry, one "Adv_Sub" line per
-- employee; As_AcCd is the Dm_Code of the description paid through.
CREATE TABLE IF NOT EXISTS Adv_Trn (
    At_Refno INTEGER NOT NULL PRIMARY KEY,
    At_Site VARCHAR(10),
    At_Date DATE,
    At_Month VARCHAR(20),
    At_PFlag VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS Adv_Trn_Date ON Adv_Trn (At_Date);
CREATE TABLE IF NOT EXISTS Adv_Sub (
    As_Refno INTEGER NOT NULL,
    As_P_Refno INTEGER NOT NULL,
    As_Site VARCHAR(50),
    As_Date DATE,
    As_Code VARCHAR(100),
    As_AcCd VARCHAR(20),
    AS_CrDr VARCHAR(1),
    As_SalAdv BIGINT,
    As_OthLon BIGINT,
    As_PFlag VARCHAR(1),
    As_EmpCode INTEGER,
    As_EmpSal BIGINT,
    As_Month VARCHAR(20),
    As_Year VARCHAR(10),
    As_MonthNo SMALLINT,
    As_OpSal BIGINT,
    As_Remark VARCHAR(100),
    PRIMARY KEY (As_Refno, As_P_Refno)
);
CREATE INDEX IF NOT EXISTS Adv_Sub_Emp ON Adv_Sub (As_EmpCode, As_Year, As_Month);

-- The descriptions (cash or bank) a salary or an advance is paid through.
-- A new company has none; the firm brings its own rows.
CREATE TABLE IF NOT EXISTS Desc_Mst (
    Dm_Code INTEGER NOT NULL PRIMARY KEY,
    Dm_Name VARCHAR(50)
);

-- Pay-slip runs: one header per run of a salary type over a period, and one
-- line per employee (and site, for daily and weekly runs) with the amount
-- posted as salary payable. Amounts are BIGINT ten-thousandths.
CREATE TABLE IF NOT EXISTS PaySlip_Trn (
    Pst_RefNo INTEGER NOT NULL PRIMARY KEY,
    Pst_Branch INTEGER,
    Pst_Date DATE,
    Pst_FromDate DATE,
    Pst_No INTEGER,
    Pst_SalType VARCHAR(1),
    Pst_Site INTEGER,
    Pst_ToDate DATE,
    Pst_TotAmt BIGINT
);
CREATE INDEX IF NOT EXISTS PaySlip_Trn_Type ON PaySlip_Trn (Pst_SalType, Pst_ToDate);
CREATE TABLE IF NOT EXISTS PaySlip_Sub (
    Pss_Basic BIGINT,
    Pss_Branch INTEGER,
    Pss_EmpAccCode VARCHAR(8),
    Pss_RefNo INTEGER NOT NULL,
    Pss_SalType VARCHAR(1),
    Pss_Site INTEGER,
    Pss_SlNo INTEGER,
    Pss_TotAmt BIGINT,
    Pss_TotAttn BIGINT
);
CREATE INDEX IF NOT EXISTS PaySlip_Sub_RefNo ON PaySlip_Sub (Pss_RefNo);
-- Income-tax slabs: a named income range with its tax figure. Amounts are
-- BIGINT ten-thousandths.
CREATE TABLE IF NOT EXISTS Inc_Slab (
    Inc_Refno INTEGER NOT NULL PRIMARY KEY,
    Inc_Slab VARCHAR(50),
    Inc_Range1 BIGINT,
    Inc_Range2 BIGINT,
    Inc_Tax BIGINT
);

-- Lists the payroll statements offer and the room stays the advance register
-- reads. Nothing in the program writes them; a new company has them empty and
-- the firm brings its own rows. A category named "CONSOLIDATED" stands for all.
CREATE TABLE IF NOT EXISTS EmpCategory_Mst (
    Cat_Code INTEGER NOT NULL PRIMARY KEY,
    Cat_Name VARCHAR(50)
);
CREATE TABLE IF NOT EXISTS Emp_Desg (
    Ed_Refno INTEGER NOT NULL PRIMARY KEY,
    Ed_Name VARCHAR(50)
);
CREATE TABLE IF NOT EXISTS Room_Mst (
    Rm_No VARCHAR(20) NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS Ch_Trn (
    Ch_RmNo VARCHAR(20),
    Ch_Datein DATE,
    Ch_Dateout DATE,
    Ch_Advance BIGINT,
    Ch_status VARCHAR(5)
);
CREATE INDEX IF NOT EXISTS Ch_Trn_Room ON Ch_Trn (Ch_RmNo, Ch_Datein);
