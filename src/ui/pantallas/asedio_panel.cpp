// The siege panel's frame, its Asedio tab and the summary of a finished run.
#include "ui/pantallas/asedio_panel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/carga.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

using motor::Valor;

namespace {

const Pantalla::Color ORO_T{1.0f, 0.84f, 0.3f};
const Pantalla::Color PLATA{0.82f, 0.84f, 0.9f};
const Pantalla::Color BRONCE{0.85f, 0.55f, 0.3f};
const Pantalla::Color VERDE{0.2f, 0.55f, 0.28f};
const Pantalla::Color AZUL{0.26f, 0.42f, 0.72f};
const Pantalla::Color BRILLO{1.0f, 0.62f, 0.22f};

constexpr const char* REGLAS =
    "Los monstruos llegan por los cuatro caminos, cada oleada más y más fuertes, y van contra la Torre del "
    "Homenaje. Si la torre cae, se termina: lo que ganaste en cada oleada ya es tuyo.";

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<Tareas::Paso>& pasos_asedio() {
    static const std::vector<Tareas::Paso> p = {
        {"boton_atacar", "Defendé la torre", "Pará a los que llegan: vos, tus héroes y tus torres"},
        {"boton_asedio", "Ganá escudos", "Un escudo por monstruo y más por cada oleada"},
        {"boton_evolucion", "Mejorá el castillo", "Héroes que suben y evolucionan, torres y defensas"},
    };
    return p;
}

// The portraits, by "<kind>_<stage>": a picture or none, found once.
std::map<std::string, std::shared_ptr<motor::Textura>>& retratos() {
    // Shared by all panels and kept between openings; olvidar_retratos is what empties it.
    static std::map<std::string, std::shared_ptr<motor::Textura>> r;
    return r;
}

// Counts the filled places of a fixed array, whatever its size, so heroes, towers and gates share
// it.
template <std::size_t N>
int ocupados(const std::array<std::optional<EntradaMejora>, N>& a) {
    return static_cast<int>(std::count_if(a.begin(), a.end(), [](const auto& e) { return e.has_value(); }));
}

}  // namespace

AsedioPanel::AsedioPanel() : Pantalla("AsedioPanel") {
    titulo = TITULO;
    ancho_base = 1060;
    alto_base = 690;
    solapas = {"Asedio", "Héroes", "Defensas", "Castillo"};
}

// Restores the four tabs, which mostrar_resumen clears, and limits cual to 0 … 3 so the tab index
// is valid. It also closes an open hero change and ends the wait for an earlier answer.
void AsedioPanel::abrir_como(const std::string& m, int cual) {
    modo = m;
    solapas = {"Asedio", "Héroes", "Defensas", "Castillo"};
    solapa = std::clamp(cual, 0, 3);
    _cambiar = -1;
    _esperando = false;
    abrir();
}

// The summary has no tabs and reads only from resumen; datos stays as it was for a later return to
// the castle. A value that is not a dictionary becomes an empty one, so the numbers fall back to
// their defaults.
void AsedioPanel::mostrar_resumen(const Valor& r) {
    modo = "resumen";
    resumen = r.es_dic() ? r : Valor::nuevo_dic();
    solapas.clear();
    _esperando = false;
    abrir();
}

// Merges by top-level key: a reply with only "escudos" changes the shields and keeps "ranking" or
// "mejoras". A nested dictionary is replaced whole, not merged. A reply that is not a dictionary
// changes no data but still ends the wait, so the buttons can send again.
void AsedioPanel::poner(const Valor& d) {
    if (const motor::Dic* dic = d.como_dic()) {
        Valor nuevo = datos.es_dic() ? datos.copia() : Valor::nuevo_dic();
        for (const auto& [k, v] : *dic) nuevo.poner(k, v);
        datos = nuevo;
    }
    _esperando = false;
    redibujar();
}

