/*
 * Gathers stateless helpers for the library's screens: lookups and small writes on the database,
 * enabling of controls, and text work on SQL. The database helpers each build a short-lived TQuery
 * on the current Data_Base(), except RegistraUsoLayout, which is given its connection. The SQL
 * helpers build on one another: AlternaBlocosSQL puts a query's text through AlternaBlocosTexto,
 * which rewrites each marked block with SubstituiTexto.
 */
#include "U_KORVA.h"

#include "CachedQuery.h"
#include "Errors.h"
#include "Query.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTextEdit>

QDateTime DataHoraServidor()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return q.AsDateTime(QStringLiteral("Data"));
}

QString UsuarioBanco()
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT USER \"USER\" FROM DUAL"));
    q.Open();
    return q.AsString(QStringLiteral("USER"));
}

QVariant EmpresaAtual()
{
    TQuery q;
    q.setSql(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    q.Open();
    // NULL stays a null variant, so a session without a company can be told apart from a company
    // number.
    return q.IsNull(QStringLiteral("EMPRESA")) ? QVariant() : QVariant(int(q.AsInteger(QStringLiteral("EMPRESA"))));
}

QString NomeEmpresa(double empresa)
{
    // Zero and negative codes stand for all companies and are answered without a query.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    TQuery q;
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.bindFloat(QStringLiteral("empresa"), empresa);
    q.Open();
    return q.AsString(QStringLiteral("NOME")).toUpper();
}

QImage LogotipoEmpresa()
{
    // The logo is optional: a missing row, a NULL, undecodable bytes or any exception gives a null
    // image, which the caller has to test for.
    try {
        TQuery q;
        q.SQL = {QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"),
                 QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")};
        q.Open();
        if (q.Eof() || q.IsNull(QStringLiteral("LOGOTIPO")))
            return {};
        return QImage::fromData(q.FieldByName(QStringLiteral("LOGOTIPO")).toByteArray());
    } catch (...) {
        return {};
    }
}

QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &chave, const QString &condicao,
                    const QVariant &valorChave)
{
    // Only valorChave is bound. The table, columns and condition become part of the statement, so
    // they must already be valid SQL.
    TQuery q;
    q.Add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + chave
          + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the condition: "A = 1 OR B = 2" still applies only to rows
    // that match the key.
    if (!condicao.isEmpty())
        q.Add(QStringLiteral("AND (") + condicao + u')');
    // The key travels as text whatever its type. A null key is bound as null, and since "= NULL"
    // matches nothing, the result is then an empty variant.
    q.bindText(QStringLiteral("1"), valorChave.isNull() ? QString() : valorChave.toString());
    q.Open();
    if (q.Eof())
        return {};
    // Read by the name the result reports, because coluna may be an expression. A NULL value and a
    // missing row both answer true to isNull().
    return q.FieldByName(q.FieldNames().first());
}

QVariant BuscaConfiguracao(const QString &coluna)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KORVA.CONFIG_KORVA"));
    q.Open();
    if (q.Eof())
        return {};
    return q.FieldByName(q.FieldNames().first());
}

