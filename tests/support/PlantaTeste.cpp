#include "PlantaTeste.h"

#include "TestHostDatabase.h"

#include "entry/U_KORVA.h"

namespace {

// The employee, company, line and lot rows all take the user name from here, so they describe one
// and the same operator.
QString operador() { return QLatin1String(TestHostDatabase::kUser); }

} // namespace

void PlantaTeste::empresa(int codigo, const QString &razaoSocial, const QString &sif)
{
    // Without a SIF the column is left out of the statement, so it takes the default of the table
    // instead of an empty text.
    if (sif.isEmpty())
        host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (?, ?)"),
                  {codigo, razaoSocial});
    else
        host.exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (?, ?, ?)"),
                  {codigo, razaoSocial, sif});
}

void PlantaTeste::operadorDaEmpresa(int empresa)
{
    host.exec(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?, ?)"),
              {operador(), empresa});
}

void PlantaTeste::funcionario(const QStringList &direitos)
{
    // Rights are column names, which cannot be bound, so they go into the SQL text with one "1"
    // each: two rights A and B give the columns "A, B" and the values "1, 1". The list needs at
    // least one right, or the statement would end in a stray comma.
    QStringList valores(direitos.size(), QStringLiteral("1"));
    host.exec(QStringLiteral("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, %1) VALUES (1, ?, %2)")
                  .arg(direitos.join(QLatin1String(", ")), valores.join(QLatin1String(", "))),
              {operador()});
}

void PlantaTeste::linhaDoOperador(int idLinha)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) VALUES (?, ?)"),
              {idLinha, operador()});
}

void PlantaTeste::loteDoOperador(int idParametroLote)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_LOTE_USUARIO (ID_PARAMETRO_LOTE, USUARIO) VALUES (?, ?)"),
              {idParametroLote, operador()});
}

void PlantaTeste::movimentoDeProducao()
{
    host.exec(QStringLiteral("INSERT INTO KORVA_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO, CODIGO_ESPECIE) "
                             "VALUES (51, 'ENP')"));
}

// Company 1 is created here without a SIF. A test that calls this step should not also call
// empresa(1, ...) or the single steps below with the same values.
void PlantaTeste::desossaDaEmpresa()
{
    empresa(1, QStringLiteral("Frigorifico"));
    operadorDaEmpresa(1);
    funcionario({QStringLiteral("IMPRIMIR_ETIQUETA_DESOSSA")});
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                             "TIPO_PROCESSO, CODIGO_FABRICA) VALUES (1, 1, 'Desossa', 'D', '007')"));
    linhaDoOperador(1);
    movimentoDeProducao();
    // PRODUCAO 51 is the movement type that movimentoDeProducao() has just inserted; the two
    // numbers have to stay equal.
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO, "
                             "DIAS_LIMITE_PRODUCAO) VALUES (1, 1, 51, 3)"));
}

void PlantaTeste::ordemAberta(int idTabelaPcp, int idHistorico)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                             "ID_TABELA_PCP, SITUACAO) VALUES (?, ?, 'A')"),
              {idHistorico, idTabelaPcp});
}

void PlantaTeste::ordemDaDesossa()
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                             "DESCRICAO, DATA_PROGRAMACAO, PRIORIDADE, OPERACAO) "
                             "VALUES (10, 1, 1, 'OP Desossa', TRUNC(SYSDATE), 1, 'P')"));
    // Takes history row 1 for order 10, so another order opened beside it should bring its own
    // history number.
    ordemAberta(10, 1);
}

// Both rows are what picanha() refers to, by the code 'KG' and by packaging number 1.
void PlantaTeste::caixaEmQuilos()
{
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA) "
                             "VALUES ('KG', 'P')"));
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) "
                             "VALUES (1, 'Caixa', 0.5)"));
}

void PlantaTeste::picanha()
{
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                             "CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, ID_EMBALAGEM, DIAS_VALIDADE) "
                             "VALUES (500, 'P500', 'Picanha', 'KG', 20, 1, 30)"));
    // The barcode sits in its own table and is tied to the product by 500 and to company 1.
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EAN, CODIGO_EMPRESA, "
                             "PADRAO) VALUES (500, '7890000000500', 1, '13')"));
}

void PlantaTeste::loteDaDesossa()
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, "
                             "DESCRICAO, OPERACAO, ORIGEM) VALUES (1, 1, 7, 'Lote da desossa', 'PR', 'P')"));
    // The 1 is the ID_PARAMETRO_LOTE inserted above, not the lot number, which is 7.
    loteDoOperador(1);
}

// The row is stored under NomeEstacao(), the name of the machine running the test. An empty port
// is passed as an empty QVariant, not as an empty string.
void PlantaTeste::estacao(int idParametroBalanca, int empresa, const QString &portaImpressora)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
                             "TIPO_LEITOR, PORTA_IMPRESSORA_1) VALUES (?, ?, ?, 'L', ?)"),
              {idParametroBalanca, empresa, NomeEstacao(),
               portaImpressora.isEmpty() ? QVariant() : QVariant(portaImpressora)});
}

void PlantaTeste::balancaDeRede(int idItem, int idParametroBalanca, const QString &descricao, int porta,
                                const QVariant &idBalanca)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
                             "ID_PARAMETRO_BALANCA, ID_BALANCA, DESCRICAO_BALANCA, COMUNICACAO, IP, IP_PORTA, PADRAO) "
                             "VALUES (?, ?, ?, ?, 'I', '127.0.0.1', ?, 1)"),
              {idItem, idParametroBalanca, idBalanca, descricao, porta});
}

void PlantaTeste::numeracaoEtiquetas(int empresa)
{
    host.exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, FORMATO_NUMERO_CAIXA, "
                             "IMPRIME_EMPRESA) VALUES (?, NULL, 0)"),
              {empresa});
}

void PlantaTeste::layoutCaixa()
{
    // The query's parameter, its column alias and the placeholder in the label text all carry the
    // name NUMERO_CAIXA, so a rename has to cover all three.
    host.exec(QStringLiteral("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, "
                             "LAYOUT_ETIQUETA) VALUES (1, 'Caixa', 1, 1, 'SELECT :NUMERO_CAIXA NUMERO_CAIXA FROM DUAL', "
                             "'^XA^FD<<NUMERO_CAIXA>>^FS^XZ')"));
}
