-- Core: users and their logs, the company's settings.
-- U_Pwd holds an Argon2id hash string, never a password.
CREATE TABLE IF NOT EXISTS Users (
    U_Id INTEGER NOT NULL PRIMARY KEY,
    U_Name VARCHAR(50) NOT NULL,
    U_Pwd VARCHAR(255),
    U_Level INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS Users_Name ON Users (U_Name);

-- One row per login; Lm_Id lets a logout stamp the row its own login wrote.
CREATE TABLE IF NOT EXISTS Login_Trn (
    Lm_Id INTEGER NOT NULL PRIMARY KEY,
    Lm_Date TIMESTAMP,
    Lm_Host VARCHAR(128),
    Lm_User VARCHAR(50),
    Lm_LinTime VARCHAR(8),
    Lm_LotTime VARCHAR(8)
);

-- The user-activity log. Am_PreState holds whole statements of the SQL console.
CREATE TABLE IF NOT EXISTS Activity_Trn (
    Am_Date TIMESTAMP,
    Am_Time VARCHAR(8),
    Am_Host VARCHAR(128),
    Am_UserId INTEGER,
    Am_Action VARCHAR(100),
    Am_PreState TEXT,
    Am_PostState VARCHAR(255),
    Am_AppVersion INTEGER
);
CREATE INDEX IF NOT EXISTS Activity_Trn_Date ON Activity_Trn (Am_Date);

-- The company's settings: one row, As_Index 1. A new company gets its
-- financial year (and the audit lock on its first day) when it is created.
CREATE TABLE IF NOT EXISTS Acc_Setup (
    As_Index INTEGER NOT NULL PRIMARY KEY,
    As_NetWork VARCHAR(1),
    As_PrintDate VARCHAR(1),
    As_PrintConfirm VARCHAR(1),
    As_PrintLedger VARCHAR(1),
    As_LdgFullPage VARCHAR(1),
    As_CshCrdChk VARCHAR(1),
    As_EntryDate VARCHAR(1),
    As_AudLockDate DATE,
    As_FinYear DATE,
    As_FinYearTo DATE,
    As_FontSizeType VARCHAR(1),
    As_FontSizeGlobal VARCHAR(1),
    As_ColorGlobal VARCHAR(1)
);
INSERT INTO Acc_Setup (As_Index, As_NetWork, As_PrintDate, As_PrintConfirm, As_PrintLedger, As_LdgFullPage,
    As_CshCrdChk, As_EntryDate, As_FontSizeType, As_FontSizeGlobal, As_ColorGlobal)
SELECT 1, 'N', 'Y', 'N', 'Y', 'N', 'N', 'C', 'M', 'Y', 'Y'
WHERE NOT EXISTS (SELECT 1 FROM Acc_Setup);

-- One row per save of a document, written in the save's own transaction: the
-- token its screen drew for the document, and what was saved ("Voucher 12").
-- A save whose commit was cut off is answered from this row, and the unique
-- key keeps a document saved again with the same token from being stored twice.
CREATE TABLE IF NOT EXISTS Save_Token (
    St_Token VARCHAR(40) NOT NULL PRIMARY KEY,
    St_What VARCHAR(100),
    St_Host VARCHAR(128),
    St_Time TIMESTAMP
);

-- The program's locks on PostgreSQL: a row lock on the lock key's row (made
-- on first use), which only a login that may change this table can take.
CREATE TABLE IF NOT EXISTS Kovra_Lock (
    Lk_Key BIGINT NOT NULL PRIMARY KEY
);

-- Names and numbers that must each name one record, found held by more than
-- one record of a company stored before its saves refused a second: one row
-- a key, in words, written by the upgrade; Kh_Told is 'Y' once an
-- administrator has been told at log-in.
CREATE TABLE IF NOT EXISTS Key_Held_Twice (
    Kh_No INTEGER NOT NULL PRIMARY KEY,
    Kh_Text TEXT NOT NULL,
    Kh_Told CHAR(1) NOT NULL
);

-- Sites an upgrade put on file because documents of a company stored before
-- its saves found their site on file post on them: one row a site, in
-- words; Sa_Told is 'Y' once an administrator has been told at log-in.
CREATE TABLE IF NOT EXISTS Site_Added (
    Sa_No INTEGER NOT NULL PRIMARY KEY,
    Sa_Text TEXT NOT NULL,
    Sa_Told CHAR(1) NOT NULL
);
