// Heraldo: the panel "Eventos" of the events herald, the town's NPC of type
// "events": the schedule of the timed events on the server's clock, the
// running ones first, their leaders or lucky maps while they run, and the
// entry to the arena and the clan war. A speaker badge on each event asks
// the companion to explain it; where push notices exist (avisos_disp, set
// by the owner with the toggles in avisar) a toggle per event asks for a
// warning.
//
// The panel holds no request code: the world scene opens it (abrir_con),
// hands it the schedule of api/events.php (poner) or a failure text
// (decir), and answers its three signals. While an entry it asked for is
// out, its enter buttons are inert; the owner ends the wait with
// entrada_lista() whatever the answer. It redraws once a second while shown
// so that the countdowns run; the server's clock is the answer's `now` moved
// on by the device's clock. Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Textos;

class Heraldo : public Pantalla {
public:
    static constexpr float ALTO_FILA = 124;
    static constexpr float ANCHO_ENTRAR = 200;
    static constexpr motor::Color ORO{1.0f, 0.86f, 0.46f};

    Heraldo();

    // Opens in the waiting state ("Preguntando…").
    void abrir_con(const std::string& codigo_npc = {});
    // The schedule answer: `now` and `events`.
    void poner(const motor::Valor& d);
    // The entry asked for was answered (or refused before leaving): the enter buttons act again.
    void entrada_lista();

    // The text parameters of an event record: lv, z, map, x, dur, bp, bm, be, bd, n, p0, m0.
    static motor::Valor variables(const motor::Valor& ev);
    // "¡En curso! Termina en …" or "hh:mm  ·  en …" of an event at a server time.
    static std::string linea_tiempo(const motor::Valor& ev, std::int64_t ahora_srv);
    // What the enter button of an arena or clan-war event reads, and whether it acts.
    static std::string texto_entrar(const motor::Valor& ev, bool* activo = nullptr);

    // ---- set by the owner
    std::map<std::string, bool> avisar;  // notice toggles by event code
    bool avisos_disp = false;            // push notices on this device and a server
    std::string npc;                     // the herald the panel was opened for
    // The device's clock in Unix seconds (tests give their own).
    std::function<std::int64_t()> reloj;
    const Textos* textos = nullptr;  // null: the running game's

    motor::Senal<const std::string&> entrar_pedido;
    motor::Senal<const std::string&> escuchar_pedido;
    motor::Senal<const std::string&, bool> avisar_pedido;

    // ---- read by the owner and tests
    const motor::Valor& eventos() const { return _eventos; }
    bool cargando() const { return _cargando; }
    bool entrando() const { return _entrando; }
    std::int64_t ahora_srv() const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _fila(const Rect& q, const motor::Valor& ev, std::int64_t ahora);
    void _ultima_linea(const Rect& q, const motor::Valor& ev, float ancho);
    std::string _t(const std::string& clave, const motor::Valor& vars = {}, const std::string& respaldo = {}) const;
    std::int64_t _reloj() const;

    motor::Valor _eventos = motor::Valor::nueva_lista();
    std::int64_t _ahora_srv = 0;
    std::int64_t _pedido_en = 0;
    bool _cargando = true;
    bool _entrando = false;
};

}  // namespace velmora
