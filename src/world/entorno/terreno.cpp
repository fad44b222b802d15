#include "world/entorno/terreno.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "motor/base/log.h"
#include "motor/plataforma/cierre.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr int CODIGO_MALO = 255;  // a byte that no tile code uses

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Bilinear blend of four tile values, first along x, then along z.
double bilineal(double q00, double q10, double q01, double q11, double u, double v) {
    return lerp(lerp(q00, q10, u), lerp(q01, q11, u), v);
}

// Weights of the 3 × 3 means, and their sums written the same way as the
// sums they divide, so that nine equal values give exactly that value back.
constexpr double PESO_PLANO_LADO = 0.7, PESO_PLANO_ESQUINA = 0.5;
constexpr double TOTAL_PLANO = 1.0 + PESO_PLANO_LADO * 4.0 + PESO_PLANO_ESQUINA * 4.0;
constexpr double PESO_ORILLA_CENTRO = 2.0, PESO_ORILLA_ESQUINA = 0.6;
constexpr double TOTAL_ORILLA = PESO_ORILLA_CENTRO * 1.0 + 1.0 * 4.0 + PESO_ORILLA_ESQUINA * 4.0;

// Positions far beyond any grid are pulled in to keep the integer maths
// inside its range; out there every tile is wall anyway.
constexpr double LIMITE_MUNDO = 1.0e7;

// Whether some tile at Chebyshev distance exactly r from (x, y) satisfies f.
template <class F>
bool en_anillo(int x, int y, int r, F&& f) {
    for (int dy = -r; dy <= r; ++dy) {
        const bool borde = dy == -r || dy == r;
        for (int dx = -r; dx <= r; dx += borde ? 1 : 2 * r) {
            if (f(x + dx, y + dy)) return true;
        }
    }
    return false;
}

}  // namespace

// ------------------------------------------------------------ RejillaCasillas

RejillaCasillas::RejillaCasillas(const std::vector<std::vector<std::uint8_t>>& filas) {
    _inicio.reserve(filas.size() + 1);
    for (const auto& f : filas) {
        _datos.insert(_datos.end(), f.begin(), f.end());
        _inicio.push_back(_datos.size());
    }
}

RejillaCasillas RejillaCasillas::desde_valor(const Valor& filas, int* malas) {
    RejillaCasillas r;
    int n_malas = 0;
    if (const Valor::Lista* lista = filas.como_lista()) {
        r._inicio.reserve(lista->size() + 1);
        for (const Valor& fila : *lista) {
            motor::mirar_cierre();
            if (const Valor::Lista* celdas = fila.como_lista()) {
                for (const Valor& c : *celdas) {
                    const std::int64_t v = c.es_entero() ? c.a_entero() : -1;
                    if (v < 0 || v > 255) {
                        ++n_malas;
                        r._datos.push_back(CODIGO_MALO);
                    } else {
                        r._datos.push_back(static_cast<std::uint8_t>(v));
                    }
                }
            } else if (fila.es_texto()) {
                for (char ch : fila.texto_ref()) {
                    r._datos.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(ch) - 48u));
                }
            } else {
                ++n_malas;
            }
            r._inicio.push_back(r._datos.size());
        }
    } else if (!filas.es_nulo()) {
        ++n_malas;
    }
    if (malas) *malas = n_malas;
    return r;
}

int RejillaCasillas::largo(int y) const {
    if (y < 0 || y >= num_filas()) return 0;
    return static_cast<int>(_inicio[static_cast<std::size_t>(y) + 1] - _inicio[static_cast<std::size_t>(y)]);
}

std::vector<std::vector<std::uint8_t>> RejillaCasillas::filas() const {
    std::vector<std::vector<std::uint8_t>> f;
    f.reserve(static_cast<std::size_t>(num_filas()));
    for (std::size_t y = 0; y + 1 < _inicio.size(); ++y) {
        f.emplace_back(_datos.begin() + static_cast<std::ptrdiff_t>(_inicio[y]),
                       _datos.begin() + static_cast<std::ptrdiff_t>(_inicio[y + 1]));
    }
    return f;
}

