#pragma once

#include "C_Form5.h"

class QLabel;
class QPrinter;
class QTableView;
class QToolButton;
class TCachedQuery;

// The accounting inconsistencies the host's accounting triggers recorded
// (KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO), shown instead of the error
// dialog when an error names "CTB_ONLINE", with their report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QToolButton *B_Imprime;
    QTableView *DBGrid1;
    QLabel *lblTotal;
    TCachedQuery *Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();
    // Prints the report "Relação Inconsistências Contabilização".
    void Relatorio(QPrinter &printer);
};

// Shows the recorded inconsistencies to the operator, when there are any
// (what the error dialog runs for an accounting error).
void ExibeInconsistenciasContabeis();