double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    // Every std::exception except EDatabaseBusy is reported as a missing sequence, so the busy
    // handler must stay ahead of the general one.
    try {
        TQuery q;
        q.setSql(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.Open();
        return q.AsFloat(QStringLiteral("SEQUENCIAL"));
    } catch (const EDatabaseBusy &) {
        // Held by another workstation: the sequence exists.
        throw;
    } catch (const std::exception &) {
        throw EKorva(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

void LimpaClausulaIn(int chave)
{
    // InsereClausulaIn only adds rows, so a key that is used again has to be cleared here first or
    // its old values remain in the list.
    TQuery q;
    q.setSql(QStringLiteral("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.bindInteger(QStringLiteral("Chave"), chave);
    q.ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant &valor)
{
    // The column follows the value's type; the host converts the text it is
    // given, so numbers and dates travel here in their own types.
    QString coluna;
    TQuery q;
    // A null value is mapped to UnknownType and so reaches default. Types not listed, such as
    // LongLong or Bool, are refused there too, before any SQL runs.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        coluna = QStringLiteral("NUMERO ) ");
        q.bindFloat(QStringLiteral("DADOS"), valor.toDouble());
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        // toDate drops the time of day: 14:30 on a given day is stored as that day alone.
        q.bindDate(QStringLiteral("DADOS"), valor.toDate());
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        q.bindText(QStringLiteral("DADOS"), valor.toString());
        break;
    default:
        throw EKorva(QStringLiteral("Tipo de dado inválido!"));
    }
    q.SQL = {QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ") + coluna,
             QStringLiteral("VALUES ( :CHAVE , :DADOS )")};
    q.bindInteger(QStringLiteral("CHAVE"), chave);
    q.ExecSQL();
}

double LayoutAtivo(double idLayoutExp)
{
    TQuery q;
    q.setSql(QStringLiteral("SELECT ativo FROM korva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    q.bindFloat(QStringLiteral("id_layout_exp"), idLayoutExp);
    q.Open();
    // A layout that does not exist reads as 0.
    return q.Eof() ? 0 : q.AsFloat(QStringLiteral("ativo"));
}

void RegistraUsoLayout(const QSqlDatabase &db, double idLayoutExp)
{
    TQuery q(db);
    q.SQL = {QStringLiteral(" begin "),
             QStringLiteral("   korva_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); "),
             QStringLiteral(" end; ")};
    // Parameter names ignore case, so this matches the lower-case :id_layout_exp in the text.
    q.bindFloat(QStringLiteral("ID_LAYOUT_EXP"), idLayoutExp);
    q.ExecSQL();
}

QStringList LeParametrosSessao()
{
    QStringList linhas;
    // The prefix is cut from each name: "*BDE*USER NAME" with value ANA becomes "USER NAME=ANA",
    // the name=value form that TDatabase::Param reads.
    const QString prefixo = QStringLiteral("*BDE*");
    TQuery q;
    q.setSql(QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value"));
    q.Open();
    for (; !q.Eof(); q.Next())
        linhas << q.AsString(QStringLiteral("NAME")).mid(prefixo.size()) + u'=' + q.AsString(QStringLiteral("C_VALUE"));
    q.Close();
    // The rows are consumed by reading them; a second call returns an empty list unless they have
    // been written again.
    q.setSql(QStringLiteral("delete korva.korva_session where name like '*BDE*%'"));
    q.ExecSQL();
    return linhas;
}

QString NomeEstacao()
{
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString aparado = cliente.trimmed();
    // ClientName is ignored when it is blank, a known placeholder, too short or holds unreadable
    // characters: "PC1" has three characters and gives way to the machine name, "PC01" is used.
    const bool usaComputador = aparado.isEmpty() || aparado == QLatin1String("Console")
        || aparado == QLatin1String("MS Sans Serif") || aparado.size() <= 3 || cliente.contains(u'?')
        || cliente.contains(QChar(0xFF));
    if (!usaComputador)
        return cliente.toUpper();
    // Only the machine name is cut to 15 characters: "workstation-accounting" becomes
    // "WORKSTATION-ACC".
    return QSysInfo::machineHostName().left(15).toUpper();
}

void HabilitaControles(QWidget *container, bool habilitar)
{
    if (!container)
        return;
    // Direct children only, because the last branch recurses into containers. A recognised control
    // is not entered, so its internal widgets are left to it.
    for (QWidget *filho : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *edit = qobject_cast<QLineEdit *>(filho)) {
            // Read-only rather than disabled, so the operator can still select and copy the text.
            edit->setReadOnly(!habilitar);
        } else if (qobject_cast<QAbstractSpinBox *>(filho) && !qobject_cast<QDateTimeEdit *>(filho)) {
            filho->setEnabled(habilitar);
        } else if (qobject_cast<QPlainTextEdit *>(filho) || qobject_cast<QTextEdit *>(filho)) {
            filho->setEnabled(habilitar);
        } else if (qobject_cast<QAbstractButton *>(filho) || qobject_cast<QDateTimeEdit *>(filho)
                   || qobject_cast<QComboBox *>(filho) || qobject_cast<QAbstractItemView *>(filho)) {
            filho->setEnabled(habilitar);
        } else {
            // Panels, group boxes, tab pages: their controls, not themselves.
            HabilitaControles(filho, habilitar);
        }
    }
}

QString SubstituiTexto(const QString &texto, const QString &procura, const QString &substituto)
{
    // An empty search text is found at every position without advancing, and the loop below would
    // never end.
    if (procura.isEmpty())
        return texto;
    QString resultado;
    qsizetype inicio = 0;
    // The search resumes after the match in the source text, so the replacement is not scanned
    // again: ":" to "::" turns "a:b" into "a::b" and stops.
    for (qsizetype achado; (achado = texto.indexOf(procura, inicio)) >= 0; inicio = achado + procura.size())
        resultado += texto.mid(inicio, achado - inicio) + substituto;
    return resultado + texto.mid(inicio);
}

void SubstituiNoSQL(TQuery &query, const QString &procura, const QString &substituto)
{
    // Each line is treated alone, so a search text that spans a line break is not found.
    for (QString &linha : query.SQL)
        linha = SubstituiTexto(linha, procura, substituto);
}

QString AlternaBlocosTexto(QString sql, const QStringList &blocos, bool ativar)
{
    for (const QString &nome : blocos) {
        const QString inicioAtivo = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString fimAtivo = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString inicioComentado = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString fimComentado = nome + QStringLiteral("(R)*/");
        const QString &inicio = ativar ? inicioComentado : inicioAtivo;
        const QString &fim = ativar ? fimComentado : fimAtivo;
        // Each pass replaces one pair of markers with the other kind, so the search moves on to
        // the next block. A start without its end stops the loop and stays unchanged.
        for (;;) {
            const qsizetype a = sql.indexOf(inicio);
            const qsizetype b = a < 0 ? -1 : sql.indexOf(fim, a + inicio.size());
            if (a < 0 || b < 0)
                break;
            const qsizetype depois = b + fim.size();
            QString bloco = sql.mid(a + inicio.size(), b - a - inicio.size());
            // Colons are doubled while the block is disabled and made single again when it is
            // enabled, so :p returns as it was.
            bloco = ativar ? SubstituiTexto(bloco, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(bloco, QStringLiteral(":"), QStringLiteral("::"));
            bloco = (ativar ? inicioAtivo : inicioComentado) + bloco + (ativar ? fimAtivo : fimComentado);
            sql = sql.left(a) + bloco + sql.mid(depois);
        }
    }
    return sql;
}

void AlternaBlocosSQL(TQuery &query, const QStringList &blocos, bool ativar)
{
    query.setSql(AlternaBlocosTexto(query.text(), blocos, ativar));
}

QString HexParaTexto(const QString &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QString texto;
    // Two bytes make one UTF-16 unit, low byte first: "41004200" gives "AB". A leftover single
    // byte is ignored, and quint8 keeps bytes above 7F from being sign-extended.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        texto += QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8)));
    return texto;
}

QString TextoAposIgual(const QString &texto)
{
    // Without "=" indexOf gives -1, so the copy starts at 0 and returns the first 22 characters of
    // the whole text.
    const qsizetype igual = texto.indexOf(u'=');
    return texto.mid(igual + 1, 22);
}

QVariant Escolhe(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    // Both values are evaluated by the caller before the choice, unlike with a plain conditional
    // expression.
    return condicao ? seVerdadeiro : seFalso;
}

bool RelogiosDivergem(const QDateTime &servidor, const QDateTime &local)
{
    // Exactly three hours apart still agrees: with the server at 12:00, a local clock from 09:00
    // to 15:00 passes and 08:59 diverges.
    constexpr qint64 tresHoras = 3 * 60 * 60 * 1000;
    return servidor.addMSecs(-tresHoras) > local || servidor.addMSecs(tresHoras) < local;
}

bool ExisteAlteracao(const TCachedQuery *query)
{
    if (!query || !query->Active() || query->IsEmpty())
        return false;
    const TCachedQuery::TState estado = query->State();
    const QStringList campos = query->FieldNames();
    for (int i = 0; i < campos.size(); ++i) {
        const QString &campo = campos[i];
        // Blobs are judged by their modified flag, not by comparing contents, and skip the text
        // comparison below.
        if (query->FieldKind(i) == TFieldKind::Blob) {
            if ((estado == TCachedQuery::dsEdit || estado == TCachedQuery::dsInsert) && query->FieldModified(campo))
                return true;
            continue;
        }
        // Compared as text, so a change from NULL to an empty string does not count. In an insert
        // there is no old value to compare, and any field that is not null counts as a change.
        if (estado == TCachedQuery::dsEdit
            && query->FieldByName(campo).toString() != query->OldValue(campo).toString())
            return true;
        if (estado == TCachedQuery::dsInsert && !query->FieldByName(campo).isNull())
            return true;
    }
    return false;
}