// ------------------------------------------------------------ Terreno

Terreno::Terreno() : motor::Nodo("Terreno"), _rejilla(std::make_shared<RejillaCasillas>()) {
    _tema = Temas::colores(Temas::tema(Temas::POR_DEFECTO));
    _crear_ruidos();
    poner_proceso(true);
}

Terreno::~Terreno() { frenar(); }

void Terreno::configurar(const Valor& mapa, const ThemeColours& t) {
    // (1) No chunk task may read the old map while it is replaced.
    frenar();
    leer(mapa);
    tomar(*this, mapa, t);
}

void Terreno::leer(const Valor& mapa) {
    // (2) The record.
    auto lado = [&](std::string_view clave) {
        const std::int64_t v = mapa.entero(clave, 64);
        if (v < 0 || v > MAX_LADO) {
            motor::avisar(motor::fmt("[terreno] '%.*s' fuera de rango (%lld): se usa %d",
                                     static_cast<int>(clave.size()), clave.data(), static_cast<long long>(v),
                                     v < 0 ? 0 : MAX_LADO));
            return v < 0 ? 0 : MAX_LADO;
        }
        return static_cast<int>(v);
    };
    _ancho = lado("w");
    _alto = lado("h");
    int malas = 0;
    _rejilla = std::make_shared<RejillaCasillas>(RejillaCasillas::desde_valor(mapa.obtener("tiles"), &malas));
    if (malas > 0) {
        motor::avisar(motor::fmt("[terreno] %d filas o casillas del mapa no son números de casilla", malas));
    }
    // Past the given rows every tile reads as wall, so the derived tables
    // cover the rows (and a margin wider than any table's reach) only: a map
    // whose rows do not cover its size costs what its rows cost.
    int mas_largo = 0;
    for (int y = 0; y < _rejilla->num_filas(); ++y) mas_largo = std::max(mas_largo, _rejilla->largo(y));
    _tabla_ancho = std::min(_ancho, mas_largo + MARGEN_TABLAS);
    _tabla_alto = std::min(_alto, _rejilla->num_filas() + MARGEN_TABLAS);
    _semilla = mapa.entero("seed", 12345);

    // (4) Noise, (5) derived tables, in this order (the rock table reads the massifs).
    _crear_ruidos();
    _construir_macizo(mapa);
    _construir_tabla_roca();
    _construir_agua_cerca();
    _construir_signos_orilla();
}

void Terreno::tomar(Terreno& leido, const Valor& mapa, const ThemeColours& t) {
    frenar();
    if (&leido != this) {
        _ancho = leido._ancho;
        _alto = leido._alto;
        _tabla_ancho = leido._tabla_ancho;
        _tabla_alto = leido._tabla_alto;
        _semilla = leido._semilla;
        _rejilla = leido._rejilla;
        _macizo.swap(leido._macizo);
        _tabla_roca.swap(leido._tabla_roca);
        _agua_cerca.swap(leido._agua_cerca);
        _signo_orilla.swap(leido._signo_orilla);
        _crear_ruidos();
    }
    _tema = t;
    // (3) Ground and water materials for the chunks.
    _tomar_materiales(mapa);
    // (6) The next update builds the new ground.
    _olvidar_trozos();
}

void Terreno::poner_rejilla(std::shared_ptr<const RejillaCasillas> r) {
    if (r) _rejilla = std::move(r);
}

motor::AjustesRuido Terreno::ajustes_ruido(std::int64_t semilla, int desfase, double frecuencia, int octavas) {
    motor::AjustesRuido a;
    a.tipo = motor::TipoRuido::OPENSIMPLEX2S;
    a.semilla = semilla + desfase;
    a.frecuencia = frecuencia;
    a.octavas = octavas;
    a.lacunaridad = 2.0;
    a.ganancia = 0.45;
    return a;
}