// Ends the wait like poner does, but leaves the data alone; without this a refused request would
// block all later ones in _enviar.
void AsedioPanel::fallo(const std::string& t) {
    _esperando = false;
    decir(t);
    redibujar();
}

// Rules and upgrades are read from datos at each call, with no stored copy, so they follow the
// last poner.
SiegeRules AsedioPanel::_reglas() const { return SiegeRules::leer(datos.dic("reglas")); }
SiegeUpgrades AsedioPanel::_mejoras() const { return SiegeUpgrades::leer(datos.dic("mejoras")); }

bool AsedioPanel::es_heroe(std::string_view k) {
    return k == "guardian" || k == "arquera" || k == "hechicera" || k == "sacerdotisa";
}

// The stage is limited to 0 … 3: "arquera" with stage 5 gives ui_asedio/arquera_3.webp. The kind
// goes in unchecked, so retrato filters it first.
std::string AsedioPanel::ruta_retrato(const std::string& k, int etapa) {
    return motor::fmt("ui_asedio/%s_%d.webp", k.c_str(), std::clamp(etapa, 0, 3));
}

std::shared_ptr<motor::Textura> AsedioPanel::retrato(const std::string& k, int etapa) {
    // A kind from the server never becomes a path unless it is one of ours.
    if (!es_heroe(k)) return nullptr;
    // Limited before the key is built, so stages 3 and 7 share one entry instead of loading the
    // same picture twice.
    const int e = std::clamp(etapa, 0, 3);
    const std::string clave = k + "_" + std::to_string(e);
    auto& cache = retratos();
    if (auto it = cache.find(clave); it != cache.end()) return it->second;
    CargadorTexturas& c = CargadorTexturas::actual();
    const std::string ruta = ruta_retrato(k, e);
    auto t = c.existe(ruta) ? c.cargar(ruta) : nullptr;
    // A missing picture is stored too, as null, so the search for the file is not repeated on each
    // redraw. A file that appears later is seen only after olvidar_retratos.
    cache[clave] = t;
    return t;
}

void AsedioPanel::olvidar_retratos() { retratos().clear(); }

// _t advances only while the panel is visible. It asks for a redraw when a frame crosses a
// multiple of CADA_REDIBUJO_S: going from 2.9 to 3.1 periods changes the floor from 2 to 3. The
// pulsing colours read _t, so this is also their frame rate.
void AsedioPanel::procesar(double delta) {
    Pantalla::paso(delta);
    if (!visible_en_arbol()) return;
    const double antes = _t;
    _t += delta;
    if (std::floor(antes / CADA_REDIBUJO_S) != std::floor(_t / CADA_REDIBUJO_S)) redibujar();
}

// ------------------------------------------------------------------ presses

void AsedioPanel::_enviar(const std::string& accion, Valor d) {
    // One request at a time: a second press before poner, fallo or a new opening is dropped, which
    // keeps a double tap from buying twice.
    if (_esperando) return;
    // Set before the signal goes out. If a listener answers during emitir, poner or fallo clears
    // the flag; set afterwards, it would stay on with no answer left to come.
    _esperando = true;
    redibujar();
    pedido.emitir(accion, d);
}

// "lugar" and "tipo" are sent only when they mean something: −1 and the empty text leave the key
// out. Buying a tower of a type sends all three keys, raising the castle has no "lugar".
void AsedioPanel::_comprar(const std::string& que, int lugar, const std::string& tipo) {
    Valor d = Valor::de({{"que", que}});
    if (lugar >= 0) d.poner("lugar", lugar);
    if (!tipo.empty()) d.poner("tipo", tipo);
    _enviar("comprar", d);
}

