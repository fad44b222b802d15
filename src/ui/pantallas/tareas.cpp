// The engagement window's frame: the merged record, the tabs, the actions
// and their one-at-a-time rule, the redraw rate and the celebration banner.
#include "ui/pantallas/tareas.h"

#include <algorithm>
#include <cmath>

#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "net/ses.h"

namespace velmora {

namespace {

struct IconoTarea {
    const char* tipo;
    const char* icono;
};
// Searched in order by icono_tarea; a type that is not listed gets "boton_misiones".
constexpr IconoTarea ICONO_TAREA[] = {
    {"cazar", "boton_atacar"}, {"mapa", "boton_portal"},     {"grupo", "boton_gente"},  {"mision", "boton_misiones"},
    {"jefe", "boton_pk"},      {"evento", "boton_eventos"},  {"mejora", "boton_evolucion"},
    {"duelo", "boton_duelo"},  {"regalo", "boton_diario"},   {"cosecha", "boton_comida"},
};

// The actions that change the player's state: one at a time.
bool con_espera(const std::string& a) {
    // Actions left out here, such as "video", "ruleta" or "bestiario", go out even while an answer
    // is awaited.
    return a == "cobrar" || a == "cambiar" || a == "temp" || a == "titulo" || a == "canjear" || a == "padrino";
}

}  // namespace

Tareas::Tareas() : Pantalla("Tareas") {
    titulo = "Tareas";
    ancho_base = 1080;
    alto_base = 680;
    // The order must match enum Solapa, because _cuerpo picks the tab to draw by its index.
    solapas = {"Hoy", "Temporada", "Medallas", "Títulos", "Bestiario", "Maestro", "Padrino"};
    con_reloj = true;
    _campo = crear<motor::CampoTexto>(ORDEN + 1, "codigo_padrino");
    _campo->poner_max_caracteres(10);
    _campo->estilo = Estilo::panel(false, false);
    _campo->estilo_foco = Estilo::panel(true, false);
    _campo->poner_visible(false);
    // Submitting the field takes the same path as the "padrino" button, so the length check and
    // the one-at-a-time rule hold for both.
    _campo->enviado.conectar(this, [this](const std::string&) { _poner_padrino(); });
}

void Tareas::al_cambiar_visibilidad() {
    if (_campo) _campo->poner_visible(false);
}

// Only the letters a to z are raised, so " vab12 " becomes "VAB12" and accented letters or digits
// stay as typed.
std::string Tareas::codigo_padrino(const std::string& texto) {
    std::string r = motor::recortar(texto);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Codes under three characters are answered with a notice and never sent. The redraw is needed
// here because a submit from the field does not pass through _accion.
void Tareas::_poner_padrino() {
    const std::string codigo = codigo_padrino(_campo ? _campo->texto() : std::string());
    if (codigo.size() < 3) return decir("Escribí el código que te pasaron (empieza con V).");
    _emitir_espera("padrino", motor::Valor::de({{"code", codigo}}));
    redibujar();
}

const char* Tareas::icono_tarea(const std::string& t) {
    for (const IconoTarea& i : ICONO_TAREA)
        if (t == i.tipo) return i.icono;
    return "boton_misiones";
}

// ------------------------------------------------------------------ answers

void Tareas::poner(const motor::Valor& d) {
    // A value that is not a record is ignored whole: nothing is redrawn and a pending wait goes
    // on.
    const motor::Dic* dic = d.como_dic();
    if (!dic) return;
    bool respuesta = false;
    for (const auto& [k, v] : *dic) {
        // `lugares` does not count as an answer, so a record carrying it alone leaves the waiting
        // buttons locked.
        if (k == "lugares") {
            _lugares = v.es_dic() ? v : motor::Valor::nuevo_dic();
            continue;
        }
        respuesta = true;
        if (k == "mapas") {
            // A malformed `mapas` becomes an empty list rather than null, because null means "not
            // yet received" and makes _solapa_cambio ask again.
            _bestiario = v.es_lista() ? v : motor::Valor::nueva_lista();
        } else if (k == "premio_dado") {
            // A reward that is not a record shows no banner, yet its key has already counted as an
            // answer and ends the wait.
            if (!v.es_dic()) continue;
            _bandera = texto_premio(v);
            _bandera_resta = BANDERA_S;
            _sonar("nivel", 0.8);
        } else {
            _datos.poner(k, v);
        }
    }
    if (respuesta) _esperando = false;
    redibujar();
}

void Tareas::fallo(const std::string& t) {
    _esperando = false;
    decir(t);
}

// Zero or absent amounts are skipped. Two "Poción" with 3 gems and 10 points give "¡Cobraste! 2×
// Poción, 3 gemas, +10 puntos de temporada"; an empty record gives "¡Listo!".
std::string Tareas::texto_premio(const motor::Valor& p) {
    std::vector<std::string> partes;
    const motor::Valor items = p.lista("items");
    for (std::size_t i = 0; i < items.tam(); i++)
        partes.push_back(std::to_string(items.en(i).entero("q", 1)) + "× " + items.en(i).texto("n"));
    if (p.entero("zen", 0) > 0) partes.push_back(Textos::miles(p.entero("zen", 0)) + " zen");
    if (p.entero("gems", 0) > 0) partes.push_back(std::to_string(p.entero("gems", 0)) + " gemas");
    if (p.entero("pts", 0) > 0) partes.push_back("+" + std::to_string(p.entero("pts", 0)) + " puntos de temporada");
    if (partes.empty()) return "¡Listo!";
    std::string r = "¡Cobraste! ";
    for (std::size_t i = 0; i < partes.size(); i++) r += (i ? ", " : "") + partes[i];
    return r;
}

Tareas::Temporada Tareas::temporada() const {
    const motor::Valor s = _datos.dic("temporada");
    Temporada t;
    t.n = s.ent("n", 1);
    t.pts = std::max(0, s.ent("pts", 0));
    // At least 1, since the step divides below and in _tira; points are likewise held at zero or
    // more so the remainder is never negative.
    t.paso = std::max(1, s.ent("paso", 75));
    t.libre = s.ent("libre", 0);
    t.vip = s.ent("vip", 0);
    t.esvip = s.ent("esvip", 0) == 1;
    t.pasos = static_cast<int>(s.lista("esc").tam());
    t.alcanzados = std::min(t.pasos, t.pts / t.paso);
    const std::int64_t ahora = reloj_srv ? reloj_srv() : ahora_servidor_s();
    t.resta_s = std::max<std::int64_t>(0, motor::restar_sat(s.entero("fin", 0), ahora));
    // With 200 points and steps of 75, two steps are reached and the bar stands at 50/75, about
    // 0.67. Once every step is reached it stays full.
    t.relleno = t.alcanzados < t.pasos ? static_cast<double>(t.pts % t.paso) / t.paso : 1.0;
    return t;
}

std::int64_t Tareas::ahora_servidor_s() {
    const Ses* ses = Ses::uno();
    const std::int64_t ms = ses ? ses->ahora_srv() : 0;
    // Zero stands for no session or no server time yet; the device's clock fills in until then.
    return ms > 0 ? ms / 1000 : Pantalla::ahora();
}

// ------------------------------------------------------------------ tabs and actions

void Tareas::ir_a_solapa(int n) {
    if (n < 0 || n >= NUM_SOLAPAS) return;
    solapa = n;
    _solapa_cambio();
}

void Tareas::_solapa_cambio() {
    _desde = 0;
    if (_campo) _campo->poner_visible(false);
    // The bestiary is fetched on entering its tab, and no longer once a `mapas` answer has
    // arrived.
    if (solapa == BESTIARIO && _bestiario.es_nulo()) pedido.emitir("bestiario", motor::Valor::nuevo_dic());
    redibujar();
}

// A second waiting action is dropped silently. The flag goes up before the signal, so a handler
// that answers at once through poner or fallo can lower it again.
void Tareas::_emitir_espera(const std::string& accion, const motor::Valor& datos) {
    if (con_espera(accion)) {
        if (_esperando) return;
        _esperando = true;
    }
    pedido.emitir(accion, datos);
}

void Tareas::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "cobrar" || accion == "cambiar") {
        // `i` is the task's index, 0 to 2; for "cobrar", the Hoy tab also sends 3 for the day
        // chest and 4 for the week chest.
        _emitir_espera(accion, motor::Valor::de({{"i", dato.a_entero()}}));
    } else if (accion == "video") {
        pedido.emitir("video", motor::Valor::de({{"premio", dato.a_texto()}}));
    } else if (accion == "temp") {
        _emitir_espera("temp", motor::Valor::de({{"vip", dato.a_entero()}}));
    } else if (accion == "pag_t") {
        _pagina_t += dato.a_int();
    } else if (accion == "ruleta" || accion == "compartir") {
        pedido.emitir(accion, motor::Valor::nuevo_dic());
    } else if (accion == "titulo") {
        _emitir_espera("titulo", motor::Valor::de({{"code", dato.a_texto()}}));
    } else if (accion == "mapa_b") {
        _mapa_b += dato.a_int();
        _desde = 0;
    } else if (accion == "padrino") {
        _poner_padrino();
    } else if (accion == "canjear") {
        _emitir_espera("canjear", motor::Valor::de({{"que", dato.como_texto()}}));
    }
    redibujar();
}

