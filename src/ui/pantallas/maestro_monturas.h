// MaestroMonturas: the panel "Maestro de monturas" of the town's mount
// master (NPC type "mounts"). The left half shows the worn mount (stars,
// bonuses, riding, the next stage's riding mission and delivery), the right
// half the mount types that can be crafted from saddles, mount souls and
// zen. The server says what each type gives and asks and performs every
// change; the panel shows the last answer (poner; every answer replaces the
// whole state) and turns presses into `pedido`. "Armar", "Aceptar la misión"
// and "Entregar y evolucionar" are inert while one of them is out; the
// owner ends the wait with poner() or fallo(). A failure before the first
// answer (offline, or the status refused) ends the opening's "Preguntando…"
// too: the body then shows only its opening paragraph, under the notice
// that tells why. Main thread only; made once and kept.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class MaestroMonturas : public Pantalla {
public:
    static constexpr float ALTO_TIPO = 104;

    MaestroMonturas();

    void abrir_con(const std::string& codigo_npc);
    void poner(const motor::Valor& d);
    // A refused request: the wait ends, the record stays, the text goes to the notice line.
    void fallo(const std::string& t);

    // The speed gain in percent of a speed factor (0.8 gives 25; at most 233).
    static int mas_rapido(double vel);
    // "+25% velocidad, +10% vida" of a bonus record and a speed factor.
    static std::string da_texto(const motor::Valor& da, double vel);
    static std::string_view que_da(std::string_view clave);
    static std::string_view nombre(std::string_view material);
    static std::string_view etapa(int n);

    // ("craft" | "ride" | "evo_start" | "evo_finish" | "tienda", fields)
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- read by the owner and tests
    motor::Valor info = motor::Valor::nuevo_dic();
    std::string npc;
    bool cargando() const { return _cargando; }
    bool esperando() const { return _esperando; }
    // Whether a request record asks for more than is held (leaving out matar and nivel).
    bool falta(const motor::Valor& pide) const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _mia(const Rect& q);
    float _evolucion(const Rect& q, float y, const motor::Valor& evo);
    void _tipos(const Rect& q);
    void _tipo(const Rect& q, const motor::Valor& t);
    std::int64_t _tengo(const std::string& codigo) const;
    std::string _nombre_tipo(const std::string& code) const;
    void _enviar(const std::string& accion, motor::Valor datos);

    bool _cargando = true;
    bool _sin_estado = false;  // the opening's status failed: nothing to show but the why
    bool _esperando = false;
};

}  // namespace velmora
