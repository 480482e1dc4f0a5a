/*
 * Reopens the station's rows through its own routine and tracks the active state.
 */
#include "DadosEstacao.h"

void TDadosEstacao::Open()
{
    reabrir();
    ativo = true;
}

void TDadosEstacao::Close()
{
    dados.Fechar();
    ativo = false;
}
