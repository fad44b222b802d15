// ClanPanel: the clan window, a panel on the frame of Pantalla (860 × 680,
// tabs "Miembros", "Misiones", "Eventos", "Clanes" and "Tesoro"): the clan
// with its notice and members and the rank controls of the leader and the
// officers, the clan missions, the clan events, the table of every clan
// (where a player without a clan applies), and the treasury (donations, the
// clan blessing, calling the clan). Rules, prices and limits come from the
// answers; the server decides.
//
// It sends nothing itself: pedido(action, fields) goes to the world scene,
// which answers with poner(what, record) and decir. Kicking and handing
// over the lead wait for a second tap on the same button. While an action
// of the treasury or a mission claim is out (esperando), its buttons are
// grey and read "…", so a double tap never pays twice. Times of the server
// (`bend`, the events' `end` and `next`) are read on `ahora_ms`, the server
// clock the world scene gives (by default the device's). Every key is read
// with its default. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class ClanPanel : public Pantalla {
public:
    static constexpr int LIDER = 3;
    static constexpr int OFICIAL = 2;
    enum Solapa : int { MIEMBROS = 0, MISIONES = 1, EVENTOS = 2, CLANES = 3, TESORO = 4 };
    static constexpr std::int64_t DONACIONES[3] = {100000, 1000000, 10000000};

    ClanPanel();
    ~ClanPanel() override;

    motor::Valor estado = motor::Valor::nuevo_dic();
    motor::Valor misiones = motor::Valor::nuevo_dic();
    motor::Valor eventos = motor::Valor::nueva_lista();
    motor::Valor ranking = motor::Valor::nueva_lista();
    std::function<std::int64_t()> ahora_ms;

    void abrir_con(const motor::Valor& st, int cual = 0);
    void poner(const std::string& que, const motor::Valor& d);
    // An action is out ("donar", "bendecir", "llamar", "mission_claim"): its buttons wait.
    void poner_esperando(const std::string& accion, bool si);

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    int rango() const;
    bool en_clan() const { return estado.obtener("clan").es_dic(); }
    const std::string& confirmar() const { return _confirmar; }
    motor::CampoTexto& campo() { return *_campo; }
    const std::string& campo_para() const { return _para; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;
    void al_cambiar_visibilidad() override;

private:
    // ---- clan_panel.cpp: the members tab and the actions
    void _miembros(const Rect& r);
    float _aviso_clan(const Rect& r, float y);
    void _socio(const Rect& f, const motor::Valor& s);
    void _abrir_campo(const std::string& para, const std::string& texto, int max);
    void _cerrar_campo();
    void _listo();
    void _miembro(const motor::Valor& dato);
    // ---- clan_panel_solapas.cpp: missions, events, the clan table, the treasury
    void _misiones(const Rect& r);
    void _eventos(const Rect& r);
    void _clanes(const Rect& r);
    void _tesoro(const Rect& r);
    std::int64_t _ahora() const;
    bool _espera(const std::string& accion) const { return _esperando.count(accion) > 0; }

    std::string _confirmar;
    std::string _para;  // what the field is open for: "", "notice", "disband"
    motor::CampoTexto* _campo = nullptr;
    Rect _rect_campo{};
    std::set<std::string> _esperando;
};

}  // namespace velmora
