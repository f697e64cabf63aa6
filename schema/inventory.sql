-- Inventory.

-- Sites: the places the firm works or trades at. Postings, vouchers and
-- payroll lines carry a site number; entry screens pick sites by name.
CREATE TABLE IF NOT EXISTS Site_Mst (
    St_Refno INTEGER NOT NULL PRIMARY KEY,
    St_Name VARCHAR(100),
    St_Address VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS Site_Mst_Name ON Site_Mst (St_Name);
