// How long the host database takes to refuse a login whose user name does
// not exist, against a wrong password of a real user, measured in turns in
// one run. The counter "unknown_per_wrong" is the ratio of the two times and
// must stay near 1 (between 0.8 and 1.25): a name that does not exist must
// not be told apart by how fast it is refused.
#include <HostDatabase.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Nanoseconds one refused login takes.
qint64 recusa(const QString &pasta, const QString &usuario)
{
    QElapsedTimer relogio;
    relogio.start();
    try {
        hostdb::connect(QStringLiteral("bench"), pasta, usuario, QStringLiteral("errada"));
    } catch (const hostdb::HostDbError &) {
    }
    const qint64 gasto = relogio.nsecsElapsed();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return gasto;
}

void BM_RecusaDeLogin(benchmark::State &state)
{
    QTemporaryDir pasta;
    hostdb::create(pasta.path());
    hostdb::createUser(pasta.path(), QStringLiteral("OPERADOR"), QStringLiteral("certa"));
    recusa(pasta.path(), QStringLiteral("OPERADOR")); // the first check prepares the library
    qint64 desconhecido = 0;
    qint64 errada = 0;
    for (auto _ : state) {
        desconhecido += recusa(pasta.path(), QStringLiteral("NINGUEM"));
        errada += recusa(pasta.path(), QStringLiteral("OPERADOR"));
    }
    state.counters["unknown_per_wrong"] = double(desconhecido) / double(qMax<qint64>(errada, 1));
}

BENCHMARK(BM_RecusaDeLogin)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
