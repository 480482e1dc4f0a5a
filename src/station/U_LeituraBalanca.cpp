/*
 * Turns scale packets, or the first line of a weight file, into gross and net weights on a panel,
 * and decides when the weighing may be confirmed. Despacha picks the routine of the scale; it cuts
 * out the weight field, shows the weight and, except in the generic routine, compares it with the
 * previous readings. The ring slots, their counters, Nova_Pesagem and ligou live on between calls,
 * so a result depends on the readings before it. In file mode Liga comes first, then LeArquivoPeso
 * on each tick.
 */
#include "U_LeituraBalanca.h"

#include "devices/U_RotinaBalanca.h"
#include "entry/Interaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>

namespace {

// Code 0 means no delimiter and gives an empty string, for which RetornaValor finds nothing.
QString caractere(int codigo) { return codigo ? QString(QChar(codigo)) : QString(); }

QString formataPeso(double peso, bool formatoLider)
{
    QString texto = QString::number(peso, 'f', 3);
    if (formatoLider) { // "#000.000": three integer digits at least
        // The sign is set aside so that the zeros go after it: 1.5 becomes "001.500" and -1.5
        // becomes "-001.500".
        const bool negativo = texto.startsWith(u'-');
        QString digitos = negativo ? texto.mid(1) : texto;
        digitos = digitos.rightJustified(7, u'0');
        texto = (negativo ? QStringLiteral("-") : QString()) + digitos;
    }
    return texto;
}

// The weight file is the station's to read and delete only when it is a
// plain file of the station's user: a link, a device or a file of another
// account in its place is neither read nor deleted.
bool ArquivoPesoDaEstacao(const QString &arquivo)
{
    // lstat looks at the entry itself, where stat would follow a link to its target. A missing
    // file fails here too, so callers need no separate test.
    struct stat info {};
    return ::lstat(QFile::encodeName(arquivo).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == ::geteuid();
}

// A failed conversion, blank text included, still sets valor to 0.
bool numero(const QString &texto, double &valor)
{
    bool ok = false;
    valor = texto.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

QString RetornaValor(const QString &cIni, const QString &cFim, const QString &sS)
{
    if (cIni.isEmpty() || cFim.isEmpty())
        return {};
    QString valor;
    qsizetype desde = 0;
    for (;;) {
        // Each complete pair replaces the one before, and an unfinished tail is ignored: with "["
        // and "]", "9][1][2" gives "1".
        const qsizetype inicio = sS.indexOf(cIni, desde);
        if (inicio < 0)
            break;
        const qsizetype fim = sS.indexOf(cFim, inicio + cIni.size());
        if (fim < 0)
            break;
        valor = sS.mid(inicio + cIni.size(), fim - inicio - cIni.size());
        desde = fim + cFim.size();
    }
    return valor;
}

bool TestaReal(const QString &Linha)
{
    double valor = 0;
    return numero(Linha, valor);
}

// The settings, context and panel are kept by reference, so they must outlive this object; changes
// the station makes to the context count from the next reading.
TLeituraBalanca::TLeituraBalanca(const TParametrizacaoPeriferico &p, const TContextoPesagem &c, TPainelPesagem &painel_)
    : parametros(p), contexto(c), painel(painel_)
{
}

void TLeituraBalanca::mostraPeso(double peso, bool formatoLider)
{
    const double liquido = peso - contexto.p_tara;
    Peso_Gravar = liquido;
    // With plastic packaging the gross is the net plus taraAgregada: weight 10, tare 0.3 and
    // taraAgregada 0.5 show 10.2 gross and 9.7 net.
    const double bruto = contexto.vUtilizaEmbalagemPlastica == 1 ? peso - contexto.p_tara + contexto.taraAgregada : peso;
    painel.MostraPeso(formataPeso(bruto, formatoLider), formataPeso(liquido, formatoLider));
    QCoreApplication::processEvents();
}

void TLeituraBalanca::verificaPronto(double minimo, bool estavel)
{
    // The minimum is tested against the net in Peso_Gravar, so mostraPeso must run first. With a
    // minimum of 1, a net of 0.8 is not ready unless the weight validation is off.
    const bool pronto = Nova_Pesagem && (Peso_Gravar > minimo || !contexto.validaPesoMinimoMaximo) && estavel;
    painel.HabilitaConfirmacao(pronto);
    if (pronto && contexto.pesagemAutomatica) {
        // Disarmed before the confirmation, so further readings of the same box fail the test
        // above until the scale is rearmed.
        Nova_Pesagem = false;
        painel.ConfirmaPesoEstavel();
    }
}

void TLeituraBalanca::rearma(double peso)
{
    // With the validation on and a limit of 0.5, a weight of 0.3 rearms; with it off, only exactly
    // 0 does.
    if (!Nova_Pesagem && (peso == 0 || (peso < contexto.limitePeso && contexto.validaPesoMinimoMaximo)))
        Nova_Pesagem = true;
}

// A stable weight into the two-reading ring; ready when both are equal.
void TLeituraBalanca::anelDuasLeituras(double peso, double minimo)
{
    // The two slots are overwritten in turn, so they hold the latest two readings: 10.00, 10.02,
    // 10.02 puts the third in nPeso1, where it equals nPeso2.
    if (++contador2 == 1) {
        nPeso1 = peso;
    } else {
        nPeso2 = peso;
        contador2 = 0;
    }
    verificaPronto(minimo, nPeso1 > 0 && nPeso1 == nPeso2);
}

// Without a product shown the Toledo, Digitron and LibraTek readings only
// clear the ring.
bool TLeituraBalanca::semProduto()
{
    const QString descricao = contexto.descricaoProduto.trimmed();
    if (!descricao.isEmpty() && descricao != QLatin1String("-"))
        return false;
    // Zeros keep the ring from being stable, since nPeso1 must be above 0.
    nPeso1 = nPeso2 = nPeso3 = 0;
    return true;
}

void TLeituraBalanca::reiniciaAnel()
{
    // The seeds differ from one another, so an emptied ring does not look stable and nothing of
    // the last box remains to be matched.
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    npeso4 = 4;
    contador = contador1 = contador2 = 0;
}

void TLeituraBalanca::Despacha(const QString &pacote, const QString &tipoRotina, const QString &modelo,
                               TBalanca &balanca)
{
    // Routine "G" wins over the model name, which is compared without outer blanks or case: "
    // toledo " still reaches LeituraToledo.
    if (tipoRotina == QLatin1String("G")) {
        LeituraGenerica(pacote, balanca);
        return;
    }
    const QString nome = modelo.trimmed().toUpper();
    if (nome == QLatin1String("LIDER"))
        LeituraLider(pacote);
    else if (nome == QLatin1String("TOLEDO"))
        LeituraToledo(pacote);
    else if (nome == QLatin1String("LIBRATEK"))
        LeituraLibraTek(pacote);
    else if (nome == QLatin1String("DIGITRON"))
        LeituraDigitron(pacote);
}

void TLeituraBalanca::LeituraGenerica(const QString &pacote, TBalanca &balanca)
{
    if (!contexto.pesagemAtiva)
        return;
    try {
        if (parametros.TempoEspera > 0)
            QThread::msleep(ulong(parametros.TempoEspera));
        balanca.processarString(pacote);
        const double peso = balanca.FPeso;
        // The TBalanca object has already judged the stability, so no ring is used; FPeso and
        // FPesoEstavel are valid only after processarString.
        if (balanca.FPesoEstavel) {
            mostraPeso(peso);
            if (peso > 0)
                verificaPronto(0, true);
            return;
        }
        painel.HabilitaConfirmacao(false);
        mostraPeso(peso);
        // Unlike rearma, a weight equal to the limit counts as emptied here, and so does any
        // unstable reading while the product's details are closed.
        if (!Nova_Pesagem && (peso <= contexto.limitePeso || !contexto.detalhesProdutoAbertos))
            Nova_Pesagem = true;
    } catch (const std::exception &e) {
        Interaction::error(QStringLiteral("Erro"),
                           QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromLocal8Bit(e.what()));
    }
}

double TLeituraBalanca::pesoDoCampo(const QString &texto) const
{
    double valor = 0;
    numero(texto, valor);
    // The field has no decimal point: "012345" with NumeroDecimais 3 is 12.345, and 123.45 when
    // the workstation has no settings.
    return contexto.parametrizado ? valor / std::pow(10.0, parametros.NumeroDecimais) : valor / 100;
}

// The common steps of the Toledo and Digitron readings, once the reading's
// stability and its weight field are known.
void TLeituraBalanca::leituraPorCampos(const QString &, bool oscilando, const QString &texto, int tamanho,
                                       double minimo)
{
    // An unstable reading is shown and may rearm the weighing, but does not enter the ring.
    if (oscilando) {
        painel.HabilitaConfirmacao(false);
        if (!TestaReal(texto))
            return;
        const double peso = pesoDoCampo(texto);
        mostraPeso(peso);
        rearma(peso);
        return;
    }
    if (!TestaReal(texto))
        return;
    const double peso = pesoDoCampo(texto);
    // A zero or under-limit weight restarts the ring but does not end the reading, so it is still
    // shown.
    if (peso == 0 || (peso < contexto.limitePeso && contexto.validaPesoMinimoMaximo)) {
        rearma(peso);
        reiniciaAnel();
    }
    // A field shorter than expected, such as five characters of six, is neither shown nor
    // compared.
    if (texto.size() != tamanho)
        return;
    mostraPeso(peso);
    if (peso <= 0)
        return;
    anelDuasLeituras(peso, minimo);
}

void TLeituraBalanca::LeituraToledo(const QString &pacote)
{
    if (!contexto.pesagemAtiva)
        return;
    if (semProduto())
        return;
    const qsizetype inicio = pacote.indexOf(caractere(parametros.CaracterInicio));
    const qsizetype fim = pacote.indexOf(caractere(parametros.CaracterFim));
    // The line starts two characters after the start delimiter; without a later end delimiter it
    // is empty and nothing is read.
    Linha = (inicio >= 0 && fim > inicio + 2) ? pacote.mid(inicio + 2, fim - inicio - 2) : QString();
    const qsizetype oscilacao = parametros.CaracterOsc.isEmpty() ? -1 : Linha.indexOf(parametros.CaracterOsc);
    const qsizetype estavel = parametros.CaracterEstab.isEmpty() ? -1 : Linha.indexOf(parametros.CaracterEstab);
    // Oscillation is tested first, so it prevails when both marks appear. The weight is the six
    // characters starting two after the mark: with mark "E", "E 001234" gives "001234".
    if (oscilacao >= 0)
        leituraPorCampos(Linha, true, Linha.mid(oscilacao + 2, 6).trimmed(), 6, 1);
    else if (estavel >= 0)
        leituraPorCampos(Linha, false, Linha.mid(estavel + 2, 6).trimmed(), 6, 1);
}

void TLeituraBalanca::LeituraDigitron(const QString &pacote)
{
    if (!contexto.pesagemAtiva)
        return;
    if (semProduto())
        return;
    const qsizetype inicio = pacote.indexOf(caractere(parametros.CaracterInicio));
    const qsizetype fim = pacote.indexOf(caractere(parametros.CaracterFim));
    Linha = inicio >= 0 ? pacote.mid(inicio, fim) : QString();
    // Configured positions count from 1 and mid from 0, hence the subtraction. Anything but the
    // stability character counts as oscillating.
    const QString estabilidade = Linha.mid(parametros.PosicoesInicioEstab - 1, 1);
    const QString texto = SomenteDigitos(Linha.mid(parametros.PosicoesInicioPeso - 1, parametros.TamanhoString));
    leituraPorCampos(Linha, estabilidade != parametros.CaracterEstab, texto, parametros.TamanhoString, 1);
}

void TLeituraBalanca::LeituraLibraTek(const QString &pacote)
{
    if (!contexto.pesagemAtiva)
        return;
    if (semProduto())
        return;
    const qsizetype inicio = pacote.indexOf(caractere(parametros.CaracterInicio));
    const qsizetype fim = pacote.indexOf(caractere(parametros.CaracterFim));
    Linha = inicio >= 0 ? pacote.mid(inicio + 1, fim - 1) : QString();
    if (Linha.size() != 25 || parametros.CaracterEstab.isEmpty() || !Linha.contains(parametros.CaracterEstab))
        return;
    // The last seven of the 25 characters hold the weight, used as read, without the scaling of
    // pesoDoCampo.
    const QString texto = Linha.mid(18, 7).trimmed();
    double peso = 0;
    if (contexto.parametrizado && !numero(texto, peso))
        return;
    if (peso == 0 || (peso < contexto.limitePeso && contexto.validaPesoMinimoMaximo)) {
        rearma(peso);
        reiniciaAnel();
    }
    if (texto.size() != 7)
        return;
    // Zero and negative weights are shown with the confirmation off and stay out of the ring.
    if (peso <= 0) {
        mostraPeso(peso);
        painel.HabilitaConfirmacao(false);
        return;
    }
    mostraPeso(peso);
    anelDuasLeituras(peso, 1);
}

void TLeituraBalanca::LeituraLider(const QString &pacote)
{
    if (!contexto.pesagemAtiva)
        return;
    Linha = pacote;
    const QString leitura = contexto.parametrizado
        ? RetornaValor(caractere(parametros.CaracterInicio), caractere(parametros.CaracterFim), Linha)
        : RetornaValor(QString(QChar(2)), QString(QChar(3)), Linha);
    const QString oscilacao = contexto.parametrizado ? parametros.CaracterOsc : QStringLiteral("I");
    if (leitura.isEmpty())
        return;
    // The last character is the status and the rest the number: "12.50I" without settings is 12.5,
    // still oscillating.
    const QString status = leitura.right(1);
    double peso = 0;
    if (!numero(leitura.left(leitura.size() - 1), peso))
        return;
    mostraPeso(peso, true);
    rearma(peso);
    if (!contexto.detalhesProdutoAbertos || status == oscilacao) {
        painel.HabilitaConfirmacao(false);
        return;
    }
    // After Liga, a load already on the scale counts as 0 until a reading at or under the limit is
    // seen; the weight shown above stays the real one.
    if (ligou == 1) {
        if (peso <= contexto.limitePeso)
            ligou = 0;
        else
            peso = 0;
    }
    if (peso < contexto.limitePeso && contexto.validaPesoMinimoMaximo) {
        painel.HabilitaConfirmacao(false);
        reiniciaAnel();
        return;
    }
    // Four slots filled in turn: after a restart, 5.00 must arrive four times before all match.
    switch (++contador1) {
    case 1: nPeso1 = peso; break;
    case 2: nPeso2 = peso; break;
    case 3: nPeso3 = peso; break;
    default:
        npeso4 = peso;
        contador1 = 0;
    }
    const bool estavel = nPeso1 > 0 && nPeso1 == nPeso2 && nPeso2 == nPeso3 && nPeso3 == npeso4;
    verificaPronto(-std::numeric_limits<double>::infinity(), estavel); // no minimum weight
}

void TLeituraBalanca::Liga(const QString &arquivo)
{
    ligou = 1;
    contador = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    habilita_botao = 0;
    painel.HabilitaConfirmacao(false);
    // A file left from before the switch-on would otherwise be taken as a new weight.
    if (ArquivoPesoDaEstacao(arquivo))
        QFile::remove(arquivo);
}

void TLeituraBalanca::LeArquivoPeso(const QString &arquivo, const QString &modelo, const QString &origem)
{
    if (!contexto.produtoInformado || !ArquivoPesoDaEstacao(arquivo))
        return;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        QFile::remove(arquivo);
        return;
    }
    // Only the first line counts; the file is closed before any of the removals below.
    const QString linha = QString::fromLatin1(file.readLine()).trimmed();
    file.close();
    const QString nome = modelo.trimmed().toUpper();
    double valor = 0;
    if (nome == QLatin1String("TOLEDO")) {
        if (!numero(linha.mid(3, 6), valor)) {
            QFile::remove(arquivo);
            return;
        }
        // "001234" is 123.4 with origin "T" and 12.34 with any other.
        nPeso = valor / (origem == QLatin1String("T") ? 10 : 100);
    } else if (nome == QLatin1String("LIDER") || nome == QLatin1String("DIGITRON")) {
        // Here the number carries its own decimal point: "0012.340" is 12.34.
        if (!numero(linha.left(8), valor)) {
            QFile::remove(arquivo);
            return;
        }
        nPeso = valor;
    }
    if (!contexto.detalhesProdutoAbertos)
        return; // the file stays for the next tick
    if (ligou == 1) {
        if (nPeso <= contexto.limitePeso)
            ligou = 0;
        else
            nPeso = 0;
        contador_botao = 0;
    }
    if (nPeso < contexto.limitePeso && contexto.validaPesoMinimoMaximo) {
        painel.HabilitaConfirmacao(false);
        habilita_botao = 0;
        reiniciaAnel();
    } else {
        switch (++contador) {
        case 1: nPeso1 = nPeso; break;
        case 2: nPeso2 = nPeso; break;
        default:
            nPeso3 = nPeso;
            contador = 0;
        }
    }
    // The refresh must precede TaraMostrada, which supplies the tare subtracted in this mode in
    // place of contexto.p_tara.
    if (!contexto.verifica_tara)
        painel.Atualiza_Tara();
    const double tara = painel.TaraMostrada();
    // A negative weight counts as 0 before the tare comes off: -0.2 with a tare of 0.5 records
    // -0.5.
    Peso_Gravar = (nPeso > 0 ? nPeso : 0) - tara;
    painel.MostraPeso(formataPeso(nPeso, false), formataPeso(Peso_Gravar, false));
    const bool estavel = nPeso1 == nPeso3;
    habilita_botao = estavel ? 1 : 0;
    painel.HabilitaConfirmacao(estavel);
    if (estavel)
        painel.ConfirmaPesoEstavel();
    // The reading is used up; left in place, the next tick would count the same weight again as a
    // further reading.
    QFile::remove(arquivo);
}
