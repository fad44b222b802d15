// Tareas: the engagement window. Three daily tasks with their zen, the day
// and week chests and the season strip (Hoy), the 30-day season pass with a
// free and a VIP row (Temporada), and the medals, titles, bestiary, mentor
// shop and godfather code tabs.
//
// The server decides every rule; the panel merges its answers key by key
// into one record (a later answer replaces only the keys it carries), keeps
// three keys apart (`mapas`, the bestiary; `premio_dado`, a reward just
// given, which shows a 3 s celebration banner and is not stored; `lugares`,
// the places a rewarded video can still buy today) and turns taps into
// `pedido(accion, datos)`. One claim, change, purchase, title or code is out
// at a time: while it is, those buttons read "…" and do nothing, so a double
// tap never claims or spends twice. While shown it redraws about twelve
// times a second (the pulse of claimable cards).
//
// The statics `pasos` (the step cards other panels draw too) and
// `nombre_titulo` (a title code's name for the whole game) live here.
// Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class Tareas : public Pantalla {
public:
    enum Solapa { HOY = 0, TEMPORADA = 1, MEDALLAS = 2, TITULOS = 3, BESTIARIO = 4, MAESTRO = 5, PADRINO = 6 };
    static constexpr int NUM_SOLAPAS = 7;
    static constexpr double BANDERA_S = 3.0;
    static constexpr double CADA_REDIBUJO_S = 0.083;
    static constexpr int POR_PAGINA = 10;
    static constexpr int PUNTOS_TAREA = 10;

    // One step card of `pasos`: icon name, title, text.
    struct Paso {
        std::string icono, titulo, texto;
    };

    Tareas();

    // Merges an answer (or a record of `lugares` alone) and redraws.
    void poner(const motor::Valor& d);
    // A refused request: its text on the notice line; the buttons come back.
    void fallo(const std::string& t);
    // Forces a tab (the developer switch): outside 0..6 it is ignored.
    void ir_a_solapa(int n);

    // (action, fields): "cobrar" {i}, "cambiar" {i}, "video" {premio}, "temp"
    // {vip}, "ruleta", "titulo" {code}, "bestiario", "canjear" {que},
    // "compartir", "padrino" {code}.
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // The server clock in Unix seconds (the season's end is the server's);
    // empty: ahora_servidor_s().
    std::function<std::int64_t()> reloj_srv;
    // Ses's server clock in seconds; before the first snapshot, the device's.
    static std::int64_t ahora_servidor_s();

    // Step cards in a row inside r, "▶" between them, on panel p's scale.
    static void pasos(Pantalla& p, const Rect& r, const std::vector<Paso>& lista);
    // A title code's name: "caz:<map>", "temp<n>" or "tit.<code>".
    static std::string nombre_titulo(const std::string& codigo);
    // The icon of a task type.
    static const char* icono_tarea(const std::string& t);

    // The achievement titles and how each is earned; the maps with a hunter title.
    struct Logro {
        const char* codigo;
        const char* como;
    };
    static const Logro LOGROS[7];
    static const char* const MAPAS_CAZA[13];
    // The titles in the Títulos tab's order: owned first, each group in list order.
    static std::vector<std::string> lista_titulos(const motor::Valor& logros);
    // A typed godfather code: trimmed, upper case.
    static std::string codigo_padrino(const std::string& texto);
    // The godfather code field (the engine's text field over the panel).
    motor::CampoTexto* campo() const { return _campo; }
    int mapa_bestiario() const { return _mapa_b; }

    // ---- read by the owner and tests
    const motor::Valor& datos() const { return _datos; }
    const motor::Valor& lugares() const { return _lugares; }
    bool esperando() const { return _esperando; }
    const std::string& bandera() const { return _bandera; }
    double bandera_resta() const { return _bandera_resta; }
    int pagina_temporada() const { return _pagina_t; }
    int redibujos() const { return _redibujos; }
    // The season's values, as the tabs read them.
    struct Temporada {
        int n = 1, pts = 0, paso = 75, libre = 0, vip = 0, pasos = 0, alcanzados = 0;
        bool esvip = false;
        std::int64_t resta_s = 0;
        double relleno = 0;  // the Temporada tab's bar
    };
    Temporada temporada() const;
    // The celebration text of a `premio_dado` record.
    static std::string texto_premio(const motor::Valor& p);
    // The per-frame step: the clock, the twelve redraws a second and the banner.
    void paso(double delta);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;
    void procesar(double delta) override { paso(delta); }
    void al_cambiar_visibilidad() override;

private:
    // Hoy
    void _hoy(const Rect& r);
    void _tarjeta(const Rect& q, const motor::Valor& t, int i);
    void _cofre_dia(const Rect& q, int cobradas);
    void _cofre_semana(const Rect& q);
    void _tira(const Rect& q);
    // Temporada
    void _temporada(const Rect& r);
    void _celda_temporada(const Rect& q, const motor::Valor& premio, int i, bool fila_vip, const Temporada& t);
    // Medallas, Títulos, Bestiario, Maestro, Padrino
    void _medallas(const Rect& r);
    void _medalla(const Rect& q, const motor::Valor& m);
    void _titulos(const Rect& r);
    void _bestiario_tab(const Rect& r);
    void _maestro(const Rect& r);
    void _padrino(const Rect& r);
    float _ahijados(const Rect& r, float y, const motor::Valor& pa);
    void _poner_padrino();
    // shared
    void _banda(const Rect& r);
    void _boton_espera(const Rect& r, const std::string& t, const std::string& accion, const Color& c,
                       const motor::Valor& dato, float tam = 15.0f);
    void _emitir_espera(const std::string& accion, const motor::Valor& datos);
    float _pulso() const;
    bool _lugar(const char* que) const;

    motor::Valor _datos = motor::Valor::nuevo_dic();
    motor::Valor _lugares = motor::Valor::nuevo_dic();
    motor::Valor _bestiario;  // `mapas`; null until it arrives
    bool _esperando = false;
    std::string _bandera;
    double _bandera_resta = 0;
    double _t = 0;  // seconds shown
    int _pagina_t = 0;
    int _mapa_b = 0;
    motor::CampoTexto* _campo = nullptr;
    int _redibujos = 0;
};

}  // namespace velmora
