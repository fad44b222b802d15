// Grupos: the party finder, a panel on the frame of Pantalla (860 × 680,
// tabs "Jugadores" and "Grupos abiertos", redrawn each second): two
// switches (the player looks for a group; the player's party takes
// requests), the join requests to the player's party, and the connected
// players and the open parties, from which the player invites, proposes a
// trade or asks to join. While shown it asks for its lists every 6 s (the
// timer stands still while hidden and is not reset by opening).
//
// It sends nothing itself: pedido(action, fields) goes to the world scene,
// which answers with poner and decir. Missing keys take defaults (class 1,
// level 1, size 1, places 5, empty lists). Main thread only.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Grupos : public Pantalla {
public:
    enum Solapa : int { JUGADORES = 0, ABIERTOS = 1 };
    static constexpr double CADA = 6.0;
    static constexpr float FILA = 52;

    Grupos();

    motor::Valor info = motor::Valor::nuevo_dic();

    void abrir_grupos();
    void poner(const motor::Valor& d);

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // The display name of a class number (the text table's "class.<key>", the
    // key by the cast; a number outside 1 … 7 reads as the knight). Every
    // screen that names a class asks here.
    static std::string nombre_clase(int clase);

    // The per-frame step: the frame's timers and, while shown, the refresh.
    void avanzar(double delta);

    bool cargando() const { return _cargando; }
    double reloj_refresco() const { return _t; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void procesar(double delta) override { avanzar(delta); }

private:
    float _interruptores(const Rect& r);
    float _pedidos(const Rect& r, float y);
    void _jugador(const Rect& f, const motor::Valor& p);
    void _grupo(const Rect& f, const motor::Valor& g);
    std::string _donde(const std::string& mapa) const;

    bool _cargando = false;
    double _t = 0;
};

}  // namespace velmora
