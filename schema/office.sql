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
