/*
 * Shows a small window with fixed, read-only help on the parts of a traceability-code mask. The
 * constructor does all the work, and the text is built in, so no record or query is needed.
 */
#include "U_ParametroDetalheHintRastreabilidade.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The base constructor runs first, so Corpo can already serve as parent to both widgets, and Qt
// deletes them along with it.
TF_ParametroDetalheHintRastreabilidade::TF_ParametroDetalheHintRastreabilidade(QWidget *parent)
    : TF_Single_Form5(parent), Label1(new QLabel(QStringLiteral("Descrição"), Corpo)), edthist(new QPlainTextEdit(Corpo))
{
    setObjectName(QStringLiteral("F_ParametroDetalheHintRastreabilidade"));
    setWindowTitle(QStringLiteral("Mascara Código Rastreabilidade"));
    resize(560, 260);
    edthist->setObjectName(QStringLiteral("edthist"));
    edthist->setReadOnly(true);
    // The adjacent literals join into one string, so line breaks come only from each "\n".
    edthist->setPlainText(QStringLiteral("Exemplo de Máscara: ssss/dd/mm/aa-XX-Y-Z\n"
                                         "\n"
                                         "ssss - Número de controle veterinário (Nº do SIF) do estabelecimento de abate;\n"
                                         "dd/mm/aa - Dia/mês/ano do abate;\n"
                                         "XX - Número do lote (01, 02, etc.)\n"
                                         "Y - Sexo dos animais do lote (1=macho e 2=fêmea)\n"
                                         "Z - Idade aproximada (1, 2 ou 3)"));
    auto *layout = new QVBoxLayout(Corpo);
    layout->addWidget(Label1);
    layout->addWidget(edthist);
}