// A button's value is either a dictionary with place "l" and kind "k", or just the place as a
// number; both forms are read up front, with −1 for no place. Purchases and "entrar" go through
// _enviar and its wait; "video", "listo" and "info" are emitted directly and neither check nor
// start it.
void AsedioPanel::_accion(const std::string& a, const Valor& dato) {
    const int lugar = dato.es_dic() ? dato.ent("l", -1) : dato.a_int(-1);
    const std::string tipo = dato.es_dic() ? dato.texto("k") : std::string();
    if (a == "entrar") return _enviar("entrar", Valor::nuevo_dic());
    if (a == "video") return pedido.emitir("video", Valor::nuevo_dic());
    if (a == "listo") return cerrar_pedido.emitir();
    if (a == "a_heroes") {
        solapa = HEROES;
        return redibujar();
    }
    if (a == "a_mejoras") {
        // Leaves the summary: abrir_como brings back the mode and the tabs first, then the fresh
        // data is asked for. Until it comes, the panel draws what datos already holds.
        abrir_como("capitan", HEROES);
        return pedido.emitir("info", Valor::nuevo_dic());
    }
    if (a == "sel") {
        _sel = dato.a_texto("t0");
        return redibujar();
    }
    if (a == "cambiar") {
        // Pressing the same place again closes the change, and pressing another moves it there.
        _cambiar = _cambiar == lugar ? -1 : lugar;
        return redibujar();
    }
    if (a == "contratar") {
        // The chooser closes at once, without waiting for the answer to the purchase.
        _cambiar = -1;
        return _comprar("heroe", lugar, tipo);
    }
    if (a == "subir" || a == "torre_subir" || a == "puerta_subir") return _comprar(a, lugar, {});
    if (a == "rama" || a == "torre" || a == "puerta") return _comprar(a, lugar, tipo);
    // Here the value itself is the type as text, so it is read from dato; tipo is filled only for
    // dictionaries.
    if (a == "castillo") return _comprar("castillo", -1, dato.a_texto());
}

// ------------------------------------------------------------------ the frame

void AsedioPanel::_titulo_grande(glm::vec2 pos, std::string_view t, float tam, const Color& c) {
    if (!_lienzo) return;
    // Falls back to the panel's own font when the title font is not available. The size is scaled
    // here because the text is drawn straight through Estilo.
    motor::FuentePtr f = Carga::letra("fonts/cinzel.woff2", 700);
    Estilo::texto(*_lienzo, f ? *f : *_fuente, static_cast<int>(tam * _escala), pos, t, c, true);
}

void AsedioPanel::_cuerpo(const Rect& r) {
    const float e = _escala;
    // Comes before the check for empty data, because the summary has its own data and can be shown
    // when datos was never filled.
    if (modo == "resumen") return _resumen(r);
    if (datos.vacio()) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
    const std::string esc = "Escudos: " + Textos::miles(datos.entero("escudos", 0));
    // The width is measured at the same scaled size as the text, so the counter ends at the right
    // edge. The tabs then get the body minus these 22 units.
    const float w = motor::medir_texto(*_fuente, esc, static_cast<int>(15 * e));
    texto({r.derecha() - w, r.y + 14 * e}, esc, 15, Estilo::EXP);
    const Rect resto{r.x, r.y + 22 * e, r.ancho, r.alto - 22 * e};
    switch (solapa) {
        case HEROES: return _heroes(resto);
        case DEFENSAS: return _defensas(resto);
        case CASTILLO: return _castillo(resto);
        default: return _asedio(resto);
    }
}

// ------------------------------------------------------------------ the Asedio tab

void AsedioPanel::_asedio(const Rect& r) {
    const float e = _escala;
    float y = parrafo(r.x, r.y, r.ancho, REGLAS, 13.5f, Estilo::TEXTO_SUAVE);
    const float alto_pasos = 112 * e;
    Tareas::pasos(*this, {r.x, y + 4 * e, r.ancho, alto_pasos}, pasos_asedio());
    y += alto_pasos + 16 * e;
    const float tira = 66 * e;
    // The middle boxes take what is left between the steps and the entry strip at the foot, so a
    // longer rules text makes them shorter instead of pushing the button down.
    const float alto = r.abajo() - tira - y;
    const float izq = r.ancho * 0.58f;
    _hoy({r.x, y, izq, alto});
    _mejores({r.x + izq + 14 * e, y, r.ancho - izq - 14 * e, alto});
    _entrada({r.x, r.abajo() - tira, r.ancho, tira});
}

