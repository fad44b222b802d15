// Guerras: the clan war panel (780 × 620, tabs "Ahora", "Declarar" and
// "Anteriores", redrawn each second so the times count down): the running
// war with its score, time left and six best fighters; the declarations
// waiting for an answer either way; the clans to declare war on; the past
// wars. Declaring, accepting and surrendering ask a yes / no question in the
// body first; only ranks from OFICIAL up get the controls.
//
// Times are the server's: each answer's `now` (ms) is the server clock at
// its arrival, and the panel counts on from there with the device's
// seconds. It sends nothing itself: pedido(action, datum) goes to the world
// scene, which answers with poner and decir. Missing keys take defaults.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Guerras : public Pantalla {
public:
    static constexpr int OFICIAL = 2;
    enum Solapa : int { AHORA = 0, DECLARAR = 1, ANTERIORES = 2 };

    Guerras();

    motor::Valor info = motor::Valor::nuevo_dic();
    std::int64_t mi_clan = 0;
    // The device's Unix second (tests set their own).
    std::function<std::int64_t()> reloj_s;

    void abrir_guerras(std::int64_t id_clan);
    void poner(const motor::Valor& d);

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // The server's current second.
    std::int64_t ahora_srv() const;
    // The time left to a deadline in ms, in words (0 when passed).
    std::string falta(std::int64_t hasta_ms) const;
    bool manda() const { return info.entero("rank", 0) >= OFICIAL; }
    bool cargando() const { return _cargando; }
    const std::string& pregunta() const { return _pregunta_texto; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _ahora(const Rect& r);
    void _guerra(const Rect& r, const motor::Valor& g);
    void _declarar(const Rect& r);
    void _anteriores(const Rect& r);
    void _preguntar(const std::string& accion, const motor::Valor& dato, const std::string& texto);
    std::int64_t _reloj() const;

    bool _cargando = false;
    std::int64_t _srv_s = 0;      // the server second of the last answer
    std::int64_t _llegada_s = 0;  // the device second it arrived at
    std::string _pregunta_accion, _pregunta_texto;
    motor::Valor _pregunta_dato;
};

}  // namespace velmora