void Terreno::_crear_ruidos() {
    _ruido = motor::Ruido(ajustes_ruido(_semilla, 0, 0.03, 3));
    _ruido_fino = motor::Ruido(ajustes_ruido(_semilla, 101, 0.115, 2));
    _ruido_color = motor::Ruido(ajustes_ruido(_semilla, 202, 0.055, 2));
    _monte = motor::Ruido(ajustes_ruido(_semilla, 404, 0.018, 2));
    _cresta = motor::Ruido(ajustes_ruido(_semilla, 505, 0.045, 1));
}

void Terreno::_construir_macizo(const Valor& mapa) {
    _macizo.clear();
    if (!mapa.tiene("houses") || mapa.texto("theme") == "arena" || mapa.obtener("id").como_texto() == "laberinto") {
        return;
    }
    const std::size_t n = static_cast<std::size_t>(_tabla_ancho) * static_cast<std::size_t>(_tabla_alto);
    std::vector<std::uint8_t> huella(n, 0);
    auto cubrir = [&](std::int64_t x0, std::int64_t y0, int w, int h) {
        for (std::int64_t y = std::max<std::int64_t>(y0, 0); y < std::min<std::int64_t>(y0 + h, _tabla_alto); ++y) {
            for (std::int64_t x = std::max<std::int64_t>(x0, 0); x < std::min<std::int64_t>(x0 + w, _tabla_ancho);
                 ++x) {
                huella[_indice(static_cast<int>(x), static_cast<int>(y))] = 1;
            }
        }
    };
    // [x, y] of the first two elements of a list, when both are numbers.
    auto esquina = [](const Valor& e, std::int64_t& x, std::int64_t& y) {
        if (!e.es_lista() || e.tam() < 2 || !e.en(0).es_numero() || !e.en(1).es_numero()) return false;
        x = e.en(0).a_entero();
        y = e.en(1).a_entero();
        return true;
    };
    constexpr std::int64_t LEJOS = std::numeric_limits<int>::max() / 2;
    std::int64_t x = 0, y = 0;
    if (const Valor::Lista* casas = mapa.obtener("houses").como_lista()) {
        for (const Valor& c : *casas) {
            if (esquina(c, x, y)) cubrir(std::clamp(x, -LEJOS, LEJOS), std::clamp(y, -LEJOS, LEJOS), 3, 3);
        }
    }
    if (esquina(mapa.obtener("fountain"), x, y)) {
        cubrir(std::clamp(x, -LEJOS, LEJOS), std::clamp(y, -LEJOS, LEJOS), 2, 1);
    }
    _macizo.assign(n, 0);
    for (int yy = 0; yy < _tabla_alto; ++yy) {
        motor::mirar_cierre();
        for (int xx = 0; xx < _tabla_ancho; ++xx) {
            const std::size_t i = _indice(xx, yy);
            _macizo[i] = casilla(xx, yy) == codigo(Casilla::CASA) && !huella[i];
        }
    }
}

void Terreno::_construir_tabla_roca() {
    const std::size_t n = static_cast<std::size_t>(_tabla_ancho) * static_cast<std::size_t>(_tabla_alto);
    _tabla_roca.assign(n, 0.0f);
    if (n == 0) return;
    std::vector<float> base(n), paso(n);
    for (int y = 0; y < _tabla_alto; ++y) {
        motor::mirar_cierre();
        for (int x = 0; x < _tabla_ancho; ++x)
            base[_indice(x, y)] = casilla_vista(x, y) == codigo(Casilla::ROCA) ? 1.0f : 0.0f;
    }
    constexpr float TOMAS[5] = {1.0f, 2.0f, 3.0f, 2.0f, 1.0f};
    for (int y = 0; y < _tabla_alto; ++y) {
        motor::mirar_cierre();
        for (int x = 0; x < _tabla_ancho; ++x) {
            float s = 0.0f;
            for (int k = -2; k <= 2; ++k) s += TOMAS[k + 2] * base[_indice(std::clamp(x + k, 0, _tabla_ancho - 1), y)];
            paso[_indice(x, y)] = s / 9.0f;
        }
    }
    for (int y = 0; y < _tabla_alto; ++y) {
        motor::mirar_cierre();
        for (int x = 0; x < _tabla_ancho; ++x) {
            float s = 0.0f;
            for (int k = -2; k <= 2; ++k) s += TOMAS[k + 2] * paso[_indice(x, std::clamp(y + k, 0, _tabla_alto - 1))];
            float v = static_cast<float>(smoothstep(0.15, 0.85, s / 9.0f));
            if (!_macizo.empty() && _macizo[_indice(x, y)]) v = std::max(v, 0.75f);
            _tabla_roca[_indice(x, y)] = v;
        }
    }
}

