-- Office tools.

-- The address book. AddrFull is the printable address block built from the
-- five lines after Section and the pin; CommonId ties a copy to the record it
-- came from ("S" and the supplier code for a supplier).
CREATE TABLE IF NOT EXISTS Contacts (
    Id INTEGER NOT NULL PRIMARY KEY,
    Section VARCHAR(40),
    Name VARCHAR(100),
    Add1 VARCHAR(100),
    Add2 VARCHAR(100),
    City VARCHAR(100),
    District VARCHAR(100),
    State VARCHAR(40),
    Pin VARCHAR(40),
    PhoneRes VARCHAR(50),
    PhoneOff VARCHAR(40),
    Mobile VARCHAR(40),
    Fax VARCHAR(40),
    Email VARCHAR(40),
    Web VARCHAR(40),
    CommonId VARCHAR(20),
    Dob DATE,
    DobOfWedd DATE,
    PassExpDt DATE,
    VisaExpDt DATE,
    AddrFull VARCHAR(600)
);
CREATE INDEX IF NOT EXISTS Contacts_CommonId ON Contacts (CommonId);
CREATE INDEX IF NOT EXISTS Contacts_Name ON Contacts (Name);

-- Standard letter texts, one per occasion.
CREATE TABLE IF NOT EXISTS Message_Mst (
    RefNo INTEGER NOT NULL PRIMARY KEY,
    Occassion VARCHAR(40),
    Message TEXT
);

-- Dated entries with a reminder. Time and ReminderTime are 'HH:mm:ss' text.
CREATE TABLE IF NOT EXISTS Schedule (
    RefNo INTEGER NOT NULL PRIMARY KEY,
    Date DATE,
    Time VARCHAR(8),
    ReminderDt DATE,
    ReminderTime VARCHAR(8),
    NoOfTimes BIGINT, -- whole number
    Frequency BIGINT, -- whole number
    Particulars VARCHAR(100),
    Status VARCHAR(1),
    PlaySound VARCHAR(40)
);
CREATE INDEX IF NOT EXISTS Schedule_Particulars ON Schedule (Particulars);

-- Service calls (job cards). Sc_No holds the job card's number as text;
-- Sc_Refno is drawn by the save. Status "N" pending, "Y" finished; amounts in
-- ten-thousandths.
CREATE TABLE IF NOT EXISTS ServiceCall (
    Sc_Refno INTEGER NOT NULL PRIMARY KEY,
    Sc_No VARCHAR(40),
    Sc_CallDate DATE,
    Sc_Section VARCHAR(40),
    Sc_Name VARCHAR(40),
    Sc_Add1 VARCHAR(40),
    Sc_Add2 VARCHAR(40),
    Sc_Add3 VARCHAR(40),
    Sc_phone VARCHAR(40),
    Sc_Mob VARCHAR(40),
    Sc_Amc VARCHAR(1),
    Sc_Complent VARCHAR(40),
    Sc_Item VARCHAR(40),
    Sc_Narration VARCHAR(40),
    Sc_Engeneerid VARCHAR(40),
    Sc_EngeneerName VARCHAR(40),
    Sc_SerExpence BIGINT,
    Sc_SerCharge BIGINT,
    Sc_FinshDate DATE,
    Sc_SaleDate DATE,
    Sc_Status VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ServiceCall_No ON ServiceCall (Sc_No);
CREATE INDEX IF NOT EXISTS ServiceCall_Name ON ServiceCall (Sc_Name);
CREATE INDEX IF NOT EXISTS ServiceCall_Status ON ServiceCall (Sc_Status, Sc_FinshDate);
