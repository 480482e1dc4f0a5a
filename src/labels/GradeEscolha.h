#pragma once

// A read-only grid whose first column is a check box per row: how the
// graphic package dialogs let the operator choose rows.

#include <QStringList>

class QTableWidget;
class QWidget;

// The grid with its column titles (the first, the check column's, may be
// empty) and `linhas` rows whose check boxes are cleared.
QTableWidget *CriaGradeEscolha(QWidget *pai, const QString &nome, const QStringList &titulos);
void PreparaLinhasEscolha(QTableWidget *grade, int linhas);
// A read-only text cell.
void PoeTexto(QTableWidget *grade, int linha, int coluna, const QString &texto);
bool Escolhida(const QTableWidget *grade, int linha);
void Escolhe(QTableWidget *grade, int linha, bool escolhida);
