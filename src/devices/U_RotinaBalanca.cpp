#include "U_RotinaBalanca.h"

#include "U_ParametrizacaoPeriferico.h"

#include <charconv>
#include <cmath>

namespace {

// `quantidade` characters of `texto` from the 1-based position `indice`; a
// position before the first counts as the first.
QString Copia(const QString &texto, int indice, int quantidade)
{
    if (quantidade <= 0)
        return {};
    return texto.mid(qMax(indice, 1) - 1, quantidade);
}

QString SemQuebras(QString texto)
{
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

void RemovePrimeiro(QString &texto, QChar caracter)
{
    const int posicao = texto.indexOf(caracter);
    if (posicao >= 0)
        texto.remove(posicao, 1);
}

// A number written with "." as decimal separator and no thousands
// separator, blanks around it allowed.
bool ConverteNumero(const QString &texto, double &numero)
{
    QByteArray t = texto.trimmed().toLatin1();
    if (t.startsWith('+') && !t.startsWith("+-"))
        t.remove(0, 1);
    const char *fim = t.constData() + t.size();
    const auto [parou, erro] = std::from_chars(t.constData(), fim, numero);
    return !t.isEmpty() && erro == std::errc() && parou == fim && std::isfinite(numero);
}

// A weight field holds digits, at most one comma and two periods (the first
// of each is dropped from `campo`) and blanks; anything else (a sign, a
// letter) fails.
bool ChecaCampoNumerico(QString &campo)
{
    RemovePrimeiro(campo, u',');
    RemovePrimeiro(campo, u'.');
    QString semPontoNemBrancos = campo;
    RemovePrimeiro(semPontoNemBrancos, u'.');
    semPontoNemBrancos.remove(u' ');
    return SomenteDigitos(campo) == semPontoNemBrancos;
}

} // namespace

QString TBalanca::geraStringLeitura(const QString &Pedaco)
{
    FStringSerial += Pedaco;
    const int tamanho = FTamanhoBuffer > 0 ? FTamanhoBuffer : 25;
    if (FStringSerial.size() < tamanho)
        return {};
    const int inicio = FStringSerial.indexOf(QChar(FCaracterInicioString));
    QString leitura;
    if (inicio >= 0 && FStringSerial.size() - (inicio + 1) < tamanho) {
        FStringSerial.remove(0, inicio);
        return {};
    }
    if (inicio >= 0) {
        leitura = FStringSerial.mid(inicio + 1, tamanho);
        FStringSerial.remove(0, inicio + 1 + tamanho);
    }
    // Without a start character in sight the stream would otherwise grow
    // for ever.
    if (FStringSerial.size() > kTamanhoMaximoStream)
        FStringSerial = FStringSerial.right(kTamanhoMaximoStream);
    return leitura;
}

void TBalanca::processarString(const QVariant &Leitura)
{
    const double pesoMantido = FPeso;
    const bool estavelMantido = FPesoEstavel;
    const auto mantemLeituraAnterior = [&] {
        FPeso = pesoMantido;
        FPesoEstavel = estavelMantido;
    };

    FStringProcessada = false;
    QString s = Leitura.toString();
    if (FTamanhoBuffer > 0) {
        if (s.size() < FTamanhoBuffer) {
            mantemLeituraAnterior();
            return;
        }
        s.truncate(FTamanhoBuffer);
    }

    if (FFormaEnvioPeso == 1) {
        const double sequencia = ExtraiSequenciaPesagem(s);
        if (sequencia != vSeqPesagemAnterior) {
            // A new weighing: one stable zero between two numbered weighings.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = sequencia;
            return;
        }
    }

    if (FProtocoloCapturaPeso == 2) {
        if (!FiltroProtocolo2(s)) {
            mantemLeituraAnterior();
            return;
        }
        FPeso = ExtraiPesoProtocolo2(s);
        ConfirmaProtocolo2(pesoMantido, estavelMantido);
        return;
    }

    FPeso = ExtraiPeso(s);
    if (FPeso == FPesoAnterior)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;
    DecideEstabilidade(s);
    FStringProcessada = true;
}

QString TBalanca::CaracterEstabilidade(const QString &leitura) const
{
    return Copia(leitura, FPosicaoCaracterEstabilizacao, 1);
}

double TBalanca::FatorDecimais() const
{
    return std::pow(10.0, FCasasDecimaisPeso);
}

// The weight at its configured place; the weight held when the field is not
// a number.
double TBalanca::ExtraiPeso(const QString &leitura) const
{
    QString campo = Copia(SemQuebras(leitura), FPosicaoInicioPeso, FTamanhoPeso);
    double numero = 0;
    if (!ChecaCampoNumerico(campo) || !ConverteNumero(campo, numero))
        return FPeso;
    return numero / FatorDecimais();
}

// The weighing's number, which ends at the first blank after its position;
// the weight follows that blank.
double TBalanca::ExtraiSequenciaPesagem(const QString &leitura)
{
    const QString s = SemQuebras(leitura);
    const QString resto = Copia(s, FPosicaoInicioIndicadorPesagem, int(s.size()));
    FTamanhoIndicadorPesagem = qint16(resto.indexOf(u' ') + 1);
    FPosicaoInicioPeso = qint16(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    QString campo = Copia(s, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem);
    double numero = 0;
    if (!ChecaCampoNumerico(campo) || !ConverteNumero(campo, numero))
        return vSeqPesagemAnterior;
    return numero;
}

// "[12.500]" is stable, "[U12.500]" is not; stability may also be asked of
// repeated equal weights.
double TBalanca::ExtraiPesoProtocolo2(const QString &leitura)
{
    QString s = SemQuebras(leitura);
    RemovePrimeiro(s, u'[');
    RemovePrimeiro(s, u']');
    bool estavel = !s.isEmpty() && (s.front() == u'-' || (s.front() >= u'0' && s.front() <= u'9'));
    if (s.startsWith(u'U'))
        s.remove(0, 1);
    double numero = 0;
    if (!ConverteNumero(s, numero))
        return FPeso;
    if (numero == FPesoAnterior)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        estavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        estavel = false;
    FPesoEstavel = estavel;
    FPesoAnterior = FPeso;
    return numero;
}

// A bracketed reading has one pair of brackets, at most one period, and a
// "U" only in front.
bool TBalanca::FiltroProtocolo2(const QString &leitura) const
{
    QString t = leitura;
    RemovePrimeiro(t, u'[');
    RemovePrimeiro(t, u']');
    if (t.contains(u'[') || t.contains(u']'))
        return false;
    RemovePrimeiro(t, u'.');
    if (t.contains(u'.'))
        return false;
    if (t.indexOf(u'U') >= 1)
        return false;
    RemovePrimeiro(t, u'U');
    return !t.contains(u'U');
}

void TBalanca::DecideEstabilidade(const QString &leitura)
{
    if (FFormaEnvioPeso == 1)
        FPesoEstavel = true;
    else if (FUtilizaEstabilizacaoBalanca == 1 && CaracterEstabilidade(leitura) == FCaracterPesoEstavel)
        FPesoEstavel = true;
    else
        FPesoEstavel = FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;
    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
}

// A bracketed weight counts only once it arrived three times in a row;
// until then the weight held before stays.
void TBalanca::ConfirmaProtocolo2(double pesoMantido, bool estavelMantido)
{
    if (FPeso == FPesoAnteriorChecagem)
        ++QuantidadeChecagemPeso;
    else
        QuantidadeChecagemPeso = 0;
    FPesoAnteriorChecagem = FPeso;
    FStringProcessada = QuantidadeChecagemPeso >= 2;
    if (!FStringProcessada) {
        FPeso = pesoMantido;
        FPesoEstavel = estavelMantido;
    }
}
