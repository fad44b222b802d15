// Gente: the people window, one modal window with two tabs. "Grupo" shows
// the player's party (a pending invitation, the members with their level,
// map and life, the leader's controls, leaving); "Clan" shows the player's
// clan in short (summary, join requests, members, the ways to the clan
// window, the wars and the founding form) or, without a clan, the clan
// invitations received and how to get one.
//
// It draws its own copy of the panel frame (720 × 600 at scale 1) on a layer
// of the panels' order (15), with the notice line at the bottom of the box,
// and an invite field (a text layer of its own, 20 characters) above it. It
// holds no rules: it shows the player record it was given (`yo`) and the last
// clan answer (`clan`), and turns taps into the seven signals; the world
// scene sends the requests and answers with refrescar, poner_clan and decir.
// Every key is read with its default: a missing or malformed key never fails.
//
// Input, while shown: Escape asks to close; a press is snapped (acertar) and
// tested against the buttons of the last drawing from the first to the last;
// every press is consumed. Made once, hidden rather than freed. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class Gente : public VentanaPropia {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN = 15;
    static constexpr int MAX_NOMBRE = 20;
    static constexpr float FILA_SOCIO = 26;  // a clan member's row (× e)
    static constexpr float PIE_CLAN = 44;    // the clan tab's bottom strip (× e)

    enum class Solapa : int { GRUPO = 0, CLAN = 1 };

    // Class number to its name ("" outside the table); the guide reads it too.
    static std::string nombre_clase(std::int64_t clase);
    // Clan rank number to its label ("" for an ordinary member or another number).
    static std::string_view rango(std::int64_t rango);

    Gente();
    ~Gente() override;

    // ---- read and written by the world scene
    Solapa solapa = Solapa::GRUPO;
    motor::Valor yo = motor::Valor::nuevo_dic();    // PlayerRecord shown
    motor::Valor clan = motor::Valor::nuevo_dic();  // last ClanStatus (empty until an answer)
    std::string aviso;

    void mostrar(const motor::Valor& me, Solapa cual = Solapa::GRUPO);
    void refrescar(const motor::Valor& me);
    void poner_clan(const motor::Valor& d);
    void decir(std::string_view texto);

    motor::Senal<const std::string&> invitar_pedido;
    motor::Senal<> salir_grupo_pedido;
    motor::Senal<std::int64_t> echar_pedido;
    motor::Senal<std::int64_t> mando_pedido;
    motor::Senal<bool> responder_grupo;
    motor::Senal<const std::string&, const motor::Valor&> clan_pedido;

    // ---- read by tests and the world scene
    const ListaHits& botones() const { return _botones; }
    motor::CampoTexto& campo() { return *_campo; }
    // The invite field is shown by the rule of the current tab.
    bool con_campo() const;
    bool es_lider() const;
    // In a clan: the answer's `clan` is a record with `id` above 0.
    bool en_clan() const;
    const Rect& caja() const { return _caja; }

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void _al_apretar(glm::vec2 p) override { _pulsar(p); }
    void al_cambiar_visibilidad() override;

private:
    void _grupo(const Rect& r);
    void _miembro(const Rect& fila, const motor::Valor& m, bool lider_fila, bool soy_lider);
    void _clan(const Rect& r);
    void _sin_clan(const Rect& r);
    void _en_clan(const Rect& r);
    void _pie(const Rect& r);
    float _lineas(float x, float y, std::initializer_list<std::string_view> lineas);
    void _boton(const Rect& r, std::string_view t, std::string_view accion, const Color& color,
                motor::Valor dato = {}, float tam = 15);
    void _texto(glm::vec2 p, std::string_view t, float tam, const Color& color = Estilo::TEXTO,
                bool centrado = false);
    void _pulsar(glm::vec2 p);
    void _accion(const std::string& accion, const motor::Valor& dato);
    void _enviar();

    motor::Lienzo* _l = nullptr;  // only during a draw
    motor::FuentePtr _fuente;
    motor::CampoTexto* _campo = nullptr;
    float _e = 1;
    Rect _caja;
    ListaHits _botones;
};

}  // namespace velmora
