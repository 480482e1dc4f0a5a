/*
 * Builds and reads a grid whose first column holds check boxes. PreparaLinhasEscolha must run
 * before PoeTexto, Escolhida or Escolhe, since it creates the rows and the check items those use.
 */
#include "GradeEscolha.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget *CriaGradeEscolha(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *grade = new QTableWidget(pai);
    grade->setObjectName(nome);
    grade->setColumnCount(int(titulos.size()));
    grade->setHorizontalHeaderLabels(titulos);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grade;
}

void PreparaLinhasEscolha(QTableWidget *grade, int linhas)
{
    grade->setRowCount(linhas);
    for (int linha = 0; linha < linhas; ++linha) {
        // The grid takes ownership of the item and deletes the one it replaces, so a repeated call
        // also clears earlier choices.
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        grade->setItem(linha, 0, marca);
    }
}

void PoeTexto(QTableWidget *grade, int linha, int coluna, const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    // Leaves out the editable and checkable flags, so the operator can select the cell but not
    // change it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grade->setItem(linha, coluna, item);
}

// The row must have its check item: the pointer is used without a test.
bool Escolhida(const QTableWidget *grade, int linha) { return grade->item(linha, 0)->checkState() == Qt::Checked; }

void Escolhe(QTableWidget *grade, int linha, bool escolhida)
{
    grade->item(linha, 0)->setCheckState(escolhida ? Qt::Checked : Qt::Unchecked);
}
