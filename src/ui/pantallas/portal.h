// Portal: the travel panel of the portal guardian (NPC type "warp"): the
// maps of the guide catalogue the player can travel to, each with its
// experience multiplier, its price and "Viajar" or the reason it is still
// locked ("Estás acá", resets, evolution, level, zen). Event maps are never
// listed. A panel of its own on the panels' layer (not a Pantalla): the same
// dimmed screen, frame and style, no tabs, scrolled only by its arrows and
// the wheel. It holds no request code: the world scene shows it (mostrar),
// marks a map (marcar), says the trip's progress and refusals (decir) and
// answers viajar_pedido and cerrar_pedido. The map names come from Mapas.
// It shows the records of the last mostrar(); it does not follow snapshots.
// Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"

namespace velmora {

class Portal : public VentanaPropia {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr float ALTO_FILA = 62;

    Portal();

    // The catalogue's maps and the player's record: clears the notice, the mark and the scroll.
    void mostrar(const motor::Valor& lista, const motor::Valor& me);
    void decir(std::string_view texto);
    // Marks a map; when listed, its row stands second from the top where the list allows.
    void marcar(const std::string& mapa);

    motor::Senal<const std::string&> viajar_pedido;

    // ---- read by the owner and tests
    // The maps listed: the catalogue's, less the event maps.
    const motor::Valor& listados() const { return _listados; }
    // Why a map is still locked for the player; empty when it is open.
    std::string traba(const motor::Valor& mapa) const;
    const std::string& marcado() const { return _marcado; }
    const std::string& aviso() const { return _aviso; }
    int desde() const { return _desde; }
    const ListaHits& botones() const { return _botones; }

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void _al_apretar(glm::vec2 p) override { _pulsar(p); }
    void _al_rodar(glm::vec2 p, float dy) override;

private:
    void _fila(motor::Lienzo& l, const Rect& q, const motor::Valor& mapa);
    void _boton(motor::Lienzo& l, const Rect& r, std::string_view t, const std::string& accion, const Color& c,
                const std::string& mapa = {});
    void _pulsar(glm::vec2 p);

    motor::Valor _listados = motor::Valor::nueva_lista();
    motor::Valor _yo = motor::Valor::nuevo_dic();
    std::string _aviso;
    std::string _marcado;
    int _desde = 0;
    ListaHits _botones;
    float _escala = 1.0f;
    motor::FuentePtr _fuente;
};

}  // namespace velmora
