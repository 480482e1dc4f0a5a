/*
 * Reads the device settings of one workstation from the database into a TParametrizacaoPeriferico.
 * LerParametrizacaoPeriferico resets the result, runs one query with a filter chosen by the item
 * number, and passes the row to Preenche, which copies the columns field by field. The query has
 * already settled which table's value wins, so the copying code only converts types. LinhaSerial
 * builds the serial line of each device from columns that share a naming pattern. When no row
 * matches, the caller gets the default values.
 */
#include "U_ParametrizacaoPeriferico.h"

#include "entry/Query.h"

namespace {

// Scale item over workstation, model over workstation, item over model,
// item only; every other column is the workstation's.
const char *const kSqlParametrizacao = R"(SELECT /*ROTINASBALANCA*/
       NVL(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER,
       NVL(PBI.BITS_DADOS, P.BITS_DADOS) BITS_DADOS,
       NVL(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA,
       NVL(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) BITS_SEGUNDOS,
       NVL(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB,
       NVL(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA,
       NVL(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) CONTROLE_FLUXO,
       NVL(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING,
       NVL(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING,
       NVL(PBI.INTERVALO_PESO, P.INTERVALO_PESO) INTERVALO_PESO,
       NVL(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO,
       NVL(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,
       NVL(PBI.PARIDADE, P.PARIDADE) PARIDADE,
       NVL(PBI.PORTA, P.PORTA) PORTA,
       NVL(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB,
       NVL(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO,
       NVL(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) QUANTIDADE_VERIFICACAO_PESO,
       NVL(PBI.SLEEP, P.SLEEP) SLEEP,
       NVL(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING,
       NVL(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) UTILIZA_ESTABILIZACAO_BALANCA,
       NVL(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) VARIACAO_VERIFICACAO_PESO,
       NVL(PBI.CASAS_DECIMAIS_ARREDONDA_PESO, P.CASAS_DECIMAIS_ARREDONDA_PESO) CASAS_DECIMAIS_ARREDONDA_PESO,
       NVL(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,
       NVL(B.ROTINA, 'G') ROTINA,
       NVL(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,
       NVL(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) POSICAO_INICIO_SEQ_PESAGEM,
       NVL(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM,
       PBI.COMANDO_LEITURA_BALANCA,
       PBI.PROTOCOLO_CAPTURA_PESO,
       PBI.COMUNICACAO,
       PBI.IP,
       PBI.IP_PORTA,
       PBI.DETECTAR_PORTA_SERIAL,
       PBI.ID_PARAMETRO_BALANCA_ITEM,
       NVL(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,
       P.ID_PARAMETRO_BALANCA,
       P.UTILIZA_ESTABILIZACAO_BALANCAO,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,
       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR,
       P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       P.ATIVA_LEITOR_2,
       P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2,
       P.PARIDADE_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,
       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,
       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH,
       P.UTILIZA_LEITOR_PH, P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH,
       P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH, P.NUMERO_DECIMAIS_MEDICAO_PH,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,
       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR,
       P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS,
       P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_CONTROLE_FLUXO,
       P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO,
       P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO,
       P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,
       P.TROCAR_PROD_BALANCA_ZERADA,
       P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2,
       P.TERMINAL_DIF
  FROM KORVA_PCP.PARAMETRO_BALANCA P
  LEFT JOIN KORVA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  LEFT JOIN KORVA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Asks for one given scale item. Although the query uses a LEFT JOIN, this condition drops rows
// without an item, so an unknown item number gives no row and not the workstation's own settings.
const char *const kFiltroItem = "   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA";
// Takes the default item. NVL also lets through a workstation that has no item at all, since its
// joined PADRAO is null and counts as 1. The comparison of ITEM_BALANCA with itself is true for
// the bound 0 and is there so that the parameter exists in both forms of the query.
const char *const kFiltroPadrao = "   AND NVL(PBI.PADRAO,1) = 1\n   AND :ITEM_BALANCA = :ITEM_BALANCA";

// A text that is only a character: its first one.
QString PrimeiroCaracter(const QString &texto) { return texto.left(1); }

// The row's identifier as the host gives it: a number, or null.
QVariant Identificador(const TQuery &q, const QString &campo)
{
    // Null stays apart from 0, so a caller can tell that no scale item was joined to the
    // workstation.
    return q.IsNull(campo) ? QVariant() : QVariant(q.AsFloat(campo));
}

// A device's serial line from the columns PORTA, BITS_SEGUNDOS, BITS_DADOS,
// BITS_PARADA, PARIDADE and CONTROLE_FLUXO, each name between the device's
// prefix and suffix (the scale's have neither: PORTA; the first reader's:
// PORTA_LEITOR; the classifier's: EQUIP_CLAS_PORTA).
TLinhaSerial LinhaSerial(const TQuery &q, const QString &prefixo, const QString &sufixo)
{
    // Builds the column name from its three parts: "PARIDADE" with the suffix "_LEITOR_PH" gives
    // PARIDADE_LEITOR_PH. A new device needs all six columns in the query under one such pattern.
    const auto coluna = [&](const char *nome) { return prefixo + QLatin1String(nome) + sufixo; };
    TLinhaSerial linha;
    linha.PortaComunicacao = q.AsString(coluna("PORTA")).toUpper();
    linha.BitsSegundos = qint32(q.AsInteger(coluna("BITS_SEGUNDOS")));
    linha.BitsDados = qint32(q.AsInteger(coluna("BITS_DADOS")));
    linha.BitsParada = q.AsFloat(coluna("BITS_PARADA"));
    // The stored texts go through the shared lookups, so a text they do not know becomes ppEspaco
    // here and cfNenhum for the flow control below.
    linha.Paridade = ParidadeDoTexto(q.AsString(coluna("PARIDADE")));
    linha.ControleFluxo = ControleFluxoDoTexto(q.AsString(coluna("CONTROLE_FLUXO")));
    return linha;
}

// Copies the query's current row and does not move the query, so the caller must have checked that
// there is one. Each column named here has to appear in the query's select list, under its alias
// where it has one.
void Preenche(const TQuery &q, TParametrizacaoPeriferico &p)
{
    p.Parametrizado = true;
    // The fields compared with 1 are plain yes or no: any other number counts as no. Flags kept as
    // numbers, such as AtivaLeitor2, leave that test to whoever reads them.
    p.ArmazenaBuffer = q.AsInteger("ARMAZENA_BUFFER") == 1;
    p.Balanca = q.AsString("NOME_MODELO_BALANCA").toUpper();
    // The query gives 'G' when no scale model is joined or the model has no routine.
    p.TipoRotinaBalanca = q.AsString("ROTINA").toUpper();
    // With no prefix and no suffix these are the bare columns, where the scale item's value wins
    // over the workstation's.
    p.LinhaBalanca = LinhaSerial(q, QString(), QString());
    p.TempoEspera = qint32(q.AsInteger("SLEEP"));
    p.CaracterEstab = PrimeiroCaracter(q.AsString("CARACTER_ESTAB"));
    p.CaracterOsc = PrimeiroCaracter(q.AsString("CARACTER_ZERADA"));
    p.MascaraStringPeso = q.AsString("MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalanca = qint32(q.AsInteger("UTILIZA_ESTABILIZACAO_BALANCA"));
    // This column differs from the one above only by its last letter, and it comes from the
    // workstation alone, while the other can be overridden by the scale item.
    p.UtilizaEstabilizacaoBalancao = qint32(q.AsInteger("UTILIZA_ESTABILIZACAO_BALANCAO"));
    // Only the scale item has this size; the query gives 0 when it is null or no item is joined.
    p.TamanhoBuffer = qint32(q.AsInteger("TAMANHO_BUFFER"));
    p.TamanhoString = qint32(q.AsInteger("TAMANHO_STRING"));
    p.NumeroDecimais = qint32(q.AsInteger("NUMERO_DECIMAIS"));
    // The scale's start and end are read as numbers, unlike those of the readers and the
    // classifier, which are read as texts.
    p.CaracterInicio = qint32(q.AsInteger("INICIO_STRING"));
    p.CaracterFim = qint32(q.AsInteger("FIM_STRING"));
    p.PosicoesInicioPeso = qint32(q.AsInteger("POSICOES_PESO"));
    p.PosicoesInicioEstab = qint32(q.AsInteger("POSICOES_ESTAB"));
    p.QuantidadeVerificacaoPeso = qint32(q.AsInteger("QUANTIDADE_VERIFICACAO_PESO"));
    p.VariacaoVerificacaoPeso = double(q.AsInteger("VARIACAO_VERIFICACAO_PESO"));
    p.IntervaloPeso = qint32(q.AsInteger("INTERVALO_PESO"));

    // The reader columns belong to the workstation, so choosing another scale item does not change
    // them.
    p.LinhaLeitor = LinhaSerial(q, QString(), QStringLiteral("_LEITOR"));
    p.TipoLeitor = q.AsString("TIPO_LEITOR");
    p.StringInicioLeitor = q.AsString("STRING_INICIO_LEITOR");
    p.StringFimLeitor = q.AsString("STRING_FIM_LEITOR");
    p.EnviarFeedBackLeitorSerial = qint32(q.AsInteger("ENVIAR_FEEDBACK_LEITOR_SERIAL"));

    // These three come from the scale item or else from its model; the workstation has no value of
    // its own for them.
    p.FormaEnvioPeso = qint32(q.AsInteger("FORMA_ENVIO_PESO"));
    p.PosicaoInicioIndicadorPesagem = qint32(q.AsInteger("POSICAO_INICIO_SEQ_PESAGEM"));
    p.TamanhoIndicadorPesagem = qint32(q.AsInteger("TAMANHO_SEQ_PESAGEM"));

    p.AtivaLeitor2 = qint32(q.AsInteger("ATIVA_LEITOR_2"));
    // The second reader's settings are filled in even when ATIVA_LEITOR_2 is off, so a filled line
    // does not mean that the reader is in use.
    p.LinhaLeitor2 = LinhaSerial(q, QString(), QStringLiteral("_LEITOR_2"));
    p.TipoLeitor2 = q.AsString("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = q.AsString("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = q.AsString("STRING_FIM_LEITOR_2");
    // The column's name is shortened to ENV_, so it cannot be derived from the first reader's by
    // adding "_2".
    p.EnviarFeedBackLeitorSerial2 = qint32(q.AsInteger("ENV_FEEDBACK_LEITOR_SERIAL_2"));

    p.LinhaLeitorPH = LinhaSerial(q, QString(), QStringLiteral("_LEITOR_PH"));
    p.TipoLeitorPH = q.AsString("TIPO_LEITOR_PH");
    // Tells whether the workstation uses a pH reader; the line above is read whatever this says.
    p.TerminalPossuiLeitorPH = qint32(q.AsInteger("UTILIZA_LEITOR_PH"));
    p.StringInicioLeitorPH = q.AsString("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = q.AsString("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = qint32(q.AsInteger("TAMANHO_MEDICAO_PH"));
    p.PosicaoInicioMedicaoPH = qint32(q.AsInteger("POSICAO_INICIO_MEDICAO_PH"));
    p.NumeroDecimaisMedicaoPH = qint32(q.AsInteger("NUMERO_DECIMAIS_MEDICAO_PH"));

    p.UsaSpoolImpressaoEtiqueta = q.AsInteger("USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    p.TerminalSemPortaSerial = qint32(q.AsInteger("TERMINAL_SEM_PORTA_SERIAL"));
    p.utilizaRFID = qint32(q.AsInteger("UTILIZA_RFID"));

    p.EquipClasConfirmacaoAuto = q.AsInteger("EQUIP_CLAS_CONFIRMACAO_AUTO") == 1;
    p.EquipClasCarcIniStr = q.AsString("EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = q.AsString("EQUIP_CLAS_CARC_FIM_STR");
    // Here the device's name is a prefix: "EQUIP_CLAS_" with "BITS_DADOS" gives
    // EQUIP_CLAS_BITS_DADOS.
    p.LinhaEquipClas = LinhaSerial(q, QStringLiteral("EQUIP_CLAS_"), QString());
    // Positions and sizes come in pairs, one pair for each measure, and are narrowed to 16 bits.
    p.PosicaoInicialToucinho = qint16(q.AsInteger("EQUIP_CLAS_INICIO_TOUCINHO"));
    p.TamanhoToucinho = qint16(q.AsInteger("EQUIP_CLAS_TAMANHO_TOUCINHO"));
    p.PosicaoInicialLombo = qint16(q.AsInteger("EQUIP_CLAS_INICIO_LOMBO"));
    p.TamanhoLombo = qint16(q.AsInteger("EQUIP_CLAS_TAMANHO_LOMBO"));
    p.PosicaoCarneMagra = qint16(q.AsInteger("EQUIP_CLAS_INICIO_PCM"));
    p.TamanhoCarneMagra = qint16(q.AsInteger("EQUIP_CLAS_TAMANHO_PCM"));

    p.ComandoLeituraPrix = qint16(q.AsInteger("COMANDO_LEITURA_BALANCA"));
    p.protocoloBalancaPrix = qint16(q.AsInteger("PROTOCOLO_CAPTURA_PESO"));
    p.trocarProdBalancaZerada = qint16(q.AsInteger("TROCAR_PROD_BALANCA_ZERADA"));
    // Read from the same column as protocoloBalancaPrix, so both fields hold the same value after
    // a read.
    p.protocoloCapturaPeso = qint16(q.AsInteger("PROTOCOLO_CAPTURA_PESO"));
    p.portaImpressora1 = q.AsString("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = q.AsString("PORTA_IMPRESSORA_2");
    p.balancaComunicacao = q.AsString("COMUNICACAO");
    p.balancaIP = q.AsString("IP");
    p.balancaIpPorta = qint16(q.AsInteger("IP_PORTA"));
    p.terminalDIF = qint16(q.AsInteger("TERMINAL_DIF"));
    p.detectar_porta_serial = qint16(q.AsInteger("DETECTAR_PORTA_SERIAL"));
    // Null when the workstation was found without a scale item, which can happen only with the
    // default filter.
    p.id_parametro_balanca_item = Identificador(q, "ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca = Identificador(q, "ID_PARAMETRO_BALANCA");
}

} // namespace

void LerParametrizacaoPeriferico(int CodigoEmpresa, const QString &NomeEstacao, int ItemBalanca,
                                 TParametrizacaoPeriferico &Parametrizacao)
{
    // Resetting first keeps values of an earlier read out of the result when the query finds no
    // row or fails.
    Parametrizacao = TParametrizacaoPeriferico();
    TQuery q;
    q.setSql(QString::fromUtf8(kSqlParametrizacao));
    // The base query ends inside its WHERE clause, so either filter has to begin with AND. Item 0
    // stands for the default item.
    q.Add(QString::fromLatin1(ItemBalanca != 0 ? kFiltroItem : kFiltroPadrao));
    q.bindText("NOME_ESTACAO", NomeEstacao);
    q.bindInteger("CODIGO_EMPRESA", CodigoEmpresa);
    // Bound in both cases, because both filters name the parameter.
    q.bindInteger("ITEM_BALANCA", ItemBalanca);
    q.Open();
    // Only the first row is used. Parametrizado is set in Preenche alone, so it tells the caller
    // whether a row was found.
    if (!q.Eof())
        Preenche(q, Parametrizacao);
}

void LerParametrizacaoPeriferico(int CodigoEmpresa, const QString &NomeEstacao,
                                 TParametrizacaoPeriferico &Parametrizacao)
{
    // Item 0 selects the default filter, so this form reads the workstation's default scale item.
    LerParametrizacaoPeriferico(CodigoEmpresa, NomeEstacao, 0, Parametrizacao);
}

// Keeps the digits in their order and drops everything else, signs and decimal points included:
// "-12,5 kg" gives "125". A text without digits gives an empty string.
QString SomenteDigitos(const QString &Texto)
{
    QString digitos;
    for (const QChar c : Texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}
