#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// Boxes already labelled, as the label-number window finds and shows them:
// by box number, by the pre-label they were weighed from, or a product's
// newest box. Only boxes still in the plant are found (not shipped, not
// allocated to a sales-order item).
struct TEtiquetaProduzida {
    QVariant idLoteEntrada; // null for a pre-label without production
    QString numeroCaixa;
    QString codigoProduto; // as printed (zero-padded)
    QString codProduto;    // as registered
    QString descricao;
    QVariant numeroLote;
    QDateTime dataProducao;
    double quantidade = 0;
    double pesoBruto = 0;
    double taraTotal = 0;
    double pesoLiquido = 0;
    QString usuarioCriacao;
    QVariant idIdioma;
    double idTabelaPcp = 0;
    bool cancelado = false;
    QString segundaVia; // "2ª VIA" once a second copy was printed
    QVariant idPreEtiqueta;
    QString mensagemErro; // the pre-label's last failure
    QDateTime dataEtiqueta;
    // The label's age by the server's clock.
    qint64 segundosEtiqueta = 0;
};

std::optional<TEtiquetaProduzida> EtiquetaPorNumero(const QString &numeroCaixa);
// The box weighed from a pre-label (the newest automatic-production row of
// that pre-label); a pre-label whose production was undone or never
// happened is found with a null lot.
std::optional<TEtiquetaProduzida> EtiquetaPorPreEtiqueta(const QString &idPreEtiqueta);
// The product's newest produced box (the greatest box number) of a product
// whose material has a label layout of a company that numbers boxes.
std::optional<TEtiquetaProduzida> UltimaCaixaDoProduto(const QString &codigoProduto);

// The production order's situation ("A" open); empty when there is none.
QString SituacaoTabelaPcp(double idTabelaPcp);

// Motive descriptions by the id typed; none when the id is not a motive.
std::optional<QString> DescricaoMotivoEstorno(const QString &idMotivo);
std::optional<QString> DescricaoMotivoSegundaVia(const QString &idMotivo);
// A product's description by its code; none when there is no such product.
std::optional<QString> DescricaoProduto(const QString &codigoProduto);
