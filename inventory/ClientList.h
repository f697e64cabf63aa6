#pragma once
// The client list: the party rows of "Client_Mst" as the client screen prints them.

namespace kovra {

class Connection;

// "ClRpt.txt": every client by name with bank and IFSC. Sets RptFile.
void WriteClientList(Connection& c);

}  // namespace kovra