void AsedioPanel::_hoy(const Rect& q) {
    const float e = _escala;
    caja(q, false);
    const float x = q.x + 14 * e, ancho = q.ancho - 28 * e;
    float y = q.y + 24 * e;
    texto({x, y}, "Hoy", 17, Estilo::EXP);
    const Valor c = datos.dic("corridas");
    const int quedan = c.ent("quedan", 0), por_dia = c.ent("por_dia", 2), videos = c.ent("videos", 0);
    const int videos_max = c.ent("videos_max", 2);
    y += 24 * e;
    // The day's total is the base plus the defences won with videos: 2 + 1 shows "de 3". The sum
    // is made in 64 bits and then held within int, so huge values from the server cannot overflow.
    texto({x, y}, motor::fmt("Te quedan %d de %d defensas", quedan, motor::a_int_sat(std::int64_t{por_dia} + videos)),
          15, quedan > 0 ? Estilo::TEXTO : Estilo::TEXTO_SUAVE);
    y += 10 * e;
    if (quedan <= 0) {
        // The video offer needs both a video left for today and the "asedio" place switched on in
        // lugares_video; otherwise the text points to tomorrow.
        if (videos < videos_max && lugares_video.entero("asedio", 0) == 1) {
            boton({x, y, 300 * e, 34 * e}, "▶ Una defensa más con un video", "video", VERDE, {}, 14);
            y += 40 * e;
        } else {
            y += 16 * e;
            texto({x, y}, "Mañana hay más (se cuentan de 0 a 24 h).", 14, Estilo::TEXTO_SUAVE);
            y += 6 * e;
        }
    }
    y += 18 * e;
    std::string gema = motor::fmt("La oleada %d da 1 gema una vez por día", datos.ent("gema_ola", 10));
    if (datos.entero("gema", 0) == 1) gema += " (hoy ya la ganaste)";
    texto({x, y}, gema, 14, Estilo::EXP);
    const Valor ej = datos.dic("ejemplo");
    if (!ej.vacio()) {
        y = parrafo(x, y + 6 * e, ancho,
                    motor::fmt("Cada oleada paga al ganarla: la quinta, unos %s de experiencia, %s de zen y %d "
                               "escudos. A veces cae un objeto de tu nivel o una joya.",
                               Textos::miles(ej.entero("exp", 0)).c_str(), Textos::miles(ej.entero("zen", 0)).c_str(),
                               ej.ent("escudos", 0)),
                    13, Estilo::TEXTO_SUAVE);
    }
    // The foot: the castle and the records.
    const float pie = q.abajo() - 92 * e;
    if (_lienzo) _lienzo->linea({x, pie}, {x + ancho, pie}, {1, 1, 1, 0.12f}, std::max(1.0f, e));
    texto({x, pie + 22 * e}, "Tu castillo", 15, Estilo::EXP);
    const SiegeUpgrades m = _mejoras();
    texto({x, pie + 46 * e},
          motor::fmt("%d de 4 héroes · %d de 8 torres · %d de 4 puertas", ocupados(m.heroes), ocupados(m.torres),
                     ocupados(m.puertas)),
          14);
    boton({x + ancho - 110 * e, pie + 26 * e, 110 * e, 30 * e}, "Mejorar", "a_heroes", AZUL, {}, 14);
    texto({x, pie + 74 * e},
          motor::fmt("Tu récord: oleada %d · esta semana: %d", datos.ent("record", 0), datos.ent("sem_record", 0)), 14,
          Estilo::TEXTO_SUAVE);
}

