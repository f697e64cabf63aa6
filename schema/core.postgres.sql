-- Core statements only PostgreSQL needs (SQLite keeps no column widths).

-- The activity log keeps a console statement whole; databases made before cut it at 255.
ALTER TABLE Activity_Trn ALTER COLUMN Am_PreState TYPE TEXT;
