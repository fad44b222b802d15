// The title screen's character steps: the class table, the account's list,
// the creation step with its tabs, class grid and look selectors, and the
// preview panel drawn beside the column in every step (with the class
// presentation overlay while creating).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "motor/base/arbol.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/portada.h"
#include "ui/pantallas/vista_previa.h"

namespace velmora {

using motor::Evento;
using motor::TipoEvento;
using P = Aspecto::Parte;

// Draws the character steps from a small shared state (_fila, _clase, _solapa, _look and the
// personajes list) and changes that state when a press comes back. The drawing methods tag each
// area with an action name and a value; _accion_personajes receives that pair, updates the state
// or emits a request, and asks for a redraw. The preview follows on its own: each drawing compares
// a key of class and look with the last one sent and passes on just the changes. _fila must stay
// inside the list, which poner_personajes and the row action ensure by clamping.
const std::array<Portada::Clase, 7> Portada::CLASES = {{
    {1, "Caballero", "Cuerpo a cuerpo. Aguanta y pega fuerte.", 0, {0.79f, 0.33f, 0.18f}},
    {2, "Mago", "A distancia. Mucho daño, poca vida.", 0, {0.36f, 0.44f, 0.84f}},
    {3, "Arquera", "A distancia. Rápida y esquiva.", 0, {0.25f, 0.62f, 0.42f}},
    {4, "Gladiador arcano", "Espada y magia. Parejo en todo.", 120, {0.69f, 0.31f, 0.77f}},
    {5, "Señor de la guerra", "Golpes amplios y aguante.", 150, {0.83f, 0.65f, 0.23f}},
    {6, "Invocadora", "Pelea con lo que invoca.", 0, {0.76f, 0.28f, 0.48f}},
    {7, "Monje", "Puños. El que más vida tiene.", 100, {0.31f, 0.64f, 0.72f}},
}};

// The position in this table is the tab number held in _solapa. The first tab has no parts because
// _crear draws the class grid for it; the other lists fill two columns, left to right and then
// down.
const std::array<Portada::Solapa, 4> Portada::SOLAPA_PARTES = {{
    {"Clase", {}},
    {"Cuerpo", {-1, P::ESTILO, P::PIEL, P::TRAJE, P::AURA, P::ACCESORIO}},
    {"Cara", {P::OJOS, P::FORMA_OJOS, P::RASGOS, P::CEJAS, P::MARCAS, P::BARBA}},
    {"Pelo", {P::PEINADO, P::PELO}},
}};

// The fallback makes this a way to clean up a number too: clase(99).id is 1.
const Portada::Clase& Portada::clase(int id) {
    for (const Clase& c : CLASES)
        if (c.id == id) return c;
    return CLASES[0];
}

const char* Portada::arma_clase(int id) {
    // In class order, so class 3 reads entry 2, the bow. A new class needs an entry here and a
    // wider range check below.
    static const char* ARMAS[] = {"sword", "staff", "bow", "sword", "scepter", "book", "fist"};
    return id >= 1 && id <= 7 ? ARMAS[id - 1] : "sword";
}

motor::Valor Portada::de_prueba() {
    using motor::Valor;
    // These rows carry no look, so the preview dresses them with the default of their class.
    auto fila = [](int id, const char* n, int c, int lv, const char* mapa) {
        return Valor::de({{"id", id}, {"name", n}, {"class", c}, {"level", lv}, {"resets", 0}, {"map", mapa}});
    };
    return Valor::lista_de({fila(1, "Arveno", 1, 12, "derivud"), fila(2, "Selindra", 2, 48, "escarcha"),
                            fila(3, "Torvald", 5, 230, "karsh"), fila(4, "Miravel", 6, 95, "derivud"),
                            fila(5, "Kaito", 7, 160, "aerion")});
}

namespace {
constexpr motor::Color NARANJA{0.86f, 0.46f, 0.16f};
constexpr motor::Color AZUL{0.24f, 0.42f, 0.72f};
constexpr motor::Color GRIS{0.3f, 0.31f, 0.35f};
constexpr motor::Color PIZARRA{0.33f, 0.37f, 0.45f};
constexpr motor::Color CELESTE{0.55f, 0.78f, 1.0f};
constexpr motor::Color VERDE_CLARO{0.55f, 0.92f, 0.6f};
constexpr motor::Color ORO_BARRA{0.95f, 0.74f, 0.3f};

motor::Color aclarar(const motor::Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
}  // namespace

// ------------------------------------------------------------------ preview panel

int Portada::_clase_mostrada() const {
    // Passing the row's class through clase turns an unknown number into 1. An empty list falls
    // through to the showcase.
    if (paso == Paso::PERSONAJES && !personajes.vacio())
        return clase(personajes.en(static_cast<std::size_t>(_fila)).ent("class", 1)).id;
    if (paso == Paso::CREAR) return _clase;
    // _vitrina counts from 0 and classes from 1.
    return _vitrina + 1;
}

void Portada::_refrescar_vista() {
    // Builds the figure's look from the chosen row, or from the class's default when the row has
    // none, and hands it to the preview if it differs from the last one sent.
    const int c = _clase_mostrada();
    motor::Valor look;
    const bool con_fila = paso == Paso::PERSONAJES && !personajes.vacio();
    if (con_fila) {
        motor::Valor l = personajes.en(static_cast<std::size_t>(_fila)).obtener("look");
        if (l.es_dic()) look = l.copia();
    }
    if (!look.es_dic() || look.vacio())
        // The class's default look string too: a figure without one is shown undressed.
        look = motor::Valor::de({{"w", arma_clase(c)},
                                 {"wt", paso == Paso::CREAR ? 3 : 6},
                                 {"at", 0},
                                 {"ax", Aspecto::texto(Aspecto::por_defecto(c))}});
    // While creating, the look being edited replaces the default one, so each selector step
    // reaches the figure.
    if (paso == Paso::CREAR) look["ax"] = Aspecto::texto(_look);
    // The key joins the class and the whole look as text. This runs in each drawing with a panel,
    // and an equal key saves setting the same figure again; _presentar empties the key to force
    // it.
    std::string clave = std::to_string(c) + "|" + look.a_json();
    if (clave == _clave_vista) return;
    _clave_vista = std::move(clave);
    _vista->poner(c, look);
}

void Portada::_dibujar_vista(motor::Lienzo& l) {
    // A panel width of 0 means the layout has no room for the preview; it is then switched off,
    // and also while the screen is hidden.
    const bool hay = _vista_r.ancho > 0;
    _vista->prender(hay && visible_en_arbol());
    if (!hay) return;
    _refrescar_vista();
    const float e = _e;
    const Rect& r = _vista_r;
    const Color col = clase(_clase_mostrada()).c;
    l.caja({r.x - 14 * e, r.y - 14 * e, r.ancho + 28 * e, r.alto + 28 * e}, Estilo::panel(false, false));
    const glm::vec2 pie{r.x + r.ancho / 2, r.y + 0.9f * r.alto};
    // Feet at 90% of the height and glow 42% above them, so the glow sits at 48%, about the middle
    // of the body.
    const glm::vec2 brillo{pie.x, pie.y - 0.42f * r.alto};
    const float pulso = 1 + 0.06f * static_cast<float>(std::sin(1.5 * _reloj));
    for (int i = 0; i < 7; i++)
        l.disco(brillo, r.ancho * (0.16f + 0.06f * static_cast<float>(i)) * pulso, {col.r, col.g, col.b, 0.05f}, 48);
    // Six thin dark discs of growing size overlap into a soft shadow, darkest at the feet. It has
    // to be drawn before the figure.
    for (int i = 0; i < 6; i++) l.disco(pie, r.ancho * (0.08f + 0.035f * static_cast<float>(i)), {0, 0, 0, 0.09f}, 32);
    // A render target's first row is its bottom: drawn flipped, the right way up.
    if (auto t = _vista->textura(); t && _vista->lista())
        l.textura_region(t, r,
                         {0, static_cast<float>(VistaPrevia::ALTO), static_cast<float>(VistaPrevia::ANCHO),
                          -static_cast<float>(VistaPrevia::ALTO)});
    // Over the figure but under the name strip, which stays readable during the presentation.
    if (paso == Paso::CREAR) _overlay_presentacion(l);
    const Rect tira{r.x, r.abajo() - 40 * e, r.ancho, 40 * e};
    l.rect(tira, {0.02f, 0.02f, 0.03f, 0.72f});
    std::string titulo = clase(_clase_mostrada()).n;
    if (paso == Paso::PERSONAJES && !personajes.vacio())
        titulo = personajes.en(static_cast<std::size_t>(_fila)).texto("name", "?");
    _texto(l, {tira.x + tira.ancho / 2, tira.y + 28 * e}, titulo, 22, col, true);
    if (paso != Paso::CREAR) return;
    // Four buttons and three gaps of 6 * e must fit the panel: at scale 1 a width of 220 gives
    // sides of 50 and a row of 218, centred with 1 px to spare on each side.
    const float lado = std::min(62 * e, (r.ancho - 20 * e) / 4);
    float x = r.x + (r.ancho - (4 * lado + 18 * e)) / 2;
    const float y = r.abajo() + 20 * e;
    // Label, action and direction; _accion_personajes multiplies the direction by its step for
    // turning or zooming.
    const std::pair<const char*, std::pair<const char*, int>> botones[] = {
        {"◀", {"girar", -1}}, {"▶", {"girar", 1}}, {"−", {"zoom", -1}}, {"+", {"zoom", 1}}};
    for (const auto& [t, a] : botones) {
        _boton(l, {x, y, lado, lado}, t, PIZARRA, a.first, a.second, 22);
        x += lado + 6 * e;
    }
}

void Portada::_overlay_presentacion(motor::Lienzo& l) {
    // A negative time means that no presentation is running.
    if (_pres_t < 0) return;
    const float e = _e;
    const Rect& r = _vista_r;
    const Color col = clase(_clase).c;
    const glm::vec2 pie{r.x + r.ancho / 2, r.y + 0.88f * r.alto};
    const double t = _pres_t;
    // Three rings start 0.18 s apart and live 1.2 s each, so the last is gone at 1.56 s. Each
    // grows from 0.08 to 0.62 of the panel's width while it fades and thins.
    for (int i = 0; i < 3; i++) {
        const double ti = t - 0.18 * i;
        if (ti < 0 || ti > 1.2) continue;
        const float k = static_cast<float>(1 - ti / 1.2);
        l.circulo(pie, static_cast<float>(0.08 + 0.45 * ti) * r.ancho, {col.r, col.g, col.b, 0.55f * k},
                  (4 * k + 1) * e, 48, true);
    }
    if (t < 1.4) {
        const float k = static_cast<float>(1 - t / 1.4);
        // The rays reach full length in the first 0.33 s, while their fade runs over the whole 1.4
        // s.
        const float crece = static_cast<float>(std::min(1.0, t / 0.33));
        const Color luz = aclarar(col, 0.4f);
        for (int i = -4; i <= 4; i++) {
            const float alto = (0.35f + 0.4f * static_cast<float>((i * 7 + 9) % 5) / 4.0f) * r.alto * crece;
            const float x =
                pie.x + 0.09f * r.ancho * static_cast<float>(i) + 4 * e * static_cast<float>(std::sin(t * 6 + i));
            l.linea_degradada({x, pie.y}, {x, pie.y - alto}, {luz.r, luz.g, luz.b, 0.22f * k}, {luz.r, luz.g, luz.b, 0},
                              3 * e, 1 * e);
        }
    }
    const double entra = std::min(1.0, t / 0.35);
    const double sale = std::clamp((PRESENTACION - t) / 0.4, 0.0, 1.0);
    // Fast at first and then slowing, times the fade-out of the last 0.4 s. Halfway through the
    // entry (0.175 s) b is already 0.875; from 2.2 s on it falls to 0 at 2.6.
    const float b = static_cast<float>((1 - std::pow(1 - entra, 3)) * sale);
    const Rect banda{r.x, r.y + 30 * e, r.ancho, 64 * e};
    l.rect(banda, {0, 0, 0, 0.45f * b});
    const Color nombre = aclarar(col, 0.35f);
    std::string n = clase(_clase).n;
    // toupper works byte by byte and handles just the plain letters; the cast matters because a
    // negative char is not a valid argument for it.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // The ñ takes two bytes in UTF-8, so it is swapped as a string, as in \"Señor de la guerra\".
    // A class name with another accented letter would need its own replacement.
    for (std::size_t i = n.find("ñ"); i != std::string::npos; i = n.find("ñ", i)) n.replace(i, 2, "Ñ");
    const float desliz = static_cast<float>(1 - entra) * 0.6f * r.ancho;
    _texto(l, {r.x + r.ancho / 2 - desliz, banda.y + 34 * e}, n, 30, {nombre.r, nombre.g, nombre.b, b}, true);
    // The class's line waits until the name has arrived at 0.35 s, is full at 0.75 s and leaves
    // together with the name.
    const float linea = static_cast<float>(std::clamp((t - 0.35) / 0.4, 0.0, 1.0) * sale) * 0.9f;
    _texto(l, {r.x + r.ancho / 2, banda.y + 54 * e}, clase(_clase).d, 13, {1, 1, 1, linea}, true);
}

// ------------------------------------------------------------------ the list

void Portada::poner_personajes(const motor::Valor& lista) {
    // Anything that is not a list counts as an account without characters.
    personajes = lista.es_lista() ? lista : motor::Valor::nueva_lista();
    // Keeps the chosen row valid when the list shrinks: row 4 with two characters left becomes 1,
    // and an empty list gives 0.
    _fila = std::clamp(_fila, 0, std::max(0, static_cast<int>(personajes.tam()) - 1));
    _capa->redibujar();
}

void Portada::_lista(motor::Lienzo& l) {
    const float e = _e;
    const float y0 = 0.24f * _tam.y;
    const float cx = _col.x + _col.ancho / 2;
    _texto(l, {cx, y0 - 14 * e}, "Elegí tu personaje", 22, Estilo::TEXTO, true);
    // Counting at least one row avoids a division by zero and leaves room for the message of the
    // empty list.
    const int n = std::max(1, static_cast<int>(personajes.tam()));
    const float nf = static_cast<float>(n);
    // Rows share the height left after 222 * e kept for what goes below, between 62 and 82 * e. At
    // scale 1 and 1080 px, five characters get 82 and fit; ten would get 62 and end at 1221, so
    // grande is false and the second formula, which keeps just 76 * e, gives 61.68.
    float alto = std::clamp((_tam.y - 8 * e - y0 - 222 * e) / nf - 12 * e, 62 * e, 82 * e);
    bool grande = y0 + nf * (alto + 12 * e) + 222 * e <= _tam.y;
    if (!grande) alto = std::clamp((_tam.y - 8 * e - y0 - 76 * e) / nf - 12 * e, 56 * e, 82 * e);
    // The texts of a row shrink with it; 1 is the full height of 82 * e.
    const float k = alto / (82 * e);
    float y = y0;
    if (personajes.vacio()) {
        _texto(l, {cx, y0 + 50 * e}, "Todavía no tenés ningún personaje.", 20, Estilo::TEXTO_SUAVE, true);
        y += alto + 12 * e;
    }
    for (int i = 0; i < static_cast<int>(personajes.tam()); i++) {
        _fila_personaje(l, {_col.x, y, _col.ancho, alto}, i, k);
        y += alto + 12 * e;
    }
    // Each row has already added 12 * e after itself, so this turns the last gap into 14 * e.
    y += 14 * e - 12 * e;
    // When the big button does not fit, the chosen row's own button still starts the game.
    if (!personajes.vacio() && grande) {
        const std::string nombre = personajes.en(static_cast<std::size_t>(_fila)).texto("name", "?");
        _boton(l, {_col.x, y, _col.ancho, 66 * e}, "Jugar con " + nombre, NARANJA, "jugar", _fila, 26);
        y += 80 * e;
    }
    _boton(l, {_col.x, y, _col.ancho, 52 * e}, "Crear personaje", AZUL, "a_crear");
}

void Portada::_fila_personaje(motor::Lienzo& l, const Rect& r, int i, float k) {
    const float e = _e;
    const motor::Valor pj = personajes.en(static_cast<std::size_t>(i));
    const bool elegida = i == _fila;
    const Clase& c = clase(pj.ent("class", 1));
    l.caja(r, Estilo::panel(elegida, true));
    l.rect({r.x + 10 * e, r.y + 10 * e, 7 * e, r.alto - 20 * e}, c.c);
    // The whole row selects. The button drawn further down lies inside it, so a press there falls
    // in both areas.
    _hits.push_back({r, "elegir", i});
    const float x = r.x + 32 * e;
    _texto(l, {x, r.y + r.alto * 0.45f}, pj.texto("name", "?"), 26 * k, Estilo::TEXTO);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s · nivel %d", c.n, pj.ent("level", 1));
    std::string linea = buf;
    // The text in buf is already copied into linea, so the buffer can be used again.
    if (const int resets = pj.ent("resets", 0); resets > 0) {
        std::snprintf(buf, sizeof buf, " · %d resets", resets);
        linea += buf;
    }
    // The small line shrinks less than the name, to 0.85 at the lowest, to stay readable.
    _texto(l, {x, r.y + r.alto * 0.78f}, linea, 17 * std::max(k, 0.85f), Estilo::TEXTO_SUAVE);
    if (elegida)
        _boton(l, {r.derecha() - 14 * e - 136 * e, r.y + 16 * e, 136 * e, r.alto - 32 * e}, "Jugar", NARANJA, "jugar",
               i, 24);
}

void Portada::_jugar(int i) {
    // The index comes from an area drawn earlier, and the list may have been replaced since then.
    if (i < 0 || i >= static_cast<int>(personajes.tam())) return;
    decir("Entrando…");
    // The signal carries the character's id, not its row; a row without an id sends 0.
    personaje_elegido.emitir(personajes.en(static_cast<std::size_t>(i)).entero("id", 0));
}

// ------------------------------------------------------------------ creation

void Portada::_preparar_crear() {
    // Starts from the defaults of the class chosen last, which is kept, and lets the developer
    // switches replace them; if a switch is repeated, the last one wins.
    _look = Aspecto::por_defecto(_clase);
    _solapa = 0;
    bool cara_larga = false;
    for (const std::string& a : argumentos) {
        if (a.starts_with("--crear-ax=")) _look = Aspecto::leer(std::string_view(a).substr(11), _clase);
        if (a.starts_with("--crear-solapa=")) {
            // 15 is the length of the switch's name, as 11 is above. Text that is not a number
            // reads as 0, the class tab.
            _solapa = std::clamp(std::atoi(a.c_str() + 15), 0, 3);
            cara_larga = _solapa >= 2;
        }
    }
    _cara_larga = cara_larga;
}

void Portada::_presentar() {
    _pres_t = 0;
    // With the key emptied, the figure is set again even if class and look are the same, and this
    // happens before presentar so that the presentation finds the new figure. With the preview
    // off, the next drawing that has a panel does it.
    _clave_vista.clear();
    if (_vista->prendida()) _refrescar_vista();
    _vista->presentar(_clase);
    _sonar("nivel_evo0", 0.5);
}

void Portada::_crear(motor::Lienzo& l) {
    const float e = _e;
    const Rect campo = _nombre->rect();
    _texto(l, {campo.x + 4 * e, campo.y - 8 * e}, "Nombre", 16, Estilo::TEXTO_SUAVE);
    _boton(l, {campo.derecha() + 8 * e, campo.y, 58 * e, 58 * e}, "🎲", GRIS, "azar", {}, 24);
    // y walks down the column from here; this first step leaves 8 * e under the name field.
    float y = campo.abajo() + 66 * e - 58 * e;
    const float ws = (_col.ancho - 18 * e) / 4;
    for (int i = 0; i < 4; i++) {
        const Rect r{_col.x + static_cast<float>(i) * (ws + 6 * e), y, ws, 40 * e};
        const bool abierta = i == _solapa;
        l.caja(r, Estilo::panel(abierta, true));
        if (abierta) l.rect({r.x + 6 * e, r.abajo() - 4 * e, r.ancho - 12 * e, 4 * e}, ORO_BARRA);
        _texto(l, {r.x + r.ancho / 2, r.y + 27 * e}, SOLAPA_PARTES[static_cast<std::size_t>(i)].etiqueta, LETRA_SOLAPA,
               abierta ? Estilo::TEXTO : Estilo::TEXTO_SUAVE, true);
        _hits.push_back({r, "solapa", i});
    }
    // Comes to 50 * e: the tab's height of 40 and a gap of 10.
    y += 40 * e + 50 * e - 40 * e;
    if (_solapa == 0) {
        _clases(l, y);
        // Two rows of classes plus 36 * e, where _clases writes the description.
        y += 2 * 58 * e + 36 * e;
    } else {
        const auto& partes = SOLAPA_PARTES[static_cast<std::size_t>(_solapa)].partes;
        const float w = _col.ancho / 2 - 5 * e;
        for (std::size_t i = 0; i < partes.size(); i++) {
            const float x = _col.x + (i % 2 == 0 ? 0 : w + 10 * e);
            _selector(l, {x, y + static_cast<float>(i / 2) * 52 * e, w, 48 * e}, partes[i]);
        }
        // Adding 1 before halving rounds up the number of rows: 6 parts take 3 rows, and 5 would
        // too.
        y += static_cast<float>((partes.size() + 1) / 2) * 52 * e + 12 * e;
    }
    const float medio = (_col.ancho - 10 * e) / 2;
    _boton(l, {_col.x, y, medio, 60 * e}, "Volver", GRIS, "a_personajes");
    // The price is worked out from the look in each drawing, so the button follows every change of
    // the selectors.
    const int gemas = Aspecto::costo(_look, {}, {}, _clase);
    char buf[64];
    if (gemas > 0)
        std::snprintf(buf, sizeof buf, "Crear (%d gemas)", gemas);
    else
        std::snprintf(buf, sizeof buf, "Crear");
    _boton(l, {_col.x + medio + 10 * e, y, medio, 60 * e}, buf, NARANJA, "crear", {}, 24);
}

// A class's name in its box, above the colour bar: smaller until it fits, and
// on two lines when it is still too wide at the smallest readable size.
void Portada::_nombre_clase(motor::Lienzo& l, const Rect& r, std::string_view n, const Color& col) {
    const float e = _e, ancho = r.ancho - 8 * e;
    const float tam = Estilo::letra_que_cabe(*_fuente, n, 15, 9, e, ancho);
    const int px = Estilo::letra(tam, e);
    const float cx = r.x + r.ancho / 2;
    if (motor::medir_texto(*_fuente, n, px) <= ancho) {
        _texto(l, {cx, r.y + 30 * e}, n, tam, col, true);
        return;
    }
    // Reached when even the size that letra_que_cabe settled on is too wide for one line.
    const std::vector<motor::LineaTexto> lineas = motor::envolver_texto(*_fuente, n, px, ancho);
    const float paso = static_cast<float>(px) * 1.15f;
    // Centres the block of lines in the box without its 5 * e colour bar. With two lines of 10 px
    // in a box 50 high at scale 1, the baselines fall at 20.35 and 31.85.
    float base =
        r.y + (r.alto - 5 * e) / 2 - paso * static_cast<float>(lineas.size() - 1) / 2 + static_cast<float>(px) * 0.36f;
    for (const motor::LineaTexto& k : lineas) {
        // The line limits are used as byte positions in the name, with fin one past the last.
        _texto(l, {cx, base}, n.substr(k.inicio, k.fin - k.inicio), tam, col, true);
        base += paso;
    }
}

void Portada::_clases(motor::Lienzo& l, float y) {
    const float e = _e;
    const float w = (_col.ancho - 3 * 8 * e) / 4;
    for (std::size_t i = 0; i < CLASES.size(); i++) {
        const Clase& c = CLASES[i];
        // Four to a row, so the seven classes fill one row and three places of the next; _crear
        // counts on two rows.
        const Rect r{_col.x + static_cast<float>(i % 4) * (w + 8 * e), y + static_cast<float>(i / 4) * 58 * e, w,
                     50 * e};
        const bool elegida = c.id == _clase;
        l.caja(r, Estilo::panel(elegida, true));
        l.rect({r.x + 4 * e, r.abajo() - 5 * e, r.ancho - 8 * e, 5 * e}, c.c);
        _nombre_clase(l, r, c.n, elegida ? Estilo::TEXTO : Estilo::TEXTO_SUAVE);
        _hits.push_back({r, "clase", c.id});
    }
    const Clase& c = clase(_clase);
    std::string linea = c.d;
    // The level demand is just announced in the text; the class can be picked all the same.
    if (c.nivel > 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "  (pide otro personaje de nivel %d)", c.nivel);
        linea += buf;
    }
    _texto(l, {_col.x + _col.ancho / 2, y + 2 * 58 * e + 18 * e}, linea, 15, c.c, true);
}

void Portada::_selector(motor::Lienzo& l, const Rect& r, int parte) {
    const float e = _e;
    const int cuerpo = _look[P::ESTILO];
    l.caja(r, Estilo::panel(false, true));
    const std::string titulo =
        parte < 0 ? std::string("Sexo") : std::string(Aspecto::NOMBRES_PARTE[static_cast<std::size_t>(parte)]);
    // The baseline stays at least a letter's height plus 1 px under the top, so a title held at a
    // minimum size does not stick out of a small box.
    _texto(l, {r.x + r.ancho / 2, r.y + std::max(13 * e, Estilo::letra(11, e) + 1.0f)}, titulo, 11, Estilo::TEXTO_SUAVE,
           true);
    // A part fixed by the body shows a lock and returns before the arrows, so it has no areas to
    // press. A woman's beard shows a dash instead of the reason.
    if (parte >= 0 && !Aspecto::parte_libre(parte, cuerpo)) {
        const bool sin_barba = parte == P::BARBA && Aspecto::es_mujer(cuerpo);
        _texto(l, {r.x + r.ancho / 2, r.y + 36 * e}, sin_barba ? "🔒 —" : "🔒 propio del aspecto", 14, GRIS, true);
        return;
    }
    std::string valor, precio;
    Color color = Estilo::TEXTO;
    if (parte < 0) {
        valor = Aspecto::es_mujer(cuerpo) ? "Mujer" : "Varón";
    } else {
        valor = Aspecto::nombre_para(parte, _look[static_cast<std::size_t>(parte)], cuerpo);
        const int g = Aspecto::precio(parte, _look[static_cast<std::size_t>(parte)], _clase);
        precio = g > 0 ? std::to_string(g) + " gemas" : "gratis";
        color = g > 0 ? CELESTE : VERDE_CLARO;
    }
    // In the 48 * e boxes of _crear the arrows are 40 * e wide; a box of 200 at scale 1 leaves 112
    // for the value, which shrinks to fit.
    const float lado = std::min(r.alto - 8 * e, 50 * e);
    const float hueco = r.ancho - 2 * lado - 8 * e;
    const float tam = Estilo::letra_que_cabe(*_fuente, valor, 16, 9, e, hueco);
    _texto(l, {r.x + r.ancho / 2, r.y + (precio.empty() ? 36 : 32) * e}, valor, tam, color, true);
    if (!precio.empty()) _texto(l, {r.x + r.ancho / 2, r.y + 44 * e}, precio, 10, color, true);
    const float y = r.y + (r.alto - lado) / 2;
    // Drawn without an action so that _boton adds no area; the one pushed next carries the part
    // and the direction, which end up in _paso_aspecto.
    _boton(l, {r.x + 4 * e, y, lado, lado}, "◀", GRIS, "", {}, 18);
    _hits.push_back({{r.x + 4 * e, y, lado, lado}, "ap", motor::Valor::lista_de({parte, -1})});
    _boton(l, {r.derecha() - 4 * e - lado, y, lado, lado}, "▶", GRIS, "", {}, 18);
    _hits.push_back({{r.derecha() - 4 * e - lado, y, lado, lado}, "ap", motor::Valor::lista_de({parte, 1})});
}

// ------------------------------------------------------------------ actions and gestures

bool Portada::_accion_personajes(const std::string& a, const motor::Valor& dato) {
    const int n = dato.a_int();
    if (a == "elegir") {
        const std::int64_t ahora = _ahora_ms();
        // The first tap on a row selects it and a second one within 450 ms plays. Taps at 1000 and
        // 1300 ms start the game; at 1000 and 1450 the second counts as a new first tap.
        if (_toque_fila == n && ahora - _toque_ms < DOBLE_MS) {
            // Forgetting the row keeps a third quick tap from starting the game again.
            _toque_fila = -1;
            _jugar(n);
        } else {
            _toque_fila = n;
            _toque_ms = ahora;
            _fila = std::clamp(n, 0, std::max(0, static_cast<int>(personajes.tam()) - 1));
        }
    } else if (a == "jugar") {
        _jugar(n);
    } else if (a == "clase") {
        _clase = clase(n).id;
        // Changing class drops the edited look, since defaults, options and prices depend on the
        // class.
        _look = Aspecto::por_defecto(_clase);
        _presentar();
    } else if (a == "solapa") {
        _solapa = std::clamp(n, 0, 3);
        // The face and hair tabs bring the camera to the face; the other two move it back.
        if (_solapa >= 2)
            _vista->enfocar_cara(6.0);
        else
            _vista->acercar(-1);
    } else if (a == "azar") {
        _look = Aspecto::al_azar(_clase);
        // The look has to be drawn first, because the name is chosen to match its sex.
        _nombre->poner_texto(Aspecto::nombre_al_azar(Aspecto::es_mujer(_look[P::ESTILO])));
        _presentar();
    } else if (a == "ap") {
        _paso_aspecto(dato.en(0).a_int(), dato.en(1).a_int());
    } else if (a == "girar") {
        // Each press turns the figure an eighth of a circle.
        _vista->girar(n * std::numbers::pi / 4);
    } else if (a == "zoom") {
        _vista->acercar(n * 0.34);
    } else if (a == "crear") {
        std::string nombre = _nombre->texto();
        const std::size_t i = nombre.find_first_not_of(" \t\r\n");
        // Trims both ends: two spaces, \"Ana\" and one space give i = 2 and a length of 3. A name
        // of spaces alone becomes empty and is refused below.
        nombre = i == std::string::npos ? std::string() : nombre.substr(i, nombre.find_last_not_of(" \t\r\n") - i + 1);
        std::size_t letras = 0;
        // Counts letters, not bytes, by skipping the continuation bytes of UTF-8: \"Ñu\" has three
        // bytes but two letters, so it is too short.
        for (unsigned char c : nombre) letras += (c & 0xC0) != 0x80;
        if (letras < 3) {
            decir("El nombre necesita al menos tres letras");
            // Still true, because the action was recognised even though nothing was requested.
            return true;
        }
        crear_pedido.emitir(nombre, _clase, Aspecto::texto(_look));
    } else {
        // Tells the caller that the name belongs to none of the character steps; no redraw is
        // asked for.
        return false;
    }
    _capa->redibujar();
    return true;
}

void Portada::_paso_aspecto(int parte, int paso) {
    const int cuerpo = _look[P::ESTILO];
    if (parte < 0) {
        // Both arrows do the same here: they swap to the free body of the class for the other sex.
        // The other parts of the look stay as they are.
        _look[P::ESTILO] = Aspecto::gratis_de(_clase, !Aspecto::es_mujer(cuerpo));
        return;
    }
    // The same lock as in _selector, checked again because the look may have changed since the
    // arrow was drawn.
    if (parte >= Aspecto::PARTES || !Aspecto::parte_libre(parte, cuerpo)) return;
    const std::vector<int> op = Aspecto::opciones(parte, _clase, cuerpo);
    if (op.empty()) return;
    const int n = static_cast<int>(op.size());
    const auto it = std::find(op.begin(), op.end(), _look[static_cast<std::size_t>(parte)]);
    // A value that is not among the options counts as the first one, so a step forward lands on
    // the second.
    const int i = it == op.end() ? 0 : static_cast<int>(it - op.begin());
    // Wraps both ways; the extra + n is needed because % keeps the sign: from 0 one step back with
    // 5 options is (-1 + 5) % 5 = 4.
    _look[static_cast<std::size_t>(parte)] = op[static_cast<std::size_t>(((i + paso) % n + n) % n)];
    // Parts whose change brings the camera to the face. They are bare numbers, so renumbering
    // Aspecto::Parte means updating this list.
    static constexpr int CARA[] = {1, 5, 6, 7, 8, 9, 10, 11, 12};
    if (std::find(std::begin(CARA), std::end(CARA), parte) != std::end(CARA)) _vista->enfocar_cara(3.5);
}

bool Portada::_gestos_vista(Evento& e, glm::vec2 local) {
    // Mouse movement that comes from a touch is left out, since the drag event already turns the
    // figure and the movement would count twice.
    if (_girando && ((e.tipo == TipoEvento::ARRASTRE) || (e.tipo == TipoEvento::MOVIMIENTO && !e.desde_toque))) {
        // 100 px of drag turn it by 1.2, against about 0.785 for a press of the turn button.
        _vista->girar(0.012 * e.dx);
        return true;
    }
    if ((e.tipo == TipoEvento::TOQUE && !e.pulsado) ||
        (e.tipo == TipoEvento::BOTON_RATON && !e.pulsado && e.boton == 1 && !e.desde_toque)) {
        _girando = false;
        // A release ends the turn but is reported as not handled, so whoever else waits for it
        // still gets it.
        return false;
    }
    // The wheel zooms just over the panel. There it counts as handled even when dy is 0, as in a
    // purely sideways scroll.
    if (e.tipo == TipoEvento::RUEDA && _vista_r.contiene(local)) {
        if (e.dy > 0)
            _vista->acercar(0.12);
        else if (e.dy < 0)
            _vista->acercar(-0.12);
        return true;
    }
    return false;
}

}  // namespace velmora