void AsedioPanel::_mejores(const Rect& q) {
    const float e = _escala;
    caja(q, false);
    const float x = q.x + 14 * e, ancho = q.ancho - 28 * e;
    float y = q.y + 24 * e;
    texto({x, y}, "Los mejores de la semana", 16, Estilo::EXP);
    const Valor rk = datos.lista("ranking");
    if (rk.tam() == 0) {
        parrafo(x, y + 10 * e, ancho, "Todavía nadie esta semana. ¡Podés ser el primero!", 14, Estilo::TEXTO_SUAVE);
        return;
    }
    static const Color PUESTOS[] = {ORO_T, PLATA, BRONCE};
    for (std::size_t i = 0; i < rk.tam(); ++i) {
        y += 24 * e;
        const Valor f = rk.en(i);
        // The first three rows take gold, silver and bronze. The test on i also guards the array,
        // which has just three entries.
        const Color c = i < 3 ? PUESTOS[i] : Estilo::TEXTO;
        texto({x, y}, motor::fmt("%d. %s", static_cast<int>(i + 1), f.texto("n").c_str()), 14, c, false,
              ancho * 0.6f);
        const std::string ola = motor::fmt("oleada %d", f.ent("r", 0));
        const float w = motor::medir_texto(*_fuente, ola, static_cast<int>(14 * e));
        texto({x + ancho - w, y}, ola, 14, Estilo::TEXTO_SUAVE);
    }
}

void AsedioPanel::_entrada(const Rect& r) {
    const float e = _escala;
    const Valor c = datos.dic("corridas");
    std::string t;
    std::string_view accion;
    bool brilla = false;
    // The order matters: being inside the fight wins over a run left open, that over the level,
    // and the level over the runs left. So a player with an open run can go back in even with no
    // defences left today.
    if (modo == "dentro") {
        t = "Volver a la pelea", accion = "listo";
    } else if (datos.entero("adentro", 0) == 1) {
        // "ola" counts the waves already behind, so the text adds one: 4 shows wave 5.
        t = motor::fmt("Seguir defendiendo (oleada %d)", datos.ent("ola", 0) + 1), accion = _envia("entrar");
    } else if (datos.entero("nivel_ok", 1) == 0) {
        // The action stays empty here and in the next case, so the button only states the reason.
        // A missing "nivel_ok" counts as allowed.
        t = motor::fmt("Desde el nivel %d", datos.ent("nivel", 15));
    } else if (c.entero("quedan", 0) <= 0) {
        t = "Ya defendiste el castillo hoy";
    } else {
        t = "¡A defender el castillo!", accion = _envia("entrar"), brilla = true;
    }
    const Rect b{r.x + r.ancho / 2 - 190 * e, r.y + 10 * e, 380 * e, 50 * e};
    if (brilla && _lienzo) {
        // k swings between 0 and 1, so a goes from 0.10 to 0.22, one pulse about every 1.6 s.
        const double k = 0.5 + 0.5 * std::sin(4 * _t);
        const float a = static_cast<float>(0.1 + 0.12 * k);
        // Three boxes from the widest to the narrowest, 18, 12 and 6 units beyond the button, with
        // opacity a/3, a/2 and a. They overlap, so the glow grows stronger toward the edge. The
        // button is drawn after them, on top.
        for (int i = 3; i >= 1; --i) {
            const float g = static_cast<float>(i) * 6 * e;
            motor::EstiloCaja brillo;
            brillo.fondo = {BRILLO.r, BRILLO.g, BRILLO.b, a / static_cast<float>(i)};
            brillo.poner_radio(Estilo::REDONDEO + g);
            _lienzo->caja({b.x - g, b.y - g, b.ancho + 2 * g, b.alto + 2 * g}, brillo);
        }
    }
    boton(b, t, accion, VERDE, {}, 18);
}

// ------------------------------------------------------------------ the summary

