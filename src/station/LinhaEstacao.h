#pragma once

#include <QString>
#include <QVariant>

// What the workstation, its line and the company's parameters say about
// the boxes: the workstation's name, the line's origin, the movement types
// and species, the factory code printed, the settings read at start.
struct TLinhaEstacao {
    QString nomeTerminal;
    QString Origem;
    double tipo_movimento = 0;
    QString v_especieMovimento, v_especieReprocessamento, v_especieReclassificacao;
    QString vEmpresaEtiqueta;
    QVariant utiliza_rendimento;
    bool vHabilitado_UE = false;
    bool v_permite_data_abate_impres_etq = false;
    bool DataProducaoDataAbate = false;
    bool permite_alterar_data_impressa = false; // the user may change the printed date
    bool controla_prateleira = false;
    QString tipo_prateleira;
    QString sqlCarneComOsso; // the bone-in meat statement when the parameters replace it
};
