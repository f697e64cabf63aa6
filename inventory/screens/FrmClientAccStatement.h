#pragma once
// "Client Account Statement": Enter in the To date opens the client list;
// choosing a client runs the statement for it. "Export To Word" writes the
// statement of the client last chosen as a document and opens it.

#include "ClientStatement.h"
#include "PickList.h"
#include "TradeRegisterWindow.h"

namespace kovra {

class FrmClientAccStatement : public TradeRegisterWindow, public PickListHost {
    Q_OBJECT
public:
    explicit FrmClientAccStatement(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    void ShowReport() override;
    void ExportWordfile();

    const StatementClient& client() const { return client_; }

protected:
    void run() override;

private:
    void openClientList();
    void clientPicked(int row);

    PickList* fraList_;
    StatementClient client_;
};

}  // namespace kovra
