#pragma once

// Record layouts: the layout's records (output lines) and fields become one
// SELECT whose columns are the finished field texts, run by the database
// over the layout's data query; the label is assembled from its row.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TQuery;

// The select expression of the current row of the field query `campo`,
// "AS X<record order>" (plus "UNICODE" for a Unicode field, which sets
// `Impressaodll`). A variable field takes the type of its column in the
// opened data query `dados`; a column of another type gives an empty
// expression. Throws EDatabaseError when the column is not in `dados`.
QString MontarCampoLayout(const TQuery &campo, const TQuery &dados, bool &Impressaodll);

// The select list of every field of the layout, in record and field order;
// empty when the layout has no field that makes an expression.
QString MontarSelectLayout(double idLayoutExp, const TQuery &dados, bool &Impressaodll);

// The render query: the select list over the data query.
QString ConsultaRenderizacao(const QString &selectCampos, const QString &sqlDados);

// File mode: the lines of the opened render query. Consecutive columns of
// one record make one line; each line is trimmed at both ends; each row
// starts its lines afresh.
QStringList LinhasLayout(TQuery &render);

// Direct mode: every column of every row, one after the other, Unicode
// columns decoded; no separators and no line breaks.
QString TextoDiretoLayout(TQuery &render);

// The print file of the box: `pasta` + "etiqueta_" + box number, or, while
// that name is taken, the same name followed by the time `agora` gives
// ("ddMMyy_HH_mm_ss"). Throws EAbort when the name is still taken after
// eleven renames.
QString NomeArquivoImpressao(const QString &pasta, const QString &numeroCaixa,
                             const std::function<QDateTime()> &agora = &QDateTime::currentDateTime);

// Writes the lines, each followed by CR LF, in the system's code page, to a
// new file for the owner only. Throws EKorva when the file cannot be
// created (the name is taken) or written.
void GravarArquivoImpressao(const QString &arquivo, const QStringList &linhas);
