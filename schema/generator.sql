-- Source generator.

-- Which inputs a screen shows and in which order; the rows come with the
-- company database and the program only reads them.
CREATE TABLE IF NOT EXISTS Form_Mst (
    Fm_Name VARCHAR(50),
    Fm_CtrlType VARCHAR(50),
    Fm_CtrlName VARCHAR(50),
    Fm_LblName VARCHAR(50),
    Fm_AcceptInput VARCHAR(1),
    Fm_DynamicIndex INTEGER
);
CREATE INDEX IF NOT EXISTS Form_Mst_Name ON Form_Mst (Fm_Name, Fm_DynamicIndex);
