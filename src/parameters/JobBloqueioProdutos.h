#pragma once

#include <QString>

class TCachedQuery;

// The daily job that blocks inactive products: one job of the server's job
// catalogue, created through KORVA.PKG_NOTIFICACAO, runs the blocking for
// every company; each company that blocks shares it and its hour. Run last
// inside the post of the company's record (and so inside its save
// transaction): it asks before moving the other companies' hour (No stops
// the save silently), moves or recreates the job, stores its number in the
// record, and drops the job when the last blocking company stops.
void ManterJobBloqueioProdutos(TCachedQuery &registro);

// The job's repeat interval for the hour (a fraction of a day): the next
// day at that hour, the number written with a decimal point.
QString IntervaloJobBloqueio(double hora);
