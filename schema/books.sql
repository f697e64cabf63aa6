-- Books of account.

-- Report rows of each workstation for the printed books (day book, cash
-- book, ledger, receipts and payments): Rl_Host names the workstation and
-- Rl_Index numbers its rows from 1. Texts are as wide as the books write
-- them (a narration line, an amount with its side); Rl_ClBal is BIGINT
-- ten-thousandths.
CREATE TABLE IF NOT EXISTS Rep_Ledger (
    Rl_Date VARCHAR(20),
    Rl_SlNo VARCHAR(50),
    Rl_Name VARCHAR(300),
    Rl_DrAmt VARCHAR(40),
    Rl_CrAmt VARCHAR(40),
    Rl_ClAmt VARCHAR(40),
    Rl_Host VARCHAR(128) NOT NULL,
    Rl_Index INTEGER NOT NULL,
    Rl_ClBal BIGINT,
    Rl_Group VARCHAR(300),
    PRIMARY KEY (Rl_Host, Rl_Index)
);

-- The page index of the printed ledger, per workstation: each account's
-- serial number (Rp_index, from 1), its name followed by a blank and the
-- page on which it begins.
CREATE TABLE IF NOT EXISTS Rep_Page (
    Rp_index INTEGER NOT NULL,
    Rp_Group VARCHAR(300),
    Rp_Page INTEGER,
    Rp_Host VARCHAR(128) NOT NULL,
    PRIMARY KEY (Rp_Host, Rp_index)
);

-- The report rows of the trial balance and the payroll registers, per
-- workstation: Rc_Host names the workstation and Rc_index numbers its rows
-- from 1. Rc_1 to Rc_10 are texts wide enough for a head's name or an
-- amount; the registers store their numbers in them as text.
CREATE TABLE IF NOT EXISTS Rep_Crys (
    Rc_1 VARCHAR(300),
    Rc_2 VARCHAR(300),
    Rc_3 VARCHAR(300),
    Rc_4 VARCHAR(300),
    Rc_5 VARCHAR(300),
    Rc_6 VARCHAR(300),
    Rc_7 VARCHAR(300),
    Rc_8 VARCHAR(300),
    Rc_9 VARCHAR(300),
    Rc_10 VARCHAR(300),
    Rc_Host VARCHAR(128) NOT NULL,
    Rc_index INTEGER NOT NULL,
    PRIMARY KEY (Rc_Host, Rc_index)
);

-- The final accounts' report rows, per workstation: Rp_1 to Rp_4 the four
-- cells of a statement line (a head's name or an amount text), Rp_Host the
-- workstation, Rp_index its rows from 1.
CREATE TABLE IF NOT EXISTS Rep_PandL (
    Rp_1 VARCHAR(300),
    Rp_2 VARCHAR(40),
    Rp_3 VARCHAR(300),
    Rp_4 VARCHAR(40),
    Rp_Host VARCHAR(128) NOT NULL,
    Rp_index INTEGER NOT NULL,
    PRIMARY KEY (Rp_Host, Rp_index)
);
