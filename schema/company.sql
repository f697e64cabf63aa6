-- The company list, database "Company".
CREATE TABLE IF NOT EXISTS Company_Mst (
    Cm_Code VARCHAR(40) NOT NULL PRIMARY KEY,
    Cm_Name VARCHAR(100),
    Cm_Address VARCHAR(200),
    Cm_Template VARCHAR(40),
    Cm_Display VARCHAR(1) DEFAULT 'Y',
    Cm_FinYear DATE,
    Cm_FinYearTo DATE
);

-- The program's locks on PostgreSQL: a row lock on the lock key's row (made
-- on first use), which only a login that may change this table can take.
CREATE TABLE IF NOT EXISTS Kovra_Lock (
    Lk_Key BIGINT NOT NULL PRIMARY KEY
);