void Terreno::_construir_agua_cerca() {
    const std::size_t n = static_cast<std::size_t>(_tabla_ancho) * static_cast<std::size_t>(_tabla_alto);
    _agua_cerca.assign(n, 0);
    if (n == 0) return;
    constexpr int R = 4;
    // Void tiles of the grid (casilla() already reads wall past each row's end),
    // then spread by R columns and R rows.
    std::vector<std::uint8_t> agua(n), fila(n);
    for (int y = 0; y < _tabla_alto; ++y) {
        motor::mirar_cierre();
        for (int x = 0; x < _tabla_ancho; ++x) agua[_indice(x, y)] = casilla(x, y) == codigo(Casilla::VACIO);
    }
    // Marks in `a` every cell of a line within R cells of a marked cell of
    // `de` on that line; `indice(linea, i)` is the i-th cell of a line.
    auto extender = [](const std::vector<std::uint8_t>& de, std::vector<std::uint8_t>& a, int lineas, int largo,
                       auto indice) {
        for (int l = 0; l < lineas; ++l) {
            motor::mirar_cierre();
            int ultimo = -1000000;  // last marked cell seen, sweeping forward, then back
            for (int i = 0; i < largo; ++i) {
                if (de[indice(l, i)]) ultimo = i;
                a[indice(l, i)] = i - ultimo <= R;
            }
            ultimo = 1000000;
            for (int i = largo - 1; i >= 0; --i) {
                if (de[indice(l, i)]) ultimo = i;
                if (ultimo - i <= R) a[indice(l, i)] = 1;
            }
        }
    };
    extender(agua, fila, _tabla_alto, _tabla_ancho, [this](int y, int x) { return _indice(x, y); });
    extender(fila, _agua_cerca, _tabla_ancho, _tabla_alto, [this](int x, int y) { return _indice(x, y); });
}

double Terreno::_signo_orilla_calculado(const RejillaCasillas& rej, int x, int y) const {
    const int vacio = codigo(Casilla::VACIO);
    if (rej.casilla(x, y) == vacio) {
        for (int r = 1; r <= 4; ++r) {
            if (en_anillo(x, y, r, [&](int cx, int cy) { return rej.casilla(cx, cy) != vacio; })) return r - 0.5;
        }
        return 4.5;
    }
    for (int r = 1; r <= 2; ++r) {
        if (en_anillo(x, y, r, [&](int cx, int cy) { return rej.casilla(cx, cy) == vacio; })) return -(r - 0.5);
    }
    return -2.5;
}