// ------------------------------------------------------------------ per frame

void Tareas::paso(double delta) {
    Pantalla::paso(delta);
    // Hidden time does not count, so a banner interrupted by closing the panel resumes with the
    // seconds it had left.
    if (!visible()) return;
    _t += delta;
    // True on the frame that crosses a multiple of 0.083 s: at 0.016 s per frame, going from 0.080
    // to 0.096 leaves 0.013 and redraws, while the next frame leaves 0.029 and does not. Frames
    // longer than the interval redraw every time.
    if (std::fmod(_t, CADA_REDIBUJO_S) < delta) {
        ++_redibujos;
        redibujar();
    }
    if (_bandera_resta > 0) _bandera_resta = std::max(0.0, _bandera_resta - delta);
}

// Swings between 0 and 1 about every 1.26 seconds (2π / 5).
float Tareas::_pulso() const { return static_cast<float>(0.5 + 0.5 * std::sin(5.0 * _t)); }

bool Tareas::_lugar(const char* que) const { return _lugares.ent(que, 0) == 1; }

void Tareas::_boton_espera(const Rect& r, const std::string& t, const std::string& accion, const Color& c,
                           const motor::Valor& dato, float tam) {
    if (_esperando)
        boton(r, "…", "", Estilo::GRIS_APAGADO, {}, tam);
    else
        boton(r, t, accion, c, dato, tam);
}

