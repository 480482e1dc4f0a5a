// The station's keys: one table for the whole station, previewed before
// the control with the focus sees the key. A key runs its button's
// routine; a button's key does nothing but sound the error while its
// button is disabled (F5 while the weighing is not ready), the panels' keys
// act only while their panel shows. "Alt+" keys
// need Alt alone; the others run without Alt.
#include "U_ImpressaoEtiquetas.h"

#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The control shows whenever the station does (a missing one never).
bool mostrado(const QWidget *controle, const QWidget *estacao)
{
    return controle && controle->isVisibleTo(estacao);
}

// The control shows and is enabled, so it can take the focus.
bool podeFocar(const QWidget *controle, const QWidget *estacao)
{
    return mostrado(controle, estacao) && controle->isEnabled();
}

} // namespace

TF_ImpressaoEtiquetas::TTeclaEstacao TF_ImpressaoEtiquetas::TeclaEstacao(int tecla, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers teclasMantidas = modificadores & ~Qt::KeypadModifier;
    const QWidget *focado = focusWidget();
    const bool editLoteFocado = focado && (focado == ui.dbeNumeroLote || focado == ui.dbeQuantidadePecas);
    const auto se = [](bool condicao, const char *rotina, std::function<void()> executa) {
        return condicao ? TTeclaEstacao{QString::fromLatin1(rotina), std::move(executa)} : TTeclaEstacao{};
    };
    const auto botao = [](const QWidget *controle, const char *rotina, std::function<void()> executa) {
        if (!controle)
            return TTeclaEstacao{};
        if (!controle->isEnabled())
            return TTeclaEstacao{QString::fromLatin1(rotina), {}, true};
        return TTeclaEstacao{QString::fromLatin1(rotina), std::move(executa)};
    };

    if (teclasMantidas == Qt::AltModifier) {
        switch (tecla) {
        case Qt::Key_F6:
            return botao(ui.B_Tara, "B_TaraClick", [this] { B_TaraClick(); });
        case Qt::Key_F9:
            return botao(ui.B_Lote, "B_LoteClick", [this] { B_LoteClick(); });
        case Qt::Key_F11:
            return botao(ui.b_EstornaUltimaEtiqueta, "b_EstornaUltimaEtiquetaClick",
                      [this] { b_EstornaUltimaEtiquetaClick(); });
        default:
            return {};
        }
    }
    if (teclasMantidas & Qt::AltModifier)
        return {};

    switch (tecla) {
    case Qt::Key_F1:
        return botao(ui.B_Producao, "B_ProducaoClick", [this] { B_ProducaoClick(); });
    case Qt::Key_F2:
        return se(true, "btnProdutoClick", [this] { btnProdutoClick(); });
    case Qt::Key_F3:
        if (mostrado(ui.pnlLoteAbate, this))
            return se(true, "teclaF3LoteAbate", [this] { teclaF3LoteAbate(); });
        return se(true, "teclaF3", [this] { teclaF3(); });
    case Qt::Key_F4:
        return se(mostrado(ui.PnlPallet, this) && mostrado(ui.b_pallet, this), "b_palletClick",
                  [this] { b_palletClick(); });
    case Qt::Key_F5:
        if (podeFocar(ui.b_confirmaLote, this))
            return se(true, "b_confirmaLoteClick", [this] { b_confirmaLoteClick(); });
        return botao(ui.BitBtn3, "BitBtn31Click", [this] { BitBtn31Click(ui.BitBtn3); });
    case Qt::Key_F6:
        return se(mostrado(ui.PnlPallet, this) && mostrado(ui.b_reabrirpallet, this), "b_reabrirpalletClick",
                  [this] { b_reabrirpalletClick(); });
    case Qt::Key_F7:
        return se(mostrado(ui.pnlEtiqueta, this), "edtEtiqueta", [this] { ui.edtEtiqueta->setFocus(); });
    case Qt::Key_F8:
        return botao(ui.B_UltimaEtiqueta, "B_UltimaEtiquetaClick", [this] { B_UltimaEtiquetaClick(); });
    case Qt::Key_F9:
        return se(true, "btnLerPreEtiquetaClick", [this] { btnLerPreEtiquetaClick(); });
    case Qt::Key_F10:
        return botao(ui.B_SegundaVia, "B_SegundaViaClick", [this] { B_SegundaViaClick(); });
    case Qt::Key_F11:
        return botao(ui.B_Estorno, "B_EstornoClick", [this] { B_EstornoClick(); });
    case Qt::Key_F12:
        return se(mostrado(ui.pnlParar, this) && !editLoteFocado, "b_pararClick", [this] { b_pararClick(); });
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return se(editLoteFocado, "navegaLoteAbate", [this, tecla] { navegaLoteAbate(tecla); });
    default:
        return {};
    }
}

bool TF_ImpressaoEtiquetas::FormKeyDown(QKeyEvent *key)
{
    const TTeclaEstacao tecla = TeclaEstacao(key->key(), key->modifiers());
    if (tecla.recusada) {
        Interaction::errorSound();
        return true;
    }
    if (!tecla.executa)
        return false;
    ProtegeEvento(tecla.executa);
    return true;
}

void TF_ImpressaoEtiquetas::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event))
        TF_Single_Form5::keyPressEvent(event);
}