void Terreno::_construir_signos_orilla() {
    const int w = _tabla_ancho + 2 * MARGEN_ORILLA, h = _tabla_alto + 2 * MARGEN_ORILLA;
    _signo_orilla.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -5);
    // Land far from void is −2.5 without looking; only tiles within two of a
    // void tile, and the void tiles themselves, need their rings searched.
    std::vector<std::uint8_t> cerca(_signo_orilla.size(), 0);
    // A void tile up to two beyond the table (rows may be longer than `w`,
    // or more than `h`) still reaches the table's edge.
    // Void lies only on the given tiles: the search stops at the tables' extent.
    bool hay_agua = false;
    for (int y = -2 * MARGEN_ORILLA; y < _tabla_alto + 2 * MARGEN_ORILLA; ++y) {
        motor::mirar_cierre();
        for (int x = -2 * MARGEN_ORILLA; x < _tabla_ancho + 2 * MARGEN_ORILLA; ++x) {
            if (casilla(x, y) != codigo(Casilla::VACIO)) continue;
            hay_agua = true;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int cx = x + dx + MARGEN_ORILLA, cy = y + dy + MARGEN_ORILLA;
                    if (cx >= 0 && cy >= 0 && cx < w && cy < h) {
                        cerca[static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) +
                              static_cast<std::size_t>(cx)] = 1;
                    }
                }
            }
        }
    }
    if (!hay_agua) return;
    for (int cy = 0; cy < h; ++cy) {
        motor::mirar_cierre();
        for (int cx = 0; cx < w; ++cx) {
            const std::size_t i =
                static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(cx);
            if (cerca[i]) {
                _signo_orilla[i] = static_cast<std::int8_t>(
                    std::lround(2.0 * _signo_orilla_calculado(*_rejilla, cx - MARGEN_ORILLA, cy - MARGEN_ORILLA)));
            }
        }
    }
}

double Terreno::signo_orilla(const RejillaCasillas& r, int x, int y) const {
    // Past the table (far from the given rows) it is worked out: land far from void.
    const int cx = x + MARGEN_ORILLA, cy = y + MARGEN_ORILLA;
    const int w = _tabla_ancho + 2 * MARGEN_ORILLA, h = _tabla_alto + 2 * MARGEN_ORILLA;
    if (x >= -MARGEN_ORILLA && y >= -MARGEN_ORILLA && cx < w && cy < h && !_signo_orilla.empty()) {
        return 0.5 *
               _signo_orilla[static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(cx)];
    }
    // Two or more tiles past every row around it, all within two rings is wall.
    if (x < -2 || y < -2 || y >= r.num_filas() + 2) return -2.5;
    int largo = 0;
    for (int k = -2; k <= 2; ++k) largo = std::max(largo, r.largo(y + k));
    if (x >= largo + 2) return -2.5;
    return _signo_orilla_calculado(r, x, y);
}

double Terreno::orilla_suave(const RejillaCasillas& r, int x, int y) const {
    auto s = [&](int cx, int cy) { return signo_orilla(r, cx, cy); };
    const double lados = s(x, y - 1) + s(x - 1, y) + s(x + 1, y) + s(x, y + 1);
    const double esquinas = s(x - 1, y - 1) + s(x + 1, y - 1) + s(x - 1, y + 1) + s(x + 1, y + 1);
    return (PESO_ORILLA_CENTRO * s(x, y) + 1.0 * lados + PESO_ORILLA_ESQUINA * esquinas) / TOTAL_ORILLA;
}

double Terreno::planitud(int c) {
    switch (c) {
        case codigo(Casilla::CAMINO):
            return 0.72;
        case codigo(Casilla::PISO):
        case codigo(Casilla::CASA):
        case codigo(Casilla::NPC):
        case codigo(Casilla::MURALLA):
        case codigo(Casilla::ADORNO):
            return 1.0;
        default:
            return 0.0;
    }
}

double Terreno::plano_en_casilla(const RejillaCasillas& r, int x, int y) const {
    auto p = [&](int cx, int cy) { return planitud(casilla_vista(r, cx, cy)); };
    const double lados = p(x, y - 1) + p(x - 1, y) + p(x + 1, y) + p(x, y + 1);
    const double esquinas = p(x - 1, y - 1) + p(x + 1, y - 1) + p(x - 1, y + 1) + p(x + 1, y + 1);
    return (1.0 * p(x, y) + PESO_PLANO_LADO * lados + PESO_PLANO_ESQUINA * esquinas) / TOTAL_PLANO;
}

bool Terreno::macizo(int x, int y) const {
    return !_macizo.empty() && _en_rejilla(x, y) && _macizo[_indice(x, y)] != 0;
}

float Terreno::roca_alrededor(int cx, int cz) const {
    if (_tabla_roca.empty() || !_en_rejilla(cx, cz)) return 0.0f;
    return _tabla_roca[_indice(cx, cz)];
}

