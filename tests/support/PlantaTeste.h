#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class TestHostDatabase;

// The pieces of a plant that the tests build again and again, one named
// step each, on a test host database. A test's own plant calls the steps it
// needs and adds its particular rows beside them, so it still reads whole
// in the test. The test operator is TestHostDatabase::kUser; the
// workstation is this machine's (NomeEstacao()).
class PlantaTeste {
public:
    explicit PlantaTeste(TestHostDatabase &host) : host(host) {}

    // Company `codigo` (KORVA_FIS.EMPRESA), with its SIF when given.
    void empresa(int codigo, const QString &razaoSocial, const QString &sif = QString());

    // The operator works for the company (KORVA.USUARIO_EMPRESA).
    void operadorDaEmpresa(int empresa);
    // The operator as employee 1 (KORVA_RH.FUNCIONARIO) with these rights
    // set, e.g. {"IMPRIMIR_ETIQUETA_DESOSSA"}.
    void funcionario(const QStringList &direitos);
    // The operator may work on the line / use the lot parameter.
    void linhaDoOperador(int idLinha);
    void loteDoOperador(int idParametroLote);

    // The stock movement that records production: type 51, species "ENP".
    void movimentoDeProducao();

    // The station's usual start: company 1 "Frigorifico" with the operator
    // as an employee who may print deboning labels, the deboning line 1
    // (factory code 007) of the operator, the production movement and the
    // company's production parameters with a production date limit of
    // three days.
    void desossaDaEmpresa();

    // The order `idTabelaPcp` is open (its hours history row `idHistorico`
    // in situation "A").
    void ordemAberta(int idTabelaPcp, int idHistorico);

    // Deboning order 10 of line 1, programmed today with priority 1, open.
    void ordemDaDesossa();
    // The unit KG, weighed (type "P"), and packaging 1 "Caixa" of 0.5 kg.
    void caixaEmQuilos();
    // Product 500 "P500" Picanha, 20 kg in packaging 1, 30 days, EAN 7890000000500.
    void picanha();
    // Lot parameter 1 of company 1, lot 7 of production, which the operator uses.
    void loteDaDesossa();

    // The workstation's device settings row (reader type "L"), with its
    // first label printer port when given.
    void estacao(int idParametroBalanca, int empresa, const QString &portaImpressora = QString());
    // Its default scale, a network scale on 127.0.0.1:porta; of the scale
    // model idBalanca when given.
    void balancaDeRede(int idItem, int idParametroBalanca, const QString &descricao, int porta,
                       const QVariant &idBalanca = QVariant());

    // Label numbering of the company without a box-number format, the
    // company not printed.
    void numeracaoEtiquetas(int empresa);
    // Template layout 1 "Caixa": the label shows the box number.
    void layoutCaixa();

private:
    TestHostDatabase &host;
};
