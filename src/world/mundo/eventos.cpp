#include "world/mundo/eventos.h"

#include <cmath>

#include "core/audio.h"
#include "core/bus.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/hud.h"
#include "world/mundo/correccion.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mundo.h"
#include "world/entorno/camara_juego.h"

namespace velmora {

void Eventos::procesar(const motor::Valor& eventos) {
    const Ses* ses = Ses::uno();
    const std::int64_t yo = ses ? ses->yo.entero("id", 0) : 0;
    for (std::size_t i = 0; i < eventos.tam(); ++i) {
        motor::Valor e = eventos.en(i);
        const std::string t = e.texto("t");
        motor::Valor d = e.dic("d");
        if (t == "hit") {
            _golpe(d, yo);
        } else if (t == "die") {
            if (d.entero("id", 0) == yo && d.tiene("char")) {
                _m.notificar("Te mataron", "malo");
                _m.correccion().murio();
            }
        } else if (t == "level") {
            if (d.entero("id", 0) == yo)
                subi_de_nivel(d.ent("level", ses ? ses->yo.ent("level", 1) : 1));
            else
                _m.efectos_mundo().subir_nivel_de(d.entero("id", 0));
        } else if (t == "chat") {
            if (Bus* bus = Bus::uno()) bus->chat.emitir(d);
            _m.chat_linea.emitir(d);
        } else if (t == "sys") {
            _sistema(d, yo);
        } else if (t == "fx") {
            _m.efectos_mundo().poder_ajeno(d, yo);
        }
        // "emo" and "pl" act on gestures and plants.
    }
}

void Eventos::_golpe(const motor::Valor& d, std::int64_t yo) {
    const std::string a = d.texto("to", "mob");
    const std::int64_t id = d.entero("id", 0);
    const bool propio = a == "char" && id == yo;
    const bool fallo = d.logico("miss", false);
    const std::string texto = fallo ? "falló" : std::to_string(static_cast<std::int64_t>(std::lround(d.real("dmg", 0.0))));
    _m.numero.emitir(donde(a, id), texto, !fallo && d.logico("crit", false), propio ? "recibido" : "normal");
    if (!fallo && propio && _m.s.camara) _m.s.camara->sacudir(SACUDIDA_GOLPE);
}

void Eventos::_sistema(const motor::Valor& d, std::int64_t yo) {
    if (d.tiene("pto") && d.entero("pto", 0) != yo) return;
    const Textos* tx = Textos::uno();
    const std::string texto = tx ? tx->sistema(d) : d.texto("text");
    if (d.texto("key") == "ev.festejo") return;  // the congratulation card takes it
    _m.chat_aviso.emitir(texto);
    if (Textos::es_grande(d)) _m.notificar(texto, "sys");
}

glm::vec3 Eventos::donde(const std::string& /*quien*/, std::int64_t /*id*/) const {
    // Without the actors' figures every number rises over the hero's head.
    const FiguraHeroe* h = _m.s.heroe;
    glm::vec3 p = _m.pos_heroe();
    return p + glm::vec3(0.0f, ALTO_CABEZA + (h ? h->alto_extra() : 0.0f), 0.0f);
}

void Eventos::subi_de_nivel(int nivel) {
    if (Audio* a = Audio::uno()) a->sonar("nivel", 1.0);
    if (_m.s.camara) _m.s.camara->sacudir(0.35f);
    _m.efectos_mundo().subir_nivel_heroe();
    const Ses* ses = Ses::uno();
    if (_m.s.hud) _m.s.hud->subir_nivel(nivel, ses ? ses->yo.ent("evo", 0) : 0);
}

}  // namespace velmora
