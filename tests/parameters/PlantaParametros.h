#pragma once

// A small plant for the production parameter screens: three companies, the
// first two with a record that passes every save check, movement types of
// each operation, active and inactive layouts, motives; and a helper that
// changes a company's record through the real list and detail screens.

#include "ScriptedInteraction.h"
#include "TestHostDatabase.h"

#include "entry/CachedQuery.h"
#include "parameters/U_Parametro.h"
#include "parameters/U_ParametroDetalhe.h"

#include <QApplication>
#include <QToolButton>
#include <QtTest>

#include <functional>

// Movement types: 10 entry whose species affects cost, 11 entry whose
// species does not, 20 exit. Layouts: 1 active, 9 inactive. Motives: 1.
inline void criaPlantaParametros(TestHostDatabase &host)
{
    for (const char *sql : {
             "DELETE FROM KORVA_PCP.PARAMETROS", "DELETE FROM DBA_JOBS",
             "DELETE FROM KORVA_FIS.EMPRESA", "DELETE FROM KORVA_MAT.TIPO_MOVIMENTACAO",
             "DELETE FROM KORVA_MAT.ESPECIE", "DELETE FROM KORVA_VEN.LAYOUT_EXP",
             "DELETE FROM KORVA_MAT.MOTIVO_BLOQUEIO_MATERIAL", "DELETE FROM KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO",
             "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um'), "
             "(2, 'Frigorífico Dois'), (3, 'Frigorífico Três')",
             "INSERT INTO KORVA_MAT.ESPECIE (CODIGO_ESPECIE, INCIDE_VALOR_CUSTO) VALUES ('CUS', 1), ('SEM', 0)",
             "INSERT INTO KORVA_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, CODIGO_ESPECIE, OPERACAO) "
             "VALUES (10, 'Entrada', 'CUS', 'E'), (11, 'Entrada sem custo', 'SEM', 'E'), (20, 'Saída', 'CUS', 'S')",
             "INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, DESCRICAO, ATIVO) "
             "VALUES (1, 1, 'Caixa', 1), (9, 1, 'Antigo', 0)",
             "INSERT INTO KORVA_MAT.MOTIVO_BLOQUEIO_MATERIAL (ID_MOTIVO_BLOQUEIO_MATERIAL, DESCRICAO, ATIVO, TIPO) "
             "VALUES (1, 'Inativo', 1, 'I')",
             "INSERT INTO KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO (ID_MOTIVO_ESTORNO, DESCRICAO) VALUES (1, 'Erro')",
             "INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, TARA_CARRETILHA, TARA_GANCHEIRA, "
             "ID_MOTIVO_ESTORNO, QTDE_MESES_BLOQUEIO_PRODUTO, ID_MOTIVO_BLOQUEIO_PRODUTO, BLOQUEIO_PRODUTOS_INATIVOS) "
             "VALUES (1, 1, 0, 0, 1, 6, 1, 0), (2, 2, 0, 0, 1, 6, 1, 0)"})
        host.exec(QString::fromUtf8(sql));
}

// Opens the list, makes the company's record current and runs `operacao`
// (the button: B_Novo, B_Altera, B_Exclui); the detail screen, shown, is
// handed to `naTela`, which acts on it. Other dialogs go to `outroDialogo`.
inline void abreDetalhe(ScriptedInteraction &operador, int empresa, const char *operacao,
                        const std::function<void(TF_ParametroDetalhe &)> &naTela,
                        const std::function<int(QDialog &)> &outroDialogo = {})
{
    TF_Parametro lista;
    lista.show();
    QApplication::setActiveWindow(&lista);
    for (int i = 0; i < lista.MainTable->RecordCount(); ++i) {
        lista.MainTable->setRecNo(i);
        if (lista.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).toInt() == empresa)
            break;
    }
    operador.onDialog = [&](QDialog &dialogo) {
        auto *detalhe = qobject_cast<TF_ParametroDetalhe *>(&dialogo);
        if (!detalhe)
            return outroDialogo ? outroDialogo(dialogo) : int(QDialog::Accepted);
        detalhe->show();
        QApplication::setActiveWindow(detalhe);
        naTela(*detalhe);
        detalhe->hide();
        return detalhe->result();
    };
    lista.findChild<QToolButton *>(QLatin1String(operacao))->click();
    operador.onDialog = nullptr;
}

// A value of the company's record in the database.
inline QVariant noBanco(TestHostDatabase &host, int empresa, const QString &coluna)
{
    return host.value(QStringLiteral("SELECT %1 FROM KORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = ?").arg(coluna),
                      {empresa});
}
