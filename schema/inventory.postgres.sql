-- Inventory statements only PostgreSQL needs.

-- The sales and purchase summary's work rows are the latest run's alone:
-- unlogged, a run's year of rows costs no write-ahead log, and a server
-- that crashes comes back with the table empty (the next run fills it).
-- A company from before schema 43 loses the rows' key as well.
ALTER TABLE Temp_SlsRpt DROP CONSTRAINT IF EXISTS temp_slsrpt_pkey;
ALTER TABLE Temp_SlsRpt SET UNLOGGED;