bool Terreno::agua_cerca(int x, int y) const {
    return !_agua_cerca.empty() && _en_rejilla(x, y) && _agua_cerca[_indice(x, y)] != 0;
}

glm::ivec2 Terreno::casilla_de(double x, double z) {
    auto cercano = [](double v) {
        if (std::isnan(v)) return -static_cast<int>(LIMITE_MUNDO);
        return static_cast<int>(std::round(std::clamp(v, -LIMITE_MUNDO, LIMITE_MUNDO)));
    };
    return {cercano(x), cercano(z)};
}

float Terreno::altura(const RejillaCasillas& r, float xf, float zf) const {
    constexpr double PLANO = 0.05;  // the height of fully flat ground
    if (!std::isfinite(xf) || !std::isfinite(zf)) return static_cast<float>(PLANO);
    const double x = std::clamp(static_cast<double>(xf), -LIMITE_MUNDO, LIMITE_MUNDO);
    const double z = std::clamp(static_cast<double>(zf), -LIMITE_MUNDO, LIMITE_MUNDO);
    const double fx = std::floor(x), fz = std::floor(z);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const double u = x - fx, v = z - fz;

    // 1. Flatness and rock weight between the four tiles around the point.
    const double p = bilineal(plano_en_casilla(r, i, j), plano_en_casilla(r, i + 1, j), plano_en_casilla(r, i, j + 1),
                              plano_en_casilla(r, i + 1, j + 1), u, v);
    double h = PLANO;
    if (p != 1.0) {
        // 2. Relief.
        h = 2.3 * _ruido.muestra(x, z) + 0.42 * _ruido_fino.muestra(x, z) +
            RELIEVE_LOMAS * (_monte.muestra(x, z) + 0.25);
        const double roca = bilineal(roca_alrededor(i, j), roca_alrededor(i + 1, j), roca_alrededor(i, j + 1),
                                     roca_alrededor(i + 1, j + 1), u, v);
        if (roca > 0.001) {
            h += roca * (RELIEVE_ROCA + RELIEVE_CRESTA * smoothstep(0.0, 1.0, 1.0 - std::fabs(_cresta.muestra(x, z))));
        }
        // 3. Flattening toward 0.05 (a fully flat point is exactly 0.05, noise or not).
        h = h * (1.0 - p) + PLANO * p;
    }

    // 4. Shore, only near water.
    const glm::ivec2 c = casilla_de(x, z);
    if (agua_cerca(c.x, c.y)) {
        double o = bilineal(orilla_suave(r, i, j), orilla_suave(r, i + 1, j), orilla_suave(r, i, j + 1),
                            orilla_suave(r, i + 1, j + 1), u, v);
        if (o >= -1.4 && o <= 2.5) o += 0.32 * _ruido_color.muestra(2.2 * x, 2.2 * z);
        if (o > -1.0) {
            const double k = std::clamp(o + 1.0, 0.0, 1.0);
            const double playa = std::min(h, NIVEL_AGUA + 0.03 + 0.35 * (1.0 - k));
            h = lerp(h, playa, smoothstep(0.0, 1.0, k));
            h -= HONDURA * std::clamp(o / 3.2, 0.0, 1.0);
        }
    }
    return static_cast<float>(h);
}

float Terreno::sal(std::int64_t x, std::int64_t z, std::int64_t s) {
    // Unsigned arithmetic wraps exactly as 64-bit two's complement does, and
    // never overflows into undefined behaviour for far coordinates.
    const auto ux = static_cast<std::uint64_t>(x), uz = static_cast<std::uint64_t>(z),
               us = static_cast<std::uint64_t>(s);
    std::uint64_t n = (374761393ULL * ux + 668265263ULL * uz + 1274126177ULL * us) & 2147483647ULL;
    n = (n ^ (n >> 13)) * 1274126177ULL;
    return static_cast<float>((n & 2147483647ULL) % 1000ULL) / 1000.0f;
}

}  // namespace velmora
