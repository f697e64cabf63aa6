-- Core: users and their logs.
-- U_Pwd holds an Argon2id hash string, never a password.
CREATE TABLE IF NOT EXISTS Users (
    U_Id INTEGER NOT NULL PRIMARY KEY,
    U_Name VARCHAR(50) NOT NULL,
    U_Pwd VARCHAR(255),
    U_Level INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS Users_Name ON Users (U_Name);
