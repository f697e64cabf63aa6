-- Payroll statements only PostgreSQL needs (SQLite keeps no column widths).

-- The salary screen stores the balance's side as 'CREDIT' or 'DEBIT'; databases
-- made before hold it in one character.
ALTER TABLE Emp_Mst ALTER COLUMN Emp_CrDr TYPE VARCHAR(6);
