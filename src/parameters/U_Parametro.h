#pragma once

#include "framework/C_EntryGrid5.h"

#include <QPointer>

class QTableView;
class TF_ParametroDetalhe;

// The production parameter list, opened by Ex_F_ParametroPCP: the record of
// every company. New, change and delete all go through the detail screen;
// the record's defaults, its save checks and the upkeep of the job that
// blocks inactive products run on this list's query, inside the save.
class TF_Parametro : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget *parent = nullptr);

    QTableView *DBGrid1;
    // The detail screen of the operation in course, where a refused check
    // sends the user back to the field.
    QPointer<TF_ParametroDetalhe> F_ParametroDetalhe;

    void FormShow() override;
    // The one handler of B_Novo, B_Altera, B_Exclui and the grid's double
    // click: the sender chooses the detail screen's operation.
    void B_NovoClick(QObject *Sender);
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterOpen();
    void MainTableAfterInsert();
    void MainTableBeforePost();
};

extern TF_Parametro *F_Parametro;
