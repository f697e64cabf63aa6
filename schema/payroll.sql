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
    Emp_CrDr VARCHAR(1),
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