void Tareas::_cuerpo(const Rect& r) {
    // Hidden before every drawing, so the field does not linger over another tab; it shows only if
    // the tab drawn next turns it on.
    if (_campo) _campo->poner_visible(false);
    // `mapas`, `premio_dado` and `lugares` are not kept in _datos, so an answer holding just those
    // leaves the waiting text up.
    if (_datos.vacio()) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 20, Estilo::TEXTO_SUAVE, true);
        return;
    }
    switch (solapa) {
        case HOY: _hoy(r); break;
        case TEMPORADA: _temporada(r); break;
        case MEDALLAS: _medallas(r); break;
        case TITULOS: _titulos(r); break;
        case BESTIARIO: _bestiario_tab(r); break;
        case MAESTRO: _maestro(r); break;
        default: _padrino(r); break;
    }
    // Drawn last so that the banner lies over the tab's content.
    _banda(r);
}

void Tareas::_banda(const Rect& r) {
    if (_bandera_resta <= 0 || _bandera.empty() || !_lienzo) return;
    const float e = _escala;
    // Opaque until the last second, then fading with it: 0.4 s left gives an alpha of 0.4. The box
    // style is a local copy, so scaling its colours does not touch the shared style.
    const float a = static_cast<float>(std::min(1.0, _bandera_resta));
    const Rect b{r.x + r.ancho * 0.12f, r.y + r.alto / 2 - 34 * e, r.ancho * 0.76f, 68 * e};
    motor::EstiloCaja c = Estilo::panel(true, true);
    c.fondo.a *= a;
    c.color_borde.a *= a;
    c.color_sombra.a *= a;
    _lienzo->caja(b, c);
    Color oro = Estilo::ORO;
    oro.a = a;
    texto(b.centro() + glm::vec2{0, 7 * e}, _bandera, 19, oro, true, b.ancho - 20 * e);
}

}  // namespace velmora
