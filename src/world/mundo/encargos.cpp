#include "world/mundo/encargos.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"
#include "motor/sonido/emisor_sonido.h"
#include "ui/hud/cartel.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/ciudad.h"
#include "world/mundo/mundo.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

struct Rumbo {
    const char* clave;
    const char* nombre;
};
constexpr Rumbo RUMBOS[8] = {{"n", "norte"}, {"ne", "noreste"},  {"e", "este"},  {"se", "sureste"},
                             {"s", "sur"},   {"so", "suroeste"}, {"o", "oeste"}, {"no", "noroeste"}};

std::string texto_de(const motor::Valor& v) { return v.es_numero() ? v.como_texto() : v.a_texto(); }

bool par(const motor::Valor& v) { return v.es_lista() && v.tam() >= 2 && v.en(0).es_numero() && v.en(1).es_numero(); }

// A voice clip of the player's language, played only when it is among the
// resources and no clip of this check still speaks; true when it plays.
bool decir(EstadoMundo& s, const std::string& id) {
    if (s.enc_voz && s.enc_voz->reproduciendo()) return false;
    const Textos* t = Textos::uno();
    const std::string ruta = "voz/" + (t ? t->idioma() : std::string("es")) + "/" + id + ".ogg";
    Audio* a = Audio::uno();
    if (!a || !motor::Recursos::global().existe(ruta)) return false;
    std::unique_ptr<motor::EmisorSonido> v = a->voz(ruta);
    if (!v) return false;
    v->reproducir();
    s.enc_voz = std::move(v);
    return true;
}

}  // namespace

std::string Encargos::rumbo(glm::vec2 d) {
    double g = std::atan2(d.x, -d.y) * 180.0 / 3.14159265358979;
    if (g < 0) g += 360.0;
    const int i = static_cast<int>(std::lround(g / 45.0)) % 8;
    return RUMBOS[i].clave;
}

std::string Encargos::nombre_rumbo(const std::string& clave) {
    for (const Rumbo& r : RUMBOS)
        if (clave == r.clave) return r.nombre;
    return "";
}

motor::Valor Encargos::actual(const motor::Valor& misiones, const std::string& mapa) {
    for (std::size_t i = 0; misiones.es_lista() && i < misiones.tam(); ++i) {
        const motor::Valor q = misiones.en(i);
        if (!q.es_dic()) continue;
        const std::string tipo = q.texto("type");
        const bool sirve =
            tipo == "encargo" || tipo == "tesoro" || (tipo == "cadena" && q.real("p", 0.0) < q.real("n", 2.0));
        if (!sirve) continue;
        const std::string espera = q.texto("emap").empty() ? q.texto("map") : q.texto("emap");
        if (espera != mapa || !par(q.obtener("esc"))) continue;
        return q;
    }
    return motor::Valor();
}

void Encargos::cuadro(Mundo& m, double dt) {
    EstadoMundo& s = m.s;
    const Cartel* c = m.superpuesto().cartel();
    if (!s.ciudad || !c || !s.heroe) return;
    s.enc_t -= dt;
    if (s.enc_t > 0.0) return;
    s.enc_t = CADA;
    revisar(m, c->misiones_en_curso());
}

void Encargos::revisar(Mundo& m, const motor::Valor& misiones) {
    EstadoMundo& s = m.s;
    Ciudad* ciudad = s.ciudad;
    if (!ciudad) return;
    const motor::Valor q = actual(misiones, s.mapa.texto("id"));
    if (q.es_nulo()) {
        if (!ciudad->escondido_quest().empty()) ciudad->quitar_escondido();
        s.enc_aviso = 0;
        return;
    }
    const std::string clave = texto_de(q.obtener("id")) + ":" + texto_de(q.obtener("p"));
    if (ciudad->escondido_quest() != clave) s.enc_aviso = 0;
    const motor::Valor esc = q.obtener("esc");
    const int x = casilla_leida(esc.en(0).a_real()), y = casilla_leida(esc.en(1).a_real());
    const std::string quien = q.texto("quien");
    ciudad->poner_escondido(clave, quien, x, y);
    const glm::vec3 h = m.pos_heroe();
    const float d = ciudad->ver_escondido(h, Ciudad::ESCONDIDO_VE);
    s.enc_voz_t -= CADA;
    if (d < 0.0f) return;  // its model is missing: nobody to find
    if (d <= CERCA) {
        if (s.enc_aviso >= 2) return;
        s.enc_aviso = 2;
        if (Audio* a = Audio::uno()) a->sonar("nivel_evo0", 0.5, 1.2);
        decir(s, "esc_cerca");
        m.notificar(motor::fmt("¡Ahí está %s! Tocalo para darle el encargo", quien.c_str()), "bueno");
        return;
    }
    if (d > Ciudad::ESCONDIDO_VE || s.enc_voz_t > 0.0) return;
    const std::string r = rumbo({static_cast<float>(x) + 0.5f - h.x, static_cast<float>(y) + 0.5f - h.z});
    s.enc_voz_t = decir(s, "esc_" + r) ? VOZ_SI : VOZ_NO;
    s.enc_aviso = std::max(s.enc_aviso, 1);
    m.notificar(motor::fmt("%s te llama desde el %s (mirá la brújula del minimapa)",
                           quien.empty() ? "Alguien" : quien.c_str(), nombre_rumbo(r).c_str()),
                "sys");
}

}  // namespace velmora
