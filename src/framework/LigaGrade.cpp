/*
 * Ties a grid to a query by using the query as its model and linking the two current rows. Each
 * direction acts only when the rows differ, which stops a move from echoing back and forth.
 */
#include "LigaGrade.h"

#include "entry/CachedQuery.h"
#include "entry/U_Erro.h"

#include <QItemSelectionModel>
#include <QTableView>

void LigaGrade(QTableView *grade, TCachedQuery *dados)
{
    // Must come first: setModel gives the view a new selection model, the one connected below.
    grade->setModel(dados);
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, dados,
                     [dados](const QModelIndex &atual) {
                         if (atual.isValid() && atual.row() != dados->RecNo())
                             ProtegeEvento([&] { dados->setRecNo(atual.row()); });
                     });
    QObject::connect(dados, &TCachedQuery::currentRowChanged, grade, [grade, dados](int linha) {
        const QModelIndex atual = grade->currentIndex();
        if (linha < 0 || (atual.isValid() && atual.row() == linha))
            return;
        // Keeps the user's column when the query moves the row.
        const int coluna = atual.isValid() ? atual.column() : 0;
        if (linha < dados->rowCount())
            grade->setCurrentIndex(dados->index(linha, coluna));
    });
}
