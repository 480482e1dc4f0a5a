/*
 * Describes the columns of a parameter record as one ordered table: for each column its SQL type,
 * editor, place, label, default and write mode. Small builders fill in what a kind of column
 * shares, monta lists the entries, and ColunasParametros keeps the result until the program ends.
 * The two lookups read that same table, one by column name and one by place, and return pointers
 * into it rather than copies. The order of the entries matters, because the columns of a place
 * come back in table order.
 */
#include "ColunasParametros.h"

namespace {

using E = TEditorParametro;

// Every builder of a new column ends here, directly or through another one, so a field set here
// reaches the whole table. Fields it does not take, such as descricao, sufixo or escrita, keep
// what TColunaParametro gives them unless a builder sets them afterwards. Without a padrao
// argument the default is an invalid QVariant, which means no value and is not the same as 0.
TColunaParametro coluna(const QString &nome, const QString &tipoSql, E editor, const QString &lugar,
                        const QString &rotulo, const QVariant &padrao = {})
{
    TColunaParametro c;
    c.nome = nome;
    c.tipoSql = tipoSql;
    c.editor = editor;
    c.lugar = lugar;
    c.rotulo = rotulo;
    c.padrao = padrao;
    return c;
}

// Every movement column refers to the same table and key, so callers pass only what differs.
// descricao is a name paired with nome, not text for the user: PRODUCAO goes with
// DESCRICAO_PRODUCAO. It has to be passed because no rule derives it; RECEPCAO_IMPORTACAO_PRODUTO,
// for instance, goes with DESC_REC_IMPORTACAO_PRODUTO.
TColunaParametro movimento(const QString &nome, const QString &lugar, const QString &rotulo,
                           const QString &descricao)
{
    // padrao is left out, so the column carries an invalid QVariant instead of a 0 that could be
    // taken for a movement code.
    TColunaParametro c = coluna(nome, QStringLiteral("NUMBER"), E::TipoMovimento, lugar, rotulo);
    c.descricao = descricao;
    c.tabela = QStringLiteral("KORVA_MAT.TIPO_MOVIMENTACAO");
    c.chave = QStringLiteral("CODIGO_TIPO_MOVIMENTACAO");
    return c;
}

// Same shape as movimento, but against the layout table. The key keeps its name in that table
// whatever the column here is called: LAYOUT_PALLET refers to ID_LAYOUT_EXP. Only the product
// identification layout has the same name on both sides, so nome and chave must not be treated as
// one.
TColunaParametro layout(const QString &nome, const QString &lugar, const QString &rotulo, const QString &descricao)
{
    TColunaParametro c = coluna(nome, QStringLiteral("NUMBER"), E::Layout, lugar, rotulo);
    c.descricao = descricao;
    c.tabela = QStringLiteral("KORVA_VEN.LAYOUT_EXP");
    c.chave = QStringLiteral("ID_LAYOUT_EXP");
    return c;
}

// For references whose table is not shared by a whole family of columns. All six arguments are
// strings, so two of them swapped would still compile. The key belongs to the referenced table and
// may differ from nome: ID_MOTIVO_BLOQUEIO_PRODUTO refers to ID_MOTIVO_BLOQUEIO_MATERIAL, while
// ID_MOTIVO_ESTORNO has the same name on both sides.
TColunaParametro codigo(const QString &nome, const QString &lugar, const QString &rotulo, const QString &descricao,
                        const QString &tabela, const QString &chave)
{
    TColunaParametro c = coluna(nome, QStringLiteral("NUMBER"), E::Codigo, lugar, rotulo);
    c.descricao = descricao;
    c.tabela = tabela;
    c.chave = chave;
    return c;
}

// Three kinds of default occur in the table. Leaving padrao out gives 0, an explicit 1 gives a
// mark whose default is on, as in IMPRESSAO_AUTOMATICA_TENDAL, and an explicit {} gives an invalid
// QVariant, so CONFIRMAR_PRODUTO_SAIDA_PROD has no default at all. That {} is not redundant:
// without it the column would default to 0.
TColunaParametro marca(const QString &nome, const QString &lugar, const QString &rotulo, const QVariant &padrao = 0)
{
    return coluna(nome, QStringLiteral("NUMBER"), E::Marca, lugar, rotulo, padrao);
}

// The optional arguments come in a fixed order, so giving a later one means spelling out the
// earlier ones: PERCENTUAL_VARIACAO_PESO passes {} as its default to reach "%" and 2. The -1 of
// decimais cannot be a count of places, which keeps a column that states none, such as PH_MINIMO,
// apart from one that asks for 0.
TColunaParametro numero(const QString &nome, const QString &lugar, const QString &rotulo,
                        const QVariant &padrao = {}, const QString &sufixo = {}, int decimais = -1)
{
    TColunaParametro c = coluna(nome, QStringLiteral("NUMBER"), E::Numero, lugar, rotulo, padrao);
    c.sufixo = sufixo;
    c.decimais = decimais;
    return c;
}

// Each item is written as value=text, with the value to the left of the first = sign. The default
// has to match one of those left sides: PADRAO_ETQ_RASTREABILIDADE defaults to N among N and A,
// METODO_RENDIMENTO_PONDERADO to 0 among 0 and 1. tipoSql is an argument, unlike in marca or
// numero, because some lists hold a letter in a VARCHAR2(1) and others a NUMBER.
TColunaParametro opcoes(const QString &nome, const QString &tipoSql, const QString &lugar, const QString &rotulo,
                        const QVariant &padrao, const QStringList &itens)
{
    TColunaParametro c = coluna(nome, tipoSql, E::Opcoes, lugar, rotulo, padrao);
    c.opcoes = itens;
    return c;
}

// Takes its argument by value, so the flag is set on a copy and the call can wrap another builder
// right inside the list. The flag does not name the column it joins, so the entry depends on
// standing just after its partner: PH_MAXIMO, labelled "a", follows PH_MINIMO, labelled "PH", and
// the pair reads as a range.
TColunaParametro naMesmaLinha(TColunaParametro c)
{
    c.mesmaLinha = true;
    return c;
}

// Written on every save but edited by no control.
TColunaParametro carregada(const QString &nome, const QVariant &padrao = {},
                           TEscritaParametro escrita = TEscritaParametro::Sempre)
{
    // With no control there is nothing to position or name, hence the empty place and label. The
    // empty place also keeps these columns out of ColunasNoLugar for every named place. The type
    // is fixed to NUMBER, so a column of another type needs coluna itself.
    TColunaParametro c = coluna(nome, QStringLiteral("NUMBER"), E::Nenhum, QString(), QString(), padrao);
    // Replaces whatever mode coluna left, so for these columns it is explicit: Sempre unless the
    // caller asks for SoInsercao or, through lida, Nunca.
    c.escrita = escrita;
    return c;
}

// A carregada with the mode Nunca and no default, since a column that is not written has no use
// for one. Its entries are still part of the table, so ColunaParametro finds them by name like the
// others.
TColunaParametro lida(const QString &nome)
{
    return carregada(nome, {}, TEscritaParametro::Nunca);
}

// Puts the table together in steps: the place names, then the entries that need a rarer editor or
// an extra setting, then the list itself. A new column goes at the point of the list where it
// should appear among the columns of its place; an entry held in a local has no effect until the
// list mentions it.
QList<TColunaParametro> monta()
{
    // Places are paths with / between the levels, and ColunasNoLugar compares these exact strings.
    // One place may be the start of another, as Estoque/Quarteio is of Estoque/Quarteio/Ajuste
    // Quarteio Automático, yet the two are separate and neither holds the other's columns. Using
    // the constants keeps the columns of a place together, since a single different accent or
    // space would make a new place.
    const QString producao = QStringLiteral("Estoque/Produção/Produção");
    const QString reprocessamento = QStringLiteral("Estoque/Produção/Reprocessamento");
    const QString reclassificacao = QStringLiteral("Estoque/Produção/Reclassificação");
    const QString recepcao = QStringLiteral("Estoque/Recepção");
    const QString quarteio = QStringLiteral("Estoque/Quarteio");
    const QString ajusteQuarteio = QStringLiteral("Estoque/Quarteio/Ajuste Quarteio Automático");
    const QString estorno = QStringLiteral("Estoque/Estorno");
    const QString interno = QStringLiteral("Estoque/Expedição/Interno");
    const QString quebraExpedicao = QStringLiteral("Estoque/Expedição/Interno/Quebra de Frio");
    const QString remessa = QStringLiteral("Estoque/Expedição/Remessa Armazenagem");
    const QString beneficiamento = QStringLiteral("Estoque/Expedição/Beneficiamento Externo");
    const QString transformacao = QStringLiteral("Estoque/Transformação Produto");
    const QString requisicao = QStringLiteral("Estoque/Requisição Produtos");
    const QString inventario = QStringLiteral("Estoque/Inventário");
    const QString enderecamento = QStringLiteral("Estoque/Endereçamento de Caixas");
    const QString prodGeral = QStringLiteral("Produção/Geral");
    const QString paradas = QStringLiteral("Produção/Controle Paradas");
    const QString ficha = QStringLiteral("Produção/Layout Ficha Técnica");
    const QString bloqueio = QStringLiteral("Produção/Bloqueio de Produtos Inativos");
    const QString servico = QStringLiteral("Produção/Bloqueio de Produtos Inativos/Serviço");
    const QString etiquetas = QStringLiteral("Etiquetas/Impressão de Etiquetas");
    const QString opcoesEtiquetas = QStringLiteral("Etiquetas/Impressão de Etiquetas/Opções");
    const QString automatica = QStringLiteral("Etiquetas/Impressão Automática");
    const QString entrada = QStringLiteral("Entrada Produção/Limites");
    const QString ph = QStringLiteral("Entrada Produção/PH");
    const QString quebraDesossa = QStringLiteral("Entrada Produção/Quebra de Frio");
    const QString entradaOutros = QStringLiteral("Entrada Produção/Desossa");
    const QString pesQuarteio = QStringLiteral("Pesagem Quarteio/Quarteio");
    const QString pesQuarteioEtiquetas = QStringLiteral("Pesagem Quarteio/Impressão de Etiquetas");
    const QString pesGeral = QStringLiteral("Pesagem Geral/Taras");
    const QString montagem = QStringLiteral("Pallet/Montagem Pallet");
    const QString gancheira = QStringLiteral("Pallet/Pallet de Gancheira");
    const QString conferencia = QStringLiteral("Pesagem Conferência Carcaça/Conferência");
    const QString estornoProducao = QStringLiteral("Permissões/Estorno Produção");
    const QString rendimento = QStringLiteral("Rendimento Desossa/Miúdos/Rendimento");

    // Shared by the one-letter columns: the four models of the technical sheet and the two option
    // lists that hold a letter. A default for any of them must be a single character.
    const QString texto1 = QStringLiteral("VARCHAR2(1)");
    const QString modeloA = QStringLiteral("A");

    // With SoInsercao the record's id and, below, its company are marked for the insert only.
    // Under carregada's own default, Sempre, they would be marked for writing on every save.
    TColunaParametro chave = carregada(QStringLiteral("ID_PARAMETROS"), {}, TEscritaParametro::SoInsercao);
    TColunaParametro empresa = carregada(QStringLiteral("CODIGO_EMPRESA"), {}, TEscritaParametro::SoInsercao);

    // Editors without a builder of their own, such as Hora, Contador or SQL, go straight through
    // coluna. The order of these locals says nothing about where they appear; the list below
    // decides that. This column is a DATE although its editor is for an hour, as Oracle has no
    // type for a time alone and its DATE carries both.
    TColunaParametro horaInicio = coluna(QStringLiteral("HORA_INICIO_DIA"), QStringLiteral("DATE"), E::Hora,
                                         prodGeral, QStringLiteral("Hora Início Dia Trabalho"));
    // The name is in lower case here. ColunaParametro ignores case, so QUANTIDADE_SEGUNDA_VIA
    // finds it, but a plain == on nome would not.
    TColunaParametro segundaVia = coluna(QStringLiteral("quantidade_segunda_via"), QStringLiteral("NUMBER"),
                                         E::Contador, prodGeral,
                                         QStringLiteral("Limite Segunda Via Etiqueta Testeira"));
    // Also an hour, but held as a NUMBER and with an editor of its own. Hora goes with the DATE
    // column above, so the two editors are not interchangeable.
    TColunaParametro horaJob = coluna(QStringLiteral("HORA_BLOQUEIO_PRODUTO"), QStringLiteral("NUMBER"), E::HoraJob,
                                      servico, QStringLiteral("Horário Execução"));
    TColunaParametro idJob = coluna(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO"), QStringLiteral("NUMBER"),
                                    E::Exibe, servico, QStringLiteral("ID Job"));
    // The 100 in the type is the limit for the text entered here. Although declared before the two
    // SQL entries, it is listed after them, as the last column of its place.
    TColunaParametro mascara = coluna(QStringLiteral("MASCARA_CODIGO_RASTREABILIDADE"), QStringLiteral("VARCHAR2(100)"),
                                      E::Texto, etiquetas, QStringLiteral("Máscara Código Rastreabilidade"));
    // 4000 is the longest VARCHAR2 a table column takes under Oracle's standard string size, so a
    // longer statement does not fit. In Qt label text & marks the next letter as the shortcut, so
    // "S&QL" reads as SQL with Q as its key; a real ampersand is written &&, as in "Modelo P&&D".
    TColunaParametro sqlCodigo = coluna(QStringLiteral("SQL_CODIGO_BARRAS"), QStringLiteral("VARCHAR2(4000)"), E::SQL,
                                        etiquetas, QStringLiteral("S&QL Código Barras"));
    TColunaParametro sqlTendal = coluna(QStringLiteral("SQL_CARNE_COM_OSSO"), QStringLiteral("VARCHAR2(4000)"), E::SQL,
                                        etiquetas, QStringLiteral("S&QL Etiqueta Tendal"));
    // Has the same effect as naMesmaLinha. It ties this entry to sqlCodigo, so the two have to
    // stay next to each other, in this order, in the list.
    sqlTendal.mesmaLinha = true;
    // The place is written out here but has to equal opcoesEtiquetas, which the neighbouring
    // entries of the list use. If that path is renamed, this literal must follow, or the column
    // drops out of what ColunasNoLugar returns for it.
    TColunaParametro limiteMultiplas = numero(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA"), QStringLiteral("Etiquetas/Impressão de Etiquetas/Opções"),
                                              QStringLiteral("Limitar Quantidade Etiquetas Múltiplas"), 0);
    TColunaParametro quarteioExpedicao = marca(QStringLiteral("UTILIZA_QUARTEIO_EXPEDICAO"), pesQuarteio,
                                               QStringLiteral("Utiliza Quarteio na Expedição"));

    // The four models differ only in name and label. The lambda captures by reference, which holds
    // because it is called only inside the return expression, while texto1, ficha and modeloA
    // still exist; it must not be kept beyond monta.
    const auto modelo = [&](const QString &nome, const QString &rotulo) {
        return coluna(nome, texto1, E::Modelo, ficha, rotulo, modeloA);
    };

    // The order inside a place is what ColunasNoLugar returns, and an entry with mesmaLinha relies
    // on the one before it, so moving a line can change more than the look of the list. Entries of
    // different places may be mixed: the Controle Paradas columns stand in the middle of the
    // Produção/Geral ones, and the filter by place separates them. A second entry with the same
    // nome could not be reached by name, because that lookup stops at the first match.
    return {
        chave,
        empresa,
        // Estoque, Tipos de Movimento
        movimento(QStringLiteral("PRODUCAO"), producao, QStringLiteral("Entrada Produção"), QStringLiteral("DESCRICAO_PRODUCAO")),
        movimento(QStringLiteral("DESOSSA"), producao, QStringLiteral("Saída Matéria-Prima"), QStringLiteral("DESCRICAO_DESOSSA")),
        movimento(QStringLiteral("ID_TIPO_MOVIM_PESAGEM_PRODUTO"), producao, QStringLiteral("Entrada Pesagem Produto"), QStringLiteral("DESCRICAO_PESAGEM_PRODUTO")),
        movimento(QStringLiteral("REPROCESSAMENTO"), reprocessamento, QStringLiteral("Tipo Mov. Entrada"), QStringLiteral("DESCRICAO_REPROCESSO")),
        movimento(QStringLiteral("REPROCESSAMENTO_SAIDA"), reprocessamento, QStringLiteral("Tipo Mov. Saída"), QStringLiteral("DESCRICAO_REPROCESSO_SAIDA")),
        movimento(QStringLiteral("RECLASSIFICACAO"), reclassificacao, QStringLiteral("Tipo Mov. Entrada"), QStringLiteral("DESCRICAO_RECLASSIF")),
        movimento(QStringLiteral("RECLASSIFICACAO_SAIDA"), reclassificacao, QStringLiteral("Tipo Mov. Saída"), QStringLiteral("DESCRICAO_RECLASSIF_SAIDA")),
        movimento(QStringLiteral("RECEPCAO_ENTRADA"), recepcao, QStringLiteral("Transferência de Produtos"), QStringLiteral("DESCRICAO_RECEPCAO_ENTRADA")),
        movimento(QStringLiteral("RECEPCAO_DEVOLUCAO"), recepcao, QStringLiteral("Devolução de Produtos"), QStringLiteral("DESCRICAO_RECEPCAO_DEVOLUCAO")),
        movimento(QStringLiteral("RECEPCAO_ENTRADA_MATERIAL"), recepcao, QStringLiteral("Entrada de Materiais"), QStringLiteral("DESCRICAO_RECEPCAO_MATERIAL")),
        movimento(QStringLiteral("RECEPCAO_TRANSFERENCIA_EXP"), recepcao, QStringLiteral("Transferência Exportação"), QStringLiteral("DESCRICAO_RECEPCAO_TRANSF_EXP")),
        movimento(QStringLiteral("RECEPCAO_COMPRA_PRODUTOS"), recepcao, QStringLiteral("Compra de Produtos"), QStringLiteral("DESCRICAO_RECEPCAO_COMPRA")),
        movimento(QStringLiteral("RECEPCAO_IMPORTACAO_PRODUTO"), recepcao, QStringLiteral("Importação de Produtos"), QStringLiteral("DESC_REC_IMPORTACAO_PRODUTO")),
        movimento(QStringLiteral("RECEPCAO_CANCELAMENTO_NFE"), recepcao, QStringLiteral("Cancelamento NFe"), QStringLiteral("DESCRICAO_RECEPCAO_CANCEL_NFE")),
        movimento(QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"), quarteio, QStringLiteral("Tipo de Movimento Entrada"), QStringLiteral("DESCRICAO_QUARTEIO_ENTRADA")),
        movimento(QStringLiteral("TIPO_MOV_QUARTEIO_SAIDA"), quarteio, QStringLiteral("Tipo de Movimento Saída"), QStringLiteral("DESCRICAO_QUARTEIO_SAIDA")),
        movimento(QStringLiteral("TP_MOV_QUARTEIO_AUTO_AJUSTE_E"), ajusteQuarteio, QStringLiteral("Tipo de Movimento Entrada"), QStringLiteral("DESC_TP_MOV_AJUSTE_QUARTEIO_E")),
        movimento(QStringLiteral("TP_MOV_QUARTEIO_AUTO_AJUSTE_S"), ajusteQuarteio, QStringLiteral("Tipo de Movimento Saída"), QStringLiteral("DESC_TP_MOV_AJUSTE_QUARTEIO_S")),
        movimento(QStringLiteral("ESTORNO_ENTRADA"), estorno, QStringLiteral("Estorno de Entrada"), QStringLiteral("DESCRICAO_ESTORNO_ENTRADA")),
        movimento(QStringLiteral("ESTORNO_SAIDA"), estorno, QStringLiteral("Estorno de Saída"), QStringLiteral("DESCRICAO_ESTORNO_SAIDA")),
        movimento(QStringLiteral("EXPEDICAO"), interno, QStringLiteral("Saída"), QStringLiteral("DESCRICAO_EXPEDICAO")),
        movimento(QStringLiteral("ESTORNO_EXPEDICAO"), interno, QStringLiteral("Entrada/Estorno"), QStringLiteral("DESCRICAO_ESTORNO_EXPEDICAO")),
        marca(QStringLiteral("UTILIZA_QUEBRA_FRIO_EXPEDICAO"), quebraExpedicao, QStringLiteral("Utiliza Controle de Quebra de Frio")),
        movimento(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA"), quebraExpedicao, QStringLiteral("Tipo de Movimento Entrada"), QStringLiteral("DESC_AJUSTE_EXPEDICAO_ENTRADA")),
        movimento(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA"), quebraExpedicao, QStringLiteral("Tipo de Movimento Saída"), QStringLiteral("DESC_AJUSTE_EXPEDICAO_SAIDA")),
        movimento(QStringLiteral("TIPO_MOV_ENTRADA_REMESSA"), remessa, QStringLiteral("Entrada"), QStringLiteral("DESC_ENTRADA_REMESSA_ARMAZEM")),
        movimento(QStringLiteral("TIPO_MOV_SAIDA_REMESSA_ARMAZEM"), remessa, QStringLiteral("Saída"), QStringLiteral("DESC_SAIDA_REMESSA_ARMAZEM")),
        movimento(QStringLiteral("TIPO_MOV_ESTORNO_ENT_REMESSA"), remessa, QStringLiteral("Estorno Entrada"), QStringLiteral("DESC_EST_ENTR_REMESSA_ARMAZEM")),
        movimento(QStringLiteral("TIPO_MOV_ESTORNO_SAIDA_REMESSA"), remessa, QStringLiteral("Estorno Saída"), QStringLiteral("DESC_EST_SAIDA_REMESSA_ARMAZEM")),
        movimento(QStringLiteral("TP_MOV_ENTRADA_BENEFICIAMENTO"), beneficiamento, QStringLiteral("Entrada"), QStringLiteral("DESC_TP_MOV_ENTRADA_BENEFIC")),
        movimento(QStringLiteral("TP_MOV_SAIDA_BENEFICIAMENTO"), beneficiamento, QStringLiteral("Saída"), QStringLiteral("DESC_TP_MOV_SAIDA_BENEFIC")),
        movimento(QStringLiteral("DECOMPOSICAO_ENTRADA"), transformacao, QStringLiteral("Tipo de Movimento Entrada"), QStringLiteral("DESC_DECOMPOSICAO_ENTRADA")),
        movimento(QStringLiteral("DECOMPOSICAO_SAIDA"), transformacao, QStringLiteral("Tipo de Movimento Saída"), QStringLiteral("DESC_DECOMPOSICAO_SAIDA")),
        movimento(QStringLiteral("REQUISICAO_ESTORNO"), requisicao, QStringLiteral("Tipo Movimento Estorno"), QStringLiteral("DESC_REQUISICAO_ESTORNO")),
        // Estoque, Inventário and Endereçamento de Caixas
        movimento(QStringLiteral("ENTRADA_BALANCO_PRODUTO"), inventario, QStringLiteral("Entrada Balanço"), QStringLiteral("DESC_ENTRADA_BALANCO_PRODUTO")),
        movimento(QStringLiteral("SAIDA_BALANCO_PRODUTO"), inventario, QStringLiteral("Saída Balanço"), QStringLiteral("DESC_SAIDA_BALANCO_PRODUTO")),
        marca(QStringLiteral("UTILIZA_PALLET_INVENTARIO"), inventario, QStringLiteral("Utilizar Palletização na Contagem das Caixas")),
        marca(QStringLiteral("UTILIZA_DATA_BASE_INVENTARIO"), inventario, QStringLiteral("Utiliza Data Base Inventário")),
        marca(QStringLiteral("PERMITE_LEITURA_PALLET_INVENT"), inventario, QStringLiteral("Utilizar Leitura de Etiquetas Pallet na Contagem das Caixas")),
        marca(QStringLiteral("PRODUTO_VENCIDO_INVENTARIO"), inventario, QStringLiteral("Emitir mensagem de alerta de Produto Vencido")),
        numero(QStringLiteral("DIAS_AVENCER_INVENTARIO"), inventario, QStringLiteral("Emitir Mensagem de Produto a"), 0, QStringLiteral("dias de Vencer")),
        marca(QStringLiteral("INFORMAR_ENDERECO"), enderecamento, QStringLiteral("Obrigatório Informar Endereço")),
        marca(QStringLiteral("INFORMA_CAMARA_ENDERECAMENTO"), enderecamento, QStringLiteral("Informar Câmara Endereçamento"), 1),
        marca(QStringLiteral("NAO_UTILIZA_SAIDA_ENDER"), enderecamento, QStringLiteral("Não utilizar opção de \"Saída\" no Endereçamento")),
        // Produção
        numero(QStringLiteral("PERCENTUAL_VARIACAO_PESO"), prodGeral, QStringLiteral("Variação Peso"), {}, QStringLiteral("%"), 2),
        horaInicio,
        marca(QStringLiteral("FINALIZA_ORDEM_AUTOMATICO"), prodGeral, QStringLiteral("Finaliza Ordem de Produção Automático")),
        marca(QStringLiteral("UTILIZA_DATA_PRODUCAO_ITEM"), prodGeral, QStringLiteral("Utiliza Data de Produção no Item")),
        marca(QStringLiteral("USA_ORDEM_PRODUCAO_GENERICA"), prodGeral, QStringLiteral("Utiliza Ordem de Produção Genérica")),
        marca(QStringLiteral("UTILIZA_CONTROLE_PRODUCAO"), prodGeral, QStringLiteral("Utiliza tela de Controle da Produção")),
        marca(QStringLiteral("FILTRAR_ORDEM_VENDA_LINHA"), prodGeral, QStringLiteral("Filtrar Ordens Venda da Empresa Linha Produção")),
        marca(QStringLiteral("RELACIONA_RECEPCAO_COM_OP"), prodGeral, QStringLiteral("Relacionar Lote de Matéria Prima com Recepção Física de Mercadoria")),
        marca(QStringLiteral("EXIBIR_FATOR_FICHA"), prodGeral, QStringLiteral("Exibir fator da Ficha Técnica na OP")),
        marca(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP"), prodGeral, QStringLiteral("Exige Produto na Pesagem de Matéria Prima da O.P.")),
        marca(QStringLiteral("UTILIZA_CONTROLE_PARADAS"), paradas, QStringLiteral("Ativar Controle Paradas")),
        numero(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS"), paradas, QStringLiteral("Tempo Ocioso"), {}, QStringLiteral("Minutos")),
        codigo(QStringLiteral("ID_MOTIVO_ESTORNO"), prodGeral, QStringLiteral("Motivo Estorno Última Pesagem"), QStringLiteral("DESCRICAO_MOTIVO_ESTORNO"),
               QStringLiteral("KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO"), QStringLiteral("ID_MOTIVO_ESTORNO")),
        marca(QStringLiteral("PERMITE_INF_PAR_AD_IMP_EQ_INT"), prodGeral, QStringLiteral("Permite informar parâmetros adicionais na Impressão da Etiqueta Interna"), 1),
        numero(QStringLiteral("DIAS_LIMITE_PROD_RETROATIVA"), prodGeral, QStringLiteral("Limite de dias para Data Produção Retroativa"), 5),
        marca(QStringLiteral("CERTIFICADO_RECEPCAO_ETIQUETA"), prodGeral, QStringLiteral("Atribuir Certificado Sanitário da Recepção Física nas Etiquetas Produzidas")),
        modelo(QStringLiteral("LAYOUT_FICHA_COMERCIAL"), QStringLiteral("Modelo Comercial")),
        modelo(QStringLiteral("LAYOUT_FICHA_EXPORTACAO"), QStringLiteral("Modelo Exportação")),
        modelo(QStringLiteral("LAYOUT_FICHA_FABRICA"), QStringLiteral("Modelo Fábrica")),
        modelo(QStringLiteral("LAYOUT_FICHA_PD"), QStringLiteral("Modelo P&&D")),
        marca(QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS"), bloqueio, QStringLiteral("Ativar Bloqueio de Produtos Inativos")),
        numero(QStringLiteral("QTDE_MESES_BLOQUEIO_PRODUTO"), bloqueio, QStringLiteral("Sem Produção/Movimentação"), {}, QStringLiteral("Meses")),
        codigo(QStringLiteral("ID_MOTIVO_BLOQUEIO_PRODUTO"), bloqueio, QStringLiteral("Motivo"), QStringLiteral("DESCRICAO_MOTIVO_BLOQUEIO"),
               QStringLiteral("KORVA_MAT.MOTIVO_BLOQUEIO_MATERIAL"), QStringLiteral("ID_MOTIVO_BLOQUEIO_MATERIAL")),
        horaJob,
        idJob,
        marca(QStringLiteral("UTILIZA_COLETA_AMOSTRA_LOTE"), prodGeral, QStringLiteral("Ativar Controle de Coleta Amostra")),
        segundaVia,
        marca(QStringLiteral("CONFIRMAR_PRODUTO_SAIDA_PROD"), prodGeral, QStringLiteral("Informar Produto a cada Pesagem na Saída da Produção"), {}),
        // Etiquetas
        layout(QStringLiteral("ID_LAYOUT_EXP"), etiquetas, QStringLiteral("Layout Identificação Produto"), QStringLiteral("DESCRICAO_LAYOUT")),
        layout(QStringLiteral("LAYOUT_PALLET"), etiquetas, QStringLiteral("Layout Pallet"), QStringLiteral("DESCRICAO_PALLET")),
        layout(QStringLiteral("LAYOUT_PALLET_EAN"), etiquetas, QStringLiteral("Layout Pallet Misto"), QStringLiteral("DESCRICAO_PALLET_MISTO")),
        layout(QStringLiteral("LAYOUT_PALLET_HOMOGENEO"), etiquetas, QStringLiteral("Layout Pallet Homogêneo"), QStringLiteral("DESCRICAO_PALLET_HOMOGENEO")),
        layout(QStringLiteral("LAYOUT_PALLET_PESO"), etiquetas, QStringLiteral("Layout Pallet com Peso"), QStringLiteral("DESCRICAO_PALLET_PESO")),
        numero(QStringLiteral("PESO_MEDIO_PALLET"), etiquetas, QStringLiteral("Peso Médio dos Pallets"), {}, QStringLiteral("kg"), 2),
        codigo(QStringLiteral("CODIGO_BARRAS_PADRAO"), etiquetas, QStringLiteral("Código de Barras Padrão"), QStringLiteral("DECRICAO_CODIGO_BARRA"),
               QStringLiteral("KORVA_PCP.PARAMETRO_CODIGO_BARRAS"), QStringLiteral("ID_PARAMETRO_CODIGO_BARRAS")),
        sqlCodigo,
        sqlTendal,
        layout(QStringLiteral("LAYOUT_PORCIONADO"), etiquetas, QStringLiteral("Layout Porcionado Individual"), QStringLiteral("DESC_LAYOUT_PORCIONADO")),
        layout(QStringLiteral("ID_LAYOUT_PORCIONADO_FINAL"), etiquetas, QStringLiteral("Layout Porcionado Final"), QStringLiteral("DESC_LAYOUT_PORCIONADO_FINAL")),
        layout(QStringLiteral("LAYOUT_GANCHEIRA"), etiquetas, QStringLiteral("Layout Gancheira"), QStringLiteral("DESC_LAYOUT_GANCHEIRA")),
        layout(QStringLiteral("LAYOUT_CORTE_MENOR"), etiquetas, QStringLiteral("Layout Corte Menor"), QStringLiteral("DESC_LAYOUT_CORTE_MENOR")),
        layout(QStringLiteral("ID_LAYOUT_ETQ_PRE_PESAGEM"), etiquetas, QStringLiteral("Layout Pré-Pesagem"), QStringLiteral("DESCRICAO_ETP_PRE_PESAGEM")),
        mascara,
        marca(QStringLiteral("ATUALIZA_TARA_EMBALAGEM"), opcoesEtiquetas, QStringLiteral("Atualiza tara no Cadastro de Embalagens"), 1),
        marca(QStringLiteral("INFORMAR_LAYOUT_REPROCESSO"), opcoesEtiquetas, QStringLiteral("Informar Layout Reprocesso")),
        marca(QStringLiteral("IMPRESSAO_AUTOMATICA_PRODUCAO"), automatica, QStringLiteral("Produção")),
        marca(QStringLiteral("IMPRESSAO_AUTOMATICA_MIUDOS"), automatica, QStringLiteral("Miúdos"), 1),
        marca(QStringLiteral("IMPRESSAO_AUTOMATICA_TENDAL"), automatica, QStringLiteral("Tendal"), 1),
        marca(QStringLiteral("IMP_ETIQUETA_MONTAGEM_PALLET"), opcoesEtiquetas, QStringLiteral("Imprime Etiqueta na Montagem de Pallet"), 1),
        limiteMultiplas,
        marca(QStringLiteral("UTILIZA_MOTIVO_ESTORNO"), opcoesEtiquetas, QStringLiteral("Informar Motivo para Estornar Etiquetas")),
        // Entrada Produção
        numero(QStringLiteral("DIAS_LIMITE_PRODUCAO"), entrada, QStringLiteral("Dias Limite de Produção"), 0),
        numero(QStringLiteral("LIMITE_PESO_MINIMO"), entrada, QStringLiteral("Limite Peso Mínimo"), 50, QStringLiteral("%"), 2),
        numero(QStringLiteral("LIMITE_PESO_MAXIMO"), entrada, QStringLiteral("Limite Peso Máximo"), 100, QStringLiteral("%"), 2),
        numero(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"), entrada, QStringLiteral("Limite de Peças por Gancheira"), 12),
        marca(QStringLiteral("DESCLASSIFICA_CARCARCA_PH"), ph, QStringLiteral("Desclassifica automaticamente as carcaças se o PH estiver no intervalo de")),
        numero(QStringLiteral("PH_MINIMO"), ph, QStringLiteral("PH")),
        naMesmaLinha(numero(QStringLiteral("PH_MAXIMO"), ph, QStringLiteral("a"))),
        marca(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA"), quebraDesossa, QStringLiteral("Utiliza Controle de Quebra de Frio")),
        movimento(QStringLiteral("TP_MOV_DESOSSA_AJUSTE_ENTRADA"), quebraDesossa, QStringLiteral("Tipo de Movimento Entrada"), QStringLiteral("DESC_AJUSTE_DESOSSA_ENTRADA")),
        movimento(QStringLiteral("TP_MOV_DESOSSA_AJUSTE_SAIDA"), quebraDesossa, QStringLiteral("Tipo de Movimento Saída"), QStringLiteral("DESC_AJUSTE_DESOSSA_SAIDA")),
        marca(QStringLiteral("DATA_ABATE_MERCADO_DESTINO"), entradaOutros, QStringLiteral("Valida Data de Abate de acordo com exigências do Mercado Destino (OP´s de Exportação)")),
        marca(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"), entradaOutros, QStringLiteral("Permite Reclassificar Produtos na Entrada da Desossa")),
        marca(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA"), entradaOutros, QStringLiteral("Localizar Matéria-Prima e Ordem de Produção ao Ler a Etiqueta")),
        marca(QStringLiteral("APENAS_ETIQ_ALMOX_PROD_DESOSSA"), entradaOutros, QStringLiteral("Permitir ler Etiquetas Exclusivamente do Almoxarifado da Linha de Produção")),
        // Pesagem Quarteio
        layout(QStringLiteral("LAYOUT_QUARTEIO"), pesQuarteio, QStringLiteral("Layout Etiqueta"), QStringLiteral("DESCRICAO_LAYOUT_QUARTEIO")),
        numero(QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO"), pesQuarteio, QStringLiteral("Peso Mínimo (Nova pesagem)"), 50, QStringLiteral("%"), 2),
        marca(QStringLiteral("ORDEM_PRODUCAO_QUARTEIO"), pesQuarteio, QStringLiteral("Utilizar Ordem de Produção na Pesagem do Quarteio")),
        marca(QStringLiteral("UTILIZA_BLOQ_MOT_DESCLAS_QUART"), pesQuarteio, QStringLiteral("Utilizar Bloqueio por Motivo de Desclassificação")),
        quarteioExpedicao,
        opcoes(QStringLiteral("PADRAO_ETQ_RASTREABILIDADE"), texto1, pesQuarteio, QStringLiteral("Padrão Etiqueta Rastreabilidade"), QStringLiteral("N"),
               {QStringLiteral("N=R000000000012511   (Banda da Carcaça de forma numérica)"),
                QStringLiteral("A=R0000000000125A1   (Banda da Carcaça de forma alfanumérica)")}),
        marca(QStringLiteral("VALIDAR_PADRAO_ETQ_RASTREAB"), pesQuarteio, QStringLiteral("Validar padrão da etiqueta de Rastreabilidade")),
        marca(QStringLiteral("DATA_PRODUCAO_IGUAL_DATA_ABATE"), pesQuarteio, QStringLiteral("Gerar Data Produção dos Quartos igual Data Abate"), {}),
        opcoes(QStringLiteral("IMPRIME_ETIQ_ESTOQUE_QUARTOS"), QStringLiteral("NUMBER"), pesQuarteioEtiquetas, QStringLiteral("Impressão de Etiquetas"), 0,
               {QStringLiteral("0=Utiliza Etiqueta do Abate"), QStringLiteral("1=Imprime Etiqueta para Todos os Produtos"),
                QStringLiteral("2=Imprime Etiqueta para os Produtos Selecionados")}),
        opcoes(QStringLiteral("BLOQUEIA_QUARTEIO_PESAGEM_CONF"), QStringLiteral("NUMBER"), pesQuarteioEtiquetas, QStringLiteral("Bloqueio Quarteio Carcaça"), 0,
               {QStringLiteral("0=Não Bloquear"), QStringLiteral("1=Bloqueia Todas as Carcaças com Pesagem Conferência Divergente"),
                QStringLiteral("2=Bloqueia Somente as Carcaças Selecionadas na Câmara")}),
        // Pesagem Geral
        numero(QStringLiteral("TARA_CARRETILHA"), pesGeral, QStringLiteral("Tara Carretilha"), 0, QStringLiteral("kg"), 3),
        numero(QStringLiteral("TARA_GANCHEIRA"), pesGeral, QStringLiteral("Tara Gancheira"), 0, QStringLiteral("kg"), 1),
        marca(QStringLiteral("TARA_FIXA_DESOSSA"), pesGeral, QStringLiteral("Tara Fixa na Pesagem Desossa")),
        // Pallet
        marca(QStringLiteral("UTILIZA_BLOQ_DESTINO_PALLET_OV"), montagem, QStringLiteral("Valida Destino Abate Pallet x Mercado Destino Ordem  Venda")),
        marca(QStringLiteral("UTILIZA_PERMISSAO_PALLET_MISTO"), montagem, QStringLiteral("Utiliza Permissão Para Montagem de Pallet Misto")),
        marca(QStringLiteral("DESMONTAR_PALLET_LER_ETQ_EXP"), montagem, QStringLiteral("Desmontar Pallet Automaticamente ao ler uma das etiquetas montadas na expedição")),
        opcoes(QStringLiteral("DESMONTAR_PALLET_COMP_PADRAO"), texto1, montagem, QStringLiteral("Permite Alterar o comportamento?"), QStringLiteral("S"),
               {QStringLiteral("S=Sim"), QStringLiteral("N=Não"), QStringLiteral("P=Sim, somente para funcionários autorizados")}),
        marca(QStringLiteral("DESMONTAR_GANCHEIRA_AUTOMATIC"), gancheira, QStringLiteral("Desmontar Gancheira Automaticamente ao ler a etiqueta de uma das peças montadas"), 1),
        marca(QStringLiteral("IMPRIMIR_ETQ_GANCHEIRA_PALLET"), gancheira, QStringLiteral("Imprimir Etiqueta Pallet ao Iniciar nova Gancheira")),
        // Pesagem Conferência Carcaça, Permissões, Rendimento Desossa/Miúdos
        marca(QStringLiteral("EXIBIR_PESO_ABATE"), conferencia, QStringLiteral("Exibir Peso do Abate ao Ler a Etiqueta da Carcaça")),
        marca(QStringLiteral("ULTIMAS_CONFERENCIAS_CARCACAS"), conferencia, QStringLiteral("Exibir as Últimas")),
        naMesmaLinha(numero(QStringLiteral("QUANTIDADE_PESAGENS_EXIBICAO"), conferencia, QString(), {}, QStringLiteral("Pesagens"))),
        numero(QStringLiteral("LIMITE_TEMPO_ESTORNO_ETIQUETA"), estornoProducao, QStringLiteral("Tempo limite para estornar última etiqueta gerada"), 0, QStringLiteral("segundos")),
        opcoes(QStringLiteral("METODO_RENDIMENTO_PONDERADO"), QStringLiteral("NUMBER"), rendimento, QStringLiteral("Método Apuração Rendimento Ponderado"), 0,
               {QStringLiteral("0=Peso produzido do produto x totalização de seu subgrupo"),
                QStringLiteral("1=Peso produzido do produto x totalização de seu grupo")}),
        // Written but edited by no control.
        carregada(QStringLiteral("ABATE")),
        carregada(QStringLiteral("DEVOLUCAO")),
        carregada(QStringLiteral("INICIO_PRODUCAO")),
        carregada(QStringLiteral("INICIO_ESTOQUE")),
        carregada(QStringLiteral("UTILIZA_ESTOCAGEM_PRODUCAO"), 0),
        carregada(QStringLiteral("UTILIZA_ESTOCAGEM_MIUDOS"), 0),
        carregada(QStringLiteral("PRODUCAO_POR_LOCAL"), 0),
        carregada(QStringLiteral("ENDERECO_ALMOX_QUARTEIO")),
        carregada(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0),
        carregada(QStringLiteral("UTILIZA_BLOQ_QUARTEIO_DT_ABATE"), 0),
        carregada(QStringLiteral("DIAS_BLOQUEIO_QUARTEIO_ABATE"), 0),
        carregada(QStringLiteral("TP_MOV_EST_ENT_BENEFICIAMENTO"), {}, TEscritaParametro::SoInsercao),
        carregada(QStringLiteral("TP_MOV_ESTSAIDA_BENEFICIAMENTO"), {}, TEscritaParametro::SoInsercao),
        // Read by the station, written elsewhere.
        lida(QStringLiteral("MIUDOS")),
        lida(QStringLiteral("compras")),
        lida(QStringLiteral("lote_producao")),
        lida(QStringLiteral("TIPO_MOV_INDUSTRIALIZADO")),
        lida(QStringLiteral("imprime_lote_abate_testeira")),
    };
}

} // namespace

// Hands out a reference to the one table instead of a copy. The list is const, so its entries keep
// their addresses, which is what lets the two lookups below return pointers to them.
const QList<TColunaParametro> &ColunasParametros()
{
    // Built on the first call and not at program start, and only once; C++ guarantees a single
    // initialisation even when several threads arrive together. Making this a plain local would
    // rebuild the table on each call and leave the returned reference, and the lookups' pointers,
    // dangling.
    static const QList<TColunaParametro> colunas = monta();
    return colunas;
}

// Gives the entry itself, or null when no column has that name, so an unknown name has to be
// tested for before the result is used. Only nome is searched: DESCRICAO_PRODUCAO is the descricao
// of PRODUCAO and gives null. The pointer belongs to the table and must not be deleted.
const TColunaParametro *ColunaParametro(const QString &nome)
{
    // The comparison ignores case because nome is spelled in both cases across the table: COMPRAS
    // finds the entry written as compras. The loop variable has to stay a reference, since &c must
    // be the address of the entry in the table; the address of a copy would be dead on return.
    for (const TColunaParametro &c : ColunasParametros())
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// For Entrada Produção/PH the result is DESCLASSIFICA_CARCARCA_PH, PH_MINIMO and PH_MAXIMO, in
// that order. The match is on the full path, with case and accents, and does not descend:
// Estoque/Quarteio gives its two movement columns and leaves out those of the automatic adjustment
// one level below. An unknown place gives an empty list, and an empty place gives the columns
// without a control, such as ID_PARAMETROS and MIUDOS.
QList<const TColunaParametro *> ColunasNoLugar(const QString &lugar)
{
    QList<const TColunaParametro *> lista;
    // A place can have several columns, spread over the table, so the scan runs to the end. The
    // list returned is the caller's own, but the pointers in it lead to the shared table's
    // entries, hence the reference in this loop too.
    for (const TColunaParametro &c : ColunasParametros())
        if (c.lugar == lugar)
            lista << &c;
    return lista;
}
