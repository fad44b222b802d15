#include "world/mundo/eventos.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/audio.h"
#include "core/bus.h"
#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/hud.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/plantas.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/compartir_mundo.h"
#include "world/mundo/correccion.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/gestos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/practica_mundo.h"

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
                _m.practica().subi_de_nivel(d.ent("level", ses ? ses->yo.ent("level", 1) : 1));
            else
                _nivel_ajeno(d);
        } else if (t == "chat") {
            if (Bus* bus = Bus::uno()) bus->chat.emitir(d);
            _m.chat_linea.emitir(d);
        } else if (t == "sys") {
            _sistema(d, yo);
        } else if (t == "fx") {
            _m.efectos_mundo().poder_ajeno(d, yo);
        } else if (t == "emo") {
            _m.gestos_mundo().emo(d, yo);
        } else if (t == "pl") {
            // A plant was harvested: it grows back at the server time `h`, held on the local tick.
            if (Plantas* p = _m.s.plantas) {
                const std::int64_t srv = ses ? ses->ahora_srv() : 0;
                const std::int64_t falta = std::max<std::int64_t>(0, motor::restar_sat(d.entero("h", 0), srv));
                p->cosechada(static_cast<int>(d.entero("i", -1)), p->ahora() + falta);
            }
        }
    }
}

namespace {

// A blow's fields, read in one pass over its record, each with the default a
// missing or mistyped field reads as. Texts view the record.
struct Golpe {
    std::string_view a = "mob";
    std::int64_t id = 0, cp = 0, bm = 0;
    bool con_cp = false, fallo = false, critico = false;
    double dano = 0.0;

    static Golpe de(const motor::Valor& d) {
        Golpe g;
        d.recorrer_con_repetidas([&g](const motor::Elemento& e) {
            const std::string_view k = e.clave();
            if (k == "to")
                g.a = e.tipo() == motor::Valor::Tipo::TEXTO ? e.texto() : "mob";
            else if (k == "id")
                g.id = e.a_entero(0);
            else if (k == "cp") {
                g.con_cp = true;
                g.cp = e.a_entero(0);
            } else if (k == "bm")
                g.bm = e.a_entero(0);
            else if (k == "miss")
                g.fallo = e.a_logico(false);
            else if (k == "crit")
                g.critico = e.a_logico(false);
            else if (k == "dmg")
                g.dano = e.a_real(0.0);
        });
        return g;
    }
};

}  // namespace

void Eventos::_golpe(const motor::Valor& d, std::int64_t yo) {
    const Golpe g = Golpe::de(d);
    const std::string_view a = g.a;
    const std::int64_t id = g.id;
    Entidades* ent = _m.actores().actores();
    // A companion's swing at its target.
    if (g.con_cp && ent) ent->companero_golpea(g.cp, id);
    const bool propio = a == "char" && id == yo;
    const glm::vec3 punto = _donde(a, id, yo);
    // The monster that struck turns to the one it hit and swings.
    if (const std::int64_t bm = g.bm; bm != 0 && ent)
        if (Figura* f = ent->figura(bm)) {
            glm::vec3 hacia = punto - f->posicion_global();
            hacia.y = 0.0f;
            if (glm::length(hacia) > 1e-4f) f->mirar_hacia(glm::normalize(hacia));
            f->animar(f->golpe_monstruo(), true, BLOQUEO_GOLPE_MONSTRUO);
        }
    const bool fallo = g.fallo;
    // Rounded as a real and printed as its number: a huge amount has no 64-bit count.
    const std::string texto = fallo ? "falló" : Textos::como_texto(motor::Valor(std::round(g.dano)));
    _m.numero.emitir(punto, texto, !fallo && g.critico, propio ? "recibido" : "normal");
    if (fallo) return;
    if (propio && _m.s.camara) _m.s.camara->sacudir(SACUDIDA_GOLPE);
    // A monster lying dying takes the flash without the flinch, as its life drop does.
    if (a == "mob" && ent)
        if (const EntityEntry* e = ent->ver(id); e && e->fig) e->fig->golpear(!e->muriendo);
}

void Eventos::_nivel_ajeno(const motor::Valor& d) {
    // The number shows over the figure the level-up show played at.
    const Figura* f = _m.efectos_mundo().subir_nivel_de(d.entero("id", 0));
    if (!f) return;
    _m.numero.emitir(f->posicion() + glm::vec3(0.0f, 2.3f, 0.0f), motor::fmt("¡Nivel %d!", d.ent("level", 1)), false,
                     "nivel");
}

void Eventos::_sistema(const motor::Valor& d, std::int64_t yo) {
    if (d.tiene("pto") && d.entero("pto", 0) != yo) return;
    const Textos* tx = Textos::uno();
    const std::string texto = tx ? tx->sistema(d) : d.texto("text");
    if (d.texto("key") == "ev.festejo") return _m.compartir_mundo().festejo(d);  // the banner, not the chat
    _m.chat_aviso.emitir(texto);
    if (Textos::es_grande(d)) _m.notificar(texto, "sys");
}

glm::vec3 Eventos::donde(const std::string& quien, std::int64_t id) const {
    const Ses* ses = Ses::uno();
    return _donde(quien, id, ses ? ses->yo.entero("id", 0) : 0);
}

glm::vec3 Eventos::_donde(std::string_view quien, std::int64_t id, std::int64_t yo) const {
    const bool propio = quien != "mob" && Ses::uno() && id == yo;
    const Entidades* ent = _m.actores().actores();
    if (const Figura* f = !propio && ent ? ent->figura(id) : nullptr) {
        const glm::vec3 p = f->posicion_global();
        if (quien == "mob") return p + glm::vec3(0.0f, ALTO_MONSTRUO * f->escala().y, 0.0f);
        return p + glm::vec3(0.0f, ALTO_CABEZA + static_cast<float>(f->alto_extra()), 0.0f);
    }
    // The own character, and anyone without a figure: over the hero's head.
    const FiguraHeroe* h = _m.s.heroe;
    glm::vec3 p = _m.pos_heroe();
    return p + glm::vec3(0.0f, ALTO_CABEZA + (h ? h->alto_extra() : 0.0f), 0.0f);
}

}  // namespace velmora