void AsedioPanel::_resumen(const Rect& r) {
    const float e = _escala;
    const float cx = r.x + r.ancho / 2;
    const int olas = resumen.ent("olas", 0), record = resumen.ent("record", 0);
    float y = r.y + 52 * e;
    _titulo_grande({cx, y}, motor::fmt("Resististe %d oleada%s", olas, olas == 1 ? "" : "s"), 34, Estilo::EXP);
    y += 40 * e;
    // A tie counts: 7 waves with "record" 7 gets the headline, while 5 with 7 shows the standing
    // record. With no waves and no record neither line appears, but the space below stays the
    // same.
    if (olas > 0 && olas >= record) {
        const float k = static_cast<float>(0.5 + 0.5 * std::sin(5 * _t));
        const Color c{1.0f, 0.9f + 0.1f * k, 0.4f + 0.6f * k};
        texto({cx, y}, "¡NUEVO RÉCORD!", 22, c, true);
    } else if (record > 0) {
        texto({cx, y}, motor::fmt("Tu récord: oleada %d", record), 16, Estilo::TEXTO_SUAVE, true);
    }
    y += 34 * e;
    const std::string porque = resumen.texto("motivo") == "cayo" ? "Cayó la Torre del Homenaje." : "Dejaste el castillo.";
    texto({cx, y}, porque + " Todo lo de cada oleada ya es tuyo:", 15, Estilo::TEXTO, true);
    y += 20 * e;
    struct Caja {
        const char* icono;
        const char* clave;
        const char* nombre;
    };
    static const Caja CAJAS[] = {
        {"boton_asedio", "escudos", "Escudos"}, {"boton_reset", "exp", "Experiencia"}, {"boton_tienda", "zen", "Zen"}};
    const float w = 220 * e, hueco = 20 * e, alto = 150 * e;
    // Centres the row: three boxes of 220 and two gaps of 20 make 700 units, so it starts 350 left
    // of the middle.
    float x = cx - (3 * w + 2 * hueco) / 2;
    for (std::size_t i = 0; i < 3; ++i, x += w + hueco) {
        const Rect q{x, y, w, alto};
        caja(q, i == 0);
        if (_lienzo) Iconos3D::dibujar(*_lienzo, Iconos3D::textura(CAJAS[i].icono), {q.x + w / 2, q.y + 36 * e}, 24 * e);
        texto({q.x + w / 2, q.y + 100 * e}, Textos::miles(resumen.entero(CAJAS[i].clave, 0)), 26, Estilo::EXP, true);
        texto({q.x + w / 2, q.y + 130 * e}, CAJAS[i].nombre, 14, Estilo::TEXTO_SUAVE, true);
    }
    y += alto + 34 * e;
    // These runs come inside the summary itself, not from datos, which may still hold the count
    // from before the fight.
    const int quedan = resumen.dic("corridas").ent("quedan", 0);
    std::string q;
    if (quedan == 1)
        q = "Te queda 1 defensa más hoy.";
    else if (quedan > 1)
        q = motor::fmt("Te quedan %d defensas más hoy.", quedan);
    else
        q = "Por hoy no quedan más defensas (con un video, una más).";
    texto({cx, y}, q, 15, Estilo::TEXTO, true);
    y += 26 * e;
    texto({cx, y},
          motor::fmt("Tenés %s escudos: mejorá tus héroes y tus defensas para llegar más lejos.",
                     Textos::miles(resumen.entero("escudos_total", 0)).c_str()),
          14, Estilo::TEXTO_SUAVE, true);
    y += 26 * e;
    const float bw = 260 * e;
    boton({cx - bw - 10 * e, y, bw, 46 * e}, "Mejorar el castillo", "a_mejoras", AZUL, {}, 16);
    boton({cx + 10 * e, y, bw, 46 * e}, "Seguir jugando", "listo", VERDE, {}, 16);
}

}  // namespace velmora
