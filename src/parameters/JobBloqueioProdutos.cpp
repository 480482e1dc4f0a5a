/*
 * Keeps the one database job that blocks inactive products in step with the company record being
 * posted. It reads the stored hour, the hour of another blocking company and the current job, then
 * decides whether to move the others' hour, replace the job, create one or drop it. The steps
 * depend on their order: the question comes before any change, the old job is dropped before the
 * next number is worked out, and the number is in the record before the job is created with it.
 */
#include "JobBloqueioProdutos.h"

#include "ConsultasParametros.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_KORVA.h"
#include "entry/CachedQuery.h"

#include <cmath>

namespace {

const QString kRotinaBloqueio = QStringLiteral(
    " begin      KORVA_VEN.PKG_PRODUTO.BLOQUEIO_PRODUTOS_INATIVOS;     COMMIT;        end;             ");

// One minute is about 0.00069 of a day, so four decimals still tell neighbouring minutes apart
// while hours that differ only by floating-point noise compare equal.
double quatroCasas(double valor) { return std::round(valor * 10000.0) / 10000.0; }

} // namespace

QString IntervaloJobBloqueio(double hora)
{
    // An hour of 0.25 gives "trunc(SYSDATE) + 1 +  0.25", which is tomorrow at 06:00.
    return QStringLiteral("trunc(SYSDATE) + 1 +  ") + QString::number(hora, 'g', 15).replace(u',', u'.');
}

void ManterJobBloqueioProdutos(TCachedQuery &registro)
{
    const bool alterando = registro.State() == TCachedQuery::dsEdit;
    const QVariant empresa = registro.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    const double hora = registro.FieldByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO")).toDouble();
    const bool bloqueia = registro.FieldByName(QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS")).toDouble() == 1;
    const auto numeroJob = [&] { return registro.FieldByName(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO")).toDouble(); };

    double horaAnterior = 0;
    if (alterando)
        horaAnterior = HoraBloqueioGravada(registro.FieldByName(QStringLiteral("ID_PARAMETROS"))).toDouble();

    const std::optional<THorarioJob> outra = HorarioJobOutraEmpresa(empresa);
    if (outra && bloqueia && quatroCasas(outra->horario) != quatroCasas(hora)) {
        if (!Interaction::confirm(QStringLiteral("Confirmação"),
                                  QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: ")
                                      + outra->descricao
                                      + QStringLiteral("  , deseja realmente alterar o horário do JOB?")))
            throw EAbort();
        // The shared job runs at the other company's hour, so that is the hour to compare with. On
        // a change this makes horaMudou true and the job is replaced below.
        horaAnterior = outra->horario;
    }

    const std::optional<double> atual = JobAtualBloqueio();
    bool jobExiste = atual.has_value();
    const double jobAtual = atual.value_or(0);
    const bool horaMudou = quatroCasas(hora) != quatroCasas(horaAnterior);

    if (jobExiste && bloqueia && (!alterando || horaMudou))
        AtualizaHorarioOutrasEmpresas(empresa, hora);

    if (alterando && horaMudou && jobAtual != 0 && bloqueia) {
        RemoveJobBloqueio(jobAtual);
        registro.setFieldValue(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO"), QVariant());
        // With the flag down, the code below takes a new number and reaches the branch that
        // creates the job.
        jobExiste = false;
    }

    const double proximoJob = MaiorJob() + 1;
    // With a highest number of 41 a new job gets 42; an existing job keeps its own number, so the
    // companies go on sharing it.
    if (bloqueia)
        registro.setFieldValue(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO"), jobExiste ? jobAtual : proximoJob);

    if (!(numeroJob() != 0 && bloqueia)) {
        // While another company still blocks, the shared job must stay, so only the last one drops
        // it.
        if (!bloqueia && numeroJob() != 0 && !outra) {
            // A job another save already dropped is only forgotten.
            if (JobExiste(numeroJob()))
                RemoveJobBloqueio(numeroJob());
            registro.setFieldValue(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO"), QVariant());
        }
    } else if (!jobExiste) {
        // The day comes from the server's clock, not the workstation's. An hour of 0.25 adds 21600
        // seconds to midnight, so the first run is tomorrow at 06:00, matching the repeat
        // interval.
        const QDateTime amanha(DataHoraServidor().date().addDays(1), QTime(0, 0));
        CriaJobBloqueio(numeroJob(), amanha.addSecs(qRound64(hora * 86400.0)), IntervaloJobBloqueio(hora),
                        kRotinaBloqueio);
        // The companies that shared the dropped job share the new one, so
        // that the last of them to stop blocking drops it.
        AtualizaJobOutrasEmpresas(empresa, numeroJob());
    }
}
